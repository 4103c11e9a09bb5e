#pragma once

// The module's answer to a host's questions about its audio pins
// (effGetInputProperties, effGetOutputProperties).
#include <pluginterfaces/fst/aeffectx.h>

#include <cstdint>

/** Asks the framework, whose answer may write a byte past the host's record,
    and hands the host the same answer with every text ended inside its field.
    No record, no answer. */
intptr_t answerPinProperties (AEffectDispatcherProc framework, AEffect* effect, int opcode, int index, intptr_t value,
                              void* record, float opt);
