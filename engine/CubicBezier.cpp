/*
 * Evaluates one coordinate of a cubic Bezier, giving p0 at t = 0 and p3 at t = 1.
 */
#include "CubicBezier.h"

#include <cmath>

namespace CoreAudio
{
float cubicBezier (float t, float p0, float p1, float p2, float p3) noexcept
{
    const float s = 1.0f - t;
    return std::pow (s, 3.0f) * p0 + (s * s * 3.0f) * t * p1 + t * t * (s * 3.0f) * p2 + std::pow (t, 3.0f) * p3;
}
} // namespace CoreAudio
