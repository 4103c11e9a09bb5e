#pragma once

#include <juce_core/juce_core.h>

namespace CoreAudio
{
/** The running checksum of the system-exclusive message being built.

    Synthesisers guard their parameter messages with one of three checksums; a
    template picks one with "#t", "#s" or "#x". The sum restarts with every
    message, but the kind stays as the last template left it. */
struct SysExChecksum
{
    enum Kind : int
    {
        complement = 0, // 128 minus the 7-bit sum ("#t")
        plainSum = 1,   // the 7-bit sum ("#s")
        exclusiveOr = 2 // the bytes combined by exclusive-or ("#x")
    };

    juce::uint8 sum = 0;
    int kind = plainSum;

    void startMessage() noexcept { sum = 0; }

    /** Folds one data byte into the sum, in 8 bits. */
    void add (juce::uint8 byte) noexcept;

    /** The checksum byte (always 0..127). The sum goes on from it, so a region
        that starts again after a checksum includes it. */
    juce::uint8 takeChecksumByte() noexcept;
};
} // namespace CoreAudio
