#pragma once

#include <cmath>

namespace CoreAudio
{
/** The reciprocal of a power of two (within a range where it is exact and
    normal), or 0 for any other value. Multiplying by it gives the quotient
    bit for bit; a rounded reciprocal of any other divisor would not. */
inline double exactReciprocalOfPowerOfTwo (double divisor) noexcept
{
    constexpr double smallest = 0x1p-400;
    constexpr double largest = 0x1p400;
    if (! (divisor >= smallest && divisor <= largest))
        return 0.0;

    int exponent = 0;
    return std::frexp (divisor, &exponent) == 0.5 ? 1.0 / divisor : 0.0;
}
} // namespace CoreAudio
