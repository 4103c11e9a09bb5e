/*
 * Folds bytes into an 8-bit running sum and reduces it to a 7-bit checksum.
 */
#include "SysExChecksum.h"

namespace CoreAudio
{
void SysExChecksum::add (juce::uint8 byte) noexcept
{
    if (kind == exclusiveOr)
        sum = (juce::uint8) (sum ^ byte);
    else
        sum = (juce::uint8) (sum + byte);
}

juce::uint8 SysExChecksum::takeChecksumByte() noexcept
{
    if (kind == complement)
    {
        // A 7-bit sum of 0 gives 128, sent as 0.
        sum = (juce::uint8) (128 - (sum & 0x7f));
        return sum == 128 ? 0 : sum;
    }

    sum = (juce::uint8) (sum & 0x7f);
    return sum;
}
} // namespace CoreAudio
