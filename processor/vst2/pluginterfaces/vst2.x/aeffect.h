// The framework's VST 2.4 wrapper includes the interface under this path; Debian's free header set
// (fst-dev) provides it under pluginterfaces/fst.
#pragma once

// The free set gives four requests that hosts send numbers of its own (placeholders far above any
// real request), so the wrapper never saw them: a host's bypass switch, its question for the tail
// and its questions for the MIDI channel counts went unanswered while the plug-in announced
// "bypass". Their placeholders get other names here, and the names the wrapper uses carry the
// numbers VST 2.4 hosts send.
#define effSetBypass fstPlaceholderSetBypass
#define effGetTailSize fstPlaceholderGetTailSize
#define effGetNumMidiInputChannels fstPlaceholderGetNumMidiInputChannels
#define effGetNumMidiOutputChannels fstPlaceholderGetNumMidiOutputChannels

#include <pluginterfaces/fst/aeffect.h>

#undef effSetBypass
#undef effGetTailSize
#undef effGetNumMidiInputChannels
#undef effGetNumMidiOutputChannels

enum TidewellHostRequestNumbers
{
    effSetBypass = 44,
    effGetTailSize = 52,
    effGetNumMidiInputChannels = 78,
    effGetNumMidiOutputChannels = 79
};
