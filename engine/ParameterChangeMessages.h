#pragma once

#include <juce_core/juce_core.h>

#include <array>

namespace CoreAudio
{
/** The control changes that set a registered (RPN) or non-registered (NRPN)
    parameter, built in place so that the audio thread allocates nothing.

    The bytes and their order are those of the framework's generator: the
    parameter number's low 7 bits (controller 100, or 98 for NRPN), its high
    bits (101 or 99), then for a 14-bit value its low 7 bits (controller 38)
    before its high bits (6), or a 7-bit value alone (6). */
struct ParameterChangeMessages
{
    static constexpr int maxMessages = 4;
    static constexpr int bytesPerMessage = 3;

    /** channel 1..16, number 0..16383, value 0..16383 for 14 bits, else 0..127. */
    ParameterChangeMessages (int channel, int number, int value, bool isNrpn, bool fourteenBit) noexcept;

    const juce::uint8* message (int index) const noexcept { return messages[(size_t) index].data(); }

    std::array<std::array<juce::uint8, bytesPerMessage>, maxMessages> messages {};
    int numMessages = 0;

private:
    void add (juce::uint8 status, int controller, int data) noexcept;
};
} // namespace CoreAudio
