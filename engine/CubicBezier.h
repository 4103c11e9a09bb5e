#pragma once

namespace CoreAudio
{
/** The cubic Bernstein polynomial at t, in single precision and in a fixed
    order of terms, so that every build renders the same curve table. */
float cubicBezier (float t, float p0, float p1, float p2, float p3) noexcept;
} // namespace CoreAudio
