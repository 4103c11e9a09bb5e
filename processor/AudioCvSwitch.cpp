/*
 * Gives the header's extern flag its single definition.
 */
#include "AudioCvSwitch.h"

// Constant-initialised, so it is false before dynamic initialisers run.
std::atomic<bool> audioCvEnabled { false };
