#pragma once

#include <juce_core/juce_core.h>

// The COMMAND text of a lane's MIDI output panel, read as the user typed it.
//
// Blanks, semicolons and colons are dropped and the rest is cut into tokens of
// two characters ("f07f01xxf7" and "F0 7F 01 XX F7" read alike); a last odd
// character is dropped. The text is usable when its first token opens a
// message ("f0", or a checksum start "#s", "#t", "#x"), its last token is "f7",
// and the engine's own template accepts it and can build a message body from
// it: a data byte of 0x80 or above, or a body longer than the engine sends,
// would otherwise show as valid while the lane sends nothing.
struct SysExCommandText
{
    juce::StringArray tokens; // lower case
    bool valid = false;

    static SysExCommandText read (const juce::String& typed);

    // The tokens separated by single blanks, in lower case: what the lane's
    // slot stores.
    juce::String joined() const { return tokens.joinIntoString (" "); }
};
