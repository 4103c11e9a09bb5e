#include "CurvePiece.h"

#include "CubicBezier.h"

#include <cmath>

namespace CoreAudio
{
namespace
{
/** b − a without overflow, in the single precision the piece is worked in. */
float difference (int b, int a) noexcept
{
    return (float) ((juce::int64) b - (juce::int64) a);
}

/** The first table index of a piece that starts at drawing-area x. A start
    within a quarter value of the next index rounds up to it, so that pieces
    on integer coordinates begin exactly on their first index. */
juce::int64 startIndex (int x, float scale) noexcept
{
    const double scaledX = (double) ((float) x * scale);
    double integerPart = 0.0;
    const double fraction = std::modf (scaledX, &integerPart);
    return (juce::int64) integerPart + (fraction > 0.75 ? 1 : 0);
}

/** Where x(t) lies against the target u, for one step of the bisection. */
struct Probe
{
    bool withinTolerance; // |u - x| <= tolerance, or not a number: the search ends
    bool belowTarget;     // u > x: the search goes on above t
};

Probe probeExactly (float u, float x) noexcept
{
    return { ! (std::abs (u - x) > CurvePiece::tolerance), u > x };
}

/** The bisection step at t, exactly as if x were cubicBezier (t, 0, c1, c2, 1).

    That x costs two calls to pow, and a whole curve needs a quarter of a
    million of them. Its first term is 0 for t in 0..1 and its last is t
    cubed, so x = inner + t^3. Here t^3 is first taken from the double product
    t * t * t, which differs from the float pow by at most one unit in the
    last place (2^-24 for t <= 1). Wherever the distance |u - x| is further
    from the tolerance than that difference can carry it, both give the same
    step; only the rare borderline case, and any non-finite value, pays for
    the exact evaluation. */
Probe probe (float u, float t, float c1, float c2) noexcept
{
    const float s = 1.0f - t;
    const float inner = (s * s * 3.0f) * t * c1 + t * t * (s * 3.0f) * c2;
    const float nearX = inner + (float) ((double) t * (double) t * (double) t);

    // Generous: a cube error of 2^-23 plus a few roundings of numbers up to |inner| + 2.
    const float margin = (std::abs (inner) + 2.0f) * 0x1p-21f;
    const float distance = std::abs (u - nearX);

    if (distance > CurvePiece::tolerance + margin)
        return { false, u > nearX };
    if (distance < CurvePiece::tolerance - margin)
        return { true, false };

    return probeExactly (u, cubicBezier (t, 0.0f, c1, c2, 1.0f));
}
} // namespace

CurvePiece::CurvePiece (const ModuleParams::CurvePoint& p, const ModuleParams::CurvePoint& q, float scale,
                        float height) noexcept
{
    count = (juce::int64) std::ceil (difference (q.x, p.x) * scale) - 1;
    if (count < 0)
        return;

    start = startIndex (p.x, scale);
    // A single-value piece (possible only on a drawing area of another scale)
    // sits at its start; dividing by 1 keeps its x finite.
    steps = count > 0 ? (float) count : 1.0f;

    // A handle beyond the other end of the piece would let x run backwards:
    // such handles are treated as lying on that end.
    c1 = p.outHandleX > q.x ? 1.0f : difference (p.outHandleX, p.x) * scale / steps;
    c2 = q.inHandleX < p.x ? 0.0f : difference (q.inHandleX, p.x) * scale / steps;

    y0 = (float) p.y / height;
    y1 = (float) p.outHandleY / height;
    y2 = (float) q.inHandleY / height;
    y3 = (float) q.y / height;
}

float CurvePiece::valueAt (juce::int64 j) const noexcept
{
    const float u = (float) j / steps;
    const float t = findParameter (u, c1, c2);
    const float y = cubicBezier (t, y0, y1, y2, y3);

    float v = 1.0f - y;
    v = v >= 0.0f ? std::min (v, 1.0f) : 0.0f; // also maps a NaN to 0
    return 2.0f * v - 1.0f;
}

float CurvePiece::findParameter (float u, float c1, float c2) noexcept
{
    float t = u;
    float lo = 0.0f;
    float hi = 1.0f;

    for (auto p = probe (u, t, c1, c2); ! p.withinTolerance; p = probe (u, t, c1, c2))
    {
        // Written as selections, not branches: which way the search goes is
        // unpredictable, and a mispredicted jump costs more than the step.
        lo = p.belowTarget ? t : lo;
        hi = p.belowTarget ? hi : t;

        const float next = (lo + hi) * 0.5f;
        if (next == t)
            break; // lo and hi are neighbours: every further step would repeat this one

        t = next;
    }

    return t;
}

} // namespace CoreAudio
