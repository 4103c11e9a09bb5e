/*
 * Converts numbers to and from text: doubles through a fixed stack buffer, integers digit by digit
 * with saturation.
 */
#include "NumberText.h"

#include <charconv>
#include <limits>

namespace NumberText
{
juce::String general (double value, int significantDigits)
{
    char buffer[64];
    auto result =
        std::to_chars (buffer, buffer + sizeof (buffer), value, std::chars_format::general, significantDigits);
    return juce::String (buffer, (size_t) (result.ptr - buffer));
}

int leadingInt (const juce::String& text)
{
    auto p = text.getCharPointer().findEndOfWhitespace();
    bool negative = false;

    if (*p == '-' || *p == '+')
        negative = (p.getAndAdvance() == '-');

    // One above the int maximum, which is the magnitude of the minimum: "-2147483648" comes out
    // exact, while "2147483648" ends as 2147483647. Capping at each digit keeps long inputs from
    // overflowing the 64-bit magnitude.
    constexpr juce::int64 limit = (juce::int64) std::numeric_limits<int>::max() + 1;
    juce::int64 magnitude = 0;

    for (auto c = *p; c >= '0' && c <= '9'; c = *++p)
        magnitude = juce::jmin (limit, magnitude * 10 + (juce::int64) (c - '0'));

    auto value = negative ? -magnitude : magnitude;
    return (int) juce::jlimit ((juce::int64) std::numeric_limits<int>::min(),
                               (juce::int64) std::numeric_limits<int>::max(), value);
}
} // namespace NumberText
