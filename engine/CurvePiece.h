#pragma once

#include "CurvePoint.h"

#include <juce_core/juce_core.h>

namespace CoreAudio
{
/** One rendered piece of a curve: the cubic Bezier from point p to point q,
    laid onto table values start .. start + count. Its x runs from 0 to 1 over
    the count table steps; its y is the drawing height as a fraction, flipped
    so that the top gives +1.

    Counts and indices are 64-bit, so that points from a damaged state, with
    coordinates anywhere in the int range, still give exact, finite numbers
    that the renderer can clip against the table. */
class CurvePiece
{
public:
    /** scale: table values per drawing-area unit; height: the area's height. */
    CurvePiece (const ModuleParams::CurvePoint& p, const ModuleParams::CurvePoint& q, float scale,
                float height) noexcept;

    /** False for a piece of zero or negative width, which writes nothing. */
    bool hasValues() const noexcept { return count >= 0; }

    juce::int64 getStart() const noexcept { return start; }
    juce::int64 getCount() const noexcept { return count; }

    /** The piece's value at table step j (0..count), in -1..+1. */
    float valueAt (juce::int64 j) const noexcept;

    /** The bisection tolerance on the piece's normalised x. */
    static constexpr float tolerance = 0.001f;

    /** The curve parameter t at which the x polynomial with control values
        0, c1, c2, 1 reaches u, found by bisection. The search also ends once
        its interval no longer narrows, as it can for handles that make x fold
        back, and a NaN ends it at once. */
    static float findParameter (float u, float c1, float c2) noexcept;

private:
    juce::int64 start = 0;
    juce::int64 count = -1;
    float steps = 1.0f; // count as the divisor of the normalisation; never 0
    float c1 = 0.0f, c2 = 1.0f;
    float y0 = 0.0f, y1 = 0.0f, y2 = 0.0f, y3 = 0.0f;
};
} // namespace CoreAudio
