/*
 * Builds the three or four control changes that select a parameter and set its value, inside the
 * object's own array. The order of the constructor's add() calls is the message order, and
 * numMessages tells how many entries are filled.
 */
#include "ParameterChangeMessages.h"

namespace CoreAudio
{
namespace
{
constexpr int rpnNumberLsb = 100, rpnNumberMsb = 101;
constexpr int nrpnNumberLsb = 98, nrpnNumberMsb = 99;
constexpr int dataEntryMsb = 6, dataEntryLsb = 38;
constexpr int low7Bits = 0x7f;
constexpr juce::uint8 controlChangeStatus = 0xb0;
} // namespace

ParameterChangeMessages::ParameterChangeMessages (int channel, int number, int value, bool isNrpn,
                                                  bool fourteenBit) noexcept
{
    const auto status = (juce::uint8) (controlChangeStatus | ((channel - 1) & 0x0f));

    add (status, isNrpn ? nrpnNumberLsb : rpnNumberLsb, number & low7Bits);
    // Number 300 travels as 44 (300 & 0x7f), then 2 (300 >> 7).
    add (status, isNrpn ? nrpnNumberMsb : rpnNumberMsb, number >> 7);

    if (fourteenBit)
    {
        // The low half first: a receiver applies the value when the high half arrives.
        add (status, dataEntryLsb, value & low7Bits);
        add (status, dataEntryMsb, value >> 7);
    }
    else
    {
        add (status, dataEntryMsb, value);
    }
}

void ParameterChangeMessages::add (juce::uint8 status, int controller, int data) noexcept
{
    // The mask keeps bit 7 clear, since MIDI reserves it for status bytes.
    messages[(size_t) numMessages++] = { status, (juce::uint8) controller, (juce::uint8) (data & low7Bits) };
}
} // namespace CoreAudio
