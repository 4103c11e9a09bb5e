/*
 * Compares the RPN and NRPN messages of ParameterChangeMessages with those of
 * juce::MidiRPNGenerator, byte for byte. Two helpers turn either source into a list of byte
 * vectors, so a single equality check covers the number of messages, their lengths, their order
 * and their content.
 */
#include "ParameterChangeMessages.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <gtest/gtest.h>

#include <vector>

using CoreAudio::ParameterChangeMessages;

namespace
{
using Bytes = std::vector<juce::uint8>;

std::vector<Bytes> frameworkBytes (int channel, int number, int value, bool isNrpn, bool fourteenBit)
{
    std::vector<Bytes> messages;
    // The metadata only points into the generated buffer, which lives no longer than this loop, so
    // the bytes are copied out.
    for (const auto metadata : juce::MidiRPNGenerator::generate (channel, number, value, isNrpn, fourteenBit))
        messages.emplace_back (metadata.data, metadata.data + metadata.numBytes);
    return messages;
}

std::vector<Bytes> builtBytes (int channel, int number, int value, bool isNrpn, bool fourteenBit)
{
    const ParameterChangeMessages built (channel, number, value, isNrpn, fourteenBit);
    std::vector<Bytes> messages;
    for (int i = 0; i < built.numMessages; ++i)
        messages.emplace_back (built.message (i), built.message (i) + ParameterChangeMessages::bytesPerMessage);
    return messages;
}
} // namespace

// The same bytes in the same order as the framework's generator, for every
// parameter number, both kinds, both value widths at their edges and middle.
TEST (ParameterChangeMessages, MatchTheFrameworkGenerator)
{
    const int sevenBitValues[] = { 0, 1, 63, 64, 126, 127 };
    const int fourteenBitValues[] = { 0, 1, 127, 128, 129, 8191, 8192, 16256, 16382, 16383 };
    int compared = 0;

    for (int number = 0; number < 16384; ++number)
    {
        for (bool isNrpn : { false, true })
        {
            // The channel cycles with the number (0 on channel 1, 15 on 16, 16 on 1 again), which
            // covers all sixteen without another nested loop.
            const int channel = 1 + number % 16;

            for (int value : sevenBitValues)
            {
                ASSERT_EQ (builtBytes (channel, number, value, isNrpn, false),
                           frameworkBytes (channel, number, value, isNrpn, false))
                    << "number " << number << " value " << value << " nrpn " << isNrpn;
                ++compared;
            }

            for (int value : fourteenBitValues)
            {
                ASSERT_EQ (builtBytes (channel, number, value, isNrpn, true),
                           frameworkBytes (channel, number, value, isNrpn, true))
                    << "number " << number << " 14-bit value " << value << " nrpn " << isNrpn;
                ++compared;
            }
        }
    }

    // Six 7-bit and ten 14-bit values per number and kind; a changed value list needs a new factor
    // here.
    EXPECT_EQ (compared, 16384 * 2 * 16);
}
