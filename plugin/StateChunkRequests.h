#pragma once

// The module's answer to a host's state calls (effGetChunk, effSetChunk).
#include <pluginterfaces/fst/aeffectx.h>

#include <cstdint>

/** Hands the call to the framework, one state call of the module at a time,
    and gives a saving host bytes of its own: the framework keeps one chunk
    per instance, which the next save or load on any thread replaces or frees
    while a host may still be copying it. The bytes stay until the same
    thread asks the same instance again or the host closes it. Any thread. */
intptr_t answerStateChunkRequest (AEffectDispatcherProc framework, AEffect* effect, int opcode, int index,
                                  intptr_t value, void* ptr, float opt);

/** Frees the copies handed out for an instance the host closes. Any thread. */
void forgetStateChunks (const AEffect* effect);
