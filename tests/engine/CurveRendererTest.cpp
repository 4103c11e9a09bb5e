/*
 * Checks how curve points become the wavetable: four table values per x unit, with y 0 at the top
 * giving +1 and y 128 giving -1. Most tests fill the table with a marker value, render, and then
 * look at which indices were written or compare the whole table with a slow reference renderer
 * kept here. The reference turns each pair of neighbouring points into a piece, searches the
 * Bezier parameter for every output position and evaluates y there. Results are compared exactly,
 * without a tolerance, so a change in the order of float operations in the renderer can fail these
 * tests.
 */
#include "BezierCurveWavetable.h"
#include "CurvePiece.h"
#include "DefaultLaneCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using CoreAudio::BezierCurveWavetable;
using CoreAudio::CurvePiece;
using ModuleParams::CurvePoint;

namespace
{
constexpr double untouched = 7.0; // outside -1..+1: no rendering ever writes it

void fillTable (BezierCurveWavetable& curve, double value)
{
    for (int k = 0; k < curve.tableSize; ++k)
        curve.table[k].store (value);
}

double at (const BezierCurveWavetable& curve, int k)
{
    return curve.table[k].load();
}

/** Indices written since the table was filled with `untouched`, as a range. */
std::pair<int, int> writtenRange (const BezierCurveWavetable& curve)
{
    // Both ends stay -1 when nothing was written. Gaps between the first and last written index do
    // not show in the result.
    int first = -1, last = -1;
    for (int k = 0; k < curve.tableSize; ++k)
        if (at (curve, k) != untouched)
        {
            first = first < 0 ? k : first;
            last = k;
        }
    return { first, last };
}

// Puts the points in the first slots and sets the count to match. Later slots keep their contents,
// but lie past numPoints.
void setPoints (BezierCurveWavetable& curve, std::initializer_list<CurvePoint> points)
{
    int n = 0;
    for (const auto& p : points)
        curve.points[n++] = p;
    curve.numPoints = n;
    curve.numSegments = 1;
}

CurvePoint flatPoint (int x, int y) // handles on the point itself
{
    return { x, y, x, y, x, y, true, 0 };
}

/** The renderer as first written down: a plain bisection on the float
    Bernstein polynomial, one value at a time. The renderer's own bisection
    must give bit-identical tables. */
float referenceParameter (float u, float c1, float c2)
{
    // The search starts at t = u, so u = 0 and u = 1 match at once and both piece ends are hit
    // exactly. Otherwise the bracket is halved: for u = 0.25 and both handles at 0, x is t cubed,
    // so t = 0.25 gives 0.0156, which is too small; t = 0.625 gives 0.244, still more than 0.001
    // off; the next t is 0.8125.
    float t = u, lo = 0.0f, hi = 1.0f;
    float x = BezierCurveWavetable::cubicBezier (t, 0.0f, c1, c2, 1.0f);
    // The guard ends the search where no t brings x within the tolerance, as can happen when the
    // handles make x fold back.
    for (int guard = 0; std::abs (u - x) > 0.001f && guard < 1000; ++guard)
    {
        if (u > x)
            lo = t;
        else
            hi = t;
        t = (lo + hi) * 0.5f;
        x = BezierCurveWavetable::cubicBezier (t, 0.0f, c1, c2, 1.0f);
    }
    return t;
}

void renderReference (const BezierCurveWavetable& curve, std::vector<double>& table)
{
    for (int i = 0; i + 1 < curve.numPoints; ++i)
    {
        const auto& p = curve.points[i];
        const auto& q = curve.points[i + 1];
        // Count is the index of the last value, not the number of values: a width of 64 gives 255,
        // hence 256 values, and the last has u = 1. The next piece then starts at the following
        // index. Zero and negative widths give a negative count, so the loop below does not run
        // and nothing is divided by zero.
        const int count = (int) std::ceil ((float) (q.x - p.x) * 4.0f) - 1;
        const int start = 4 * p.x;
        // Handles are scaled by count, not by the full width of 4 values per unit. On a piece 64
        // wide, a handle exactly on the end therefore gives 256/255, slightly above 1, while one
        // past the end gives exactly 1. Each handle is limited on one side only: an outgoing
        // handle before the start stays negative, and an incoming one past the end stays above 1.
        const float c1 = p.outHandleX > q.x ? 1.0f : (float) (p.outHandleX - p.x) * 4.0f / (float) count;
        const float c2 = q.inHandleX < p.x ? 0.0f : (float) (q.inHandleX - p.x) * 4.0f / (float) count;

        for (int j = 0; j <= count; ++j)
        {
            const float u = (float) j / (float) count;
            const float t = referenceParameter (u, c1, c2);
            const float y = BezierCurveWavetable::cubicBezier (t, p.y / 128.0f, p.outHandleY / 128.0f,
                                                               q.inHandleY / 128.0f, q.y / 128.0f);
            // Flips y, since the drawing has 0 at the top, and limits it to the drawing height.
            // NaN is replaced first because limiting works by comparisons, which NaN fails. For y
            // = 38 this gives 1 - 0.296875 = 0.703125, stored as 0.40625.
            const float v = std::isnan (1.0f - y) ? 0.0f : juce::jlimit (0.0f, 1.0f, 1.0f - y);
            // Values outside the table are dropped one by one, so a clipped piece keeps its shape
            // inside the table.
            if (start + j >= 0 && start + j < (int) table.size())
                table[(size_t) (start + j)] = 2.0f * v - 1.0f;
        }
    }
}

/** A curve of random segments as the editor makes them, with handles that
    may also reach past the pieces' ends and outside the drawing height. */
void makeRandomCurve (BezierCurveWavetable& curve, std::mt19937& random)
{
    auto uniform = [&random] (int lo, int hi) { return std::uniform_int_distribution<int> (lo, hi) (random); };
    int n = 0, column = 0, segment = 0;

    // Each round makes one segment, 1 to 4 columns of 64 units wide and cut off at column 128. A
    // segment has 2 to 6 points, so at most 768 slots are used.
    while (column < 128)
    {
        const int left = 64 * column;
        const int right = 64 * std::min (128, column + uniform (1, 4));
        int x = left;
        for (int k = 0, inner = uniform (0, 4); k <= inner + 1; ++k)
        {
            // x never decreases, and the last point lies exactly on the right edge. The first
            // point may already be moved off the left edge, so the piece between two segments can
            // have a width, and equal neighbours give zero-width pieces.
            x = k == inner + 1 ? right : std::min (right, x + uniform (0, (right - left) / 2));
            curve.points[n++] = { x,
                                  uniform (0, 128),
                                  x - uniform (-30, 90),
                                  uniform (-20, 150),
                                  x + uniform (-30, 90),
                                  uniform (-20, 150),
                                  true,
                                  segment };
        }
        column = right / 64;
        ++segment;
    }
    curve.numPoints = n;
    curve.numSegments = segment;
}

void expectTableMatchesReference (const BezierCurveWavetable& curve)
{
    // The table must have been filled with the marker before rendering, because indices that no
    // piece reaches are compared too. The reference also reads numPoints as it stands, so the
    // count must not exceed the array.
    std::vector<double> expected ((size_t) curve.tableSize, untouched);
    renderReference (curve, expected);
    // Differences are counted so that a failure gives one line instead of up to 32768.
    int differences = 0;
    for (int k = 0; k < curve.tableSize; ++k)
        differences += at (curve, k) != expected[(size_t) k] ? 1 : 0;
    EXPECT_EQ (differences, 0);
}
} // namespace

TEST (CurveRenderer, BernsteinPolynomial)
{
    // At t = 0 and t = 1 the handle weights are zero, so even handles of 9 must leave the end
    // values exact.
    EXPECT_EQ (BezierCurveWavetable::cubicBezier (0.0f, 0.25f, 9.0f, 9.0f, 0.75f), 0.25f);
    EXPECT_EQ (BezierCurveWavetable::cubicBezier (1.0f, 0.25f, 9.0f, 9.0f, 0.75f), 0.75f);
    EXPECT_EQ (BezierCurveWavetable::cubicBezier (0.5f, 0.0f, 1.0f / 3.0f, 2.0f / 3.0f, 1.0f), 0.5f);
    // At t = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8: 0.125 + 0.75 + 1.125 + 0.5 = 2.5.
    EXPECT_FLOAT_EQ (BezierCurveWavetable::cubicBezier (0.5f, 1.0f, 2.0f, 3.0f, 4.0f), 2.5f);
}

TEST (CurveRenderer, DefaultCurveFillsTheTableWithOneShapePerStep)
{
    BezierCurveWavetable curve;
    ModuleParams::setDefaultLaneCurve (curve);
    fillTable (curve, untouched);
    curve.renderSegments (0, 256);

    EXPECT_EQ (writtenRange (curve), std::make_pair (0, 32767));
    for (int step = 0; step < 128; ++step)
    {
        // A step is 64 units wide, hence 256 values. It runs from y = 38, which gives 0.40625, to
        // y = 96, which gives 1 - 0.75 = 0.25 and so -0.5.
        EXPECT_EQ (at (curve, 256 * step), 0.40625) << step;
        EXPECT_EQ (at (curve, 256 * step + 255), -0.5) << step;
        for (int k = 256 * step + 1; k < 256 * step + 256; ++k)
            ASSERT_LE (at (curve, k), at (curve, k - 1)) << k; // each portion falls
    }
    expectTableMatchesReference (curve);
}

TEST (CurveRenderer, DefaultCurvePoints)
{
    BezierCurveWavetable curve;
    ModuleParams::setDefaultLaneCurve (curve);
    EXPECT_EQ (curve.numPoints, 256);
    EXPECT_EQ (curve.numSegments, 128);

    // The last step has points 2 * 127 and 2 * 127 + 1 and starts at x = 127 * 64 = 8128. The
    // handles inside the step lie 20 units from their points, at 8148 and 8172.
    const auto& first = curve.points[254];
    const auto& last = curve.points[255];
    EXPECT_EQ (std::vector<int> ({ first.x, first.y, first.inHandleX, first.inHandleY, first.outHandleX,
                                   first.outHandleY, first.segment }),
               std::vector<int> ({ 8128, 38, 8128, 0, 8148, 38, 127 }));
    EXPECT_EQ (std::vector<int> (
                   { last.x, last.y, last.inHandleX, last.inHandleY, last.outHandleX, last.outHandleY, last.segment }),
               std::vector<int> ({ 8192, 96, 8172, 96, 8192, 0, 127 }));
    EXPECT_TRUE (first.valid && last.valid);
}

TEST (CurveRenderer, StraightPieceFallsFromTopToBottom)
{
    BezierCurveWavetable curve;
    // With the handles on the points, x and y follow nearly the same polynomial in t, so y over x
    // is close to a straight line.
    setPoints (curve, { flatPoint (0, 0), flatPoint (64, 128) });
    fillTable (curve, untouched);
    curve.renderAll();

    EXPECT_EQ (writtenRange (curve), std::make_pair (0, 255));
    EXPECT_EQ (at (curve, 0), 1.0);
    EXPECT_EQ (at (curve, 255), -1.0);
    // The fall can be strict because neighbouring values lie 1/255 apart in u, well above the
    // search tolerance of 0.001.
    for (int k = 1; k < 256; ++k)
        ASSERT_LT (at (curve, k), at (curve, k - 1)) << k;
}

TEST (CurveRenderer, PiecesWriteFourValuesPerUnitFromTheirStart)
{
    struct Case
    {
        int fromX, toX;
        std::pair<int, int> written; // -1, -1: nothing
    };
    // The table index is 4 * x. From 8190 the piece would fill 32760 to 33199 and is cut at 32767;
    // from -10 it would start at -40, and of its 48 values those at 0 to 7 remain.
    const Case cases[] = {
        { 100, 101, { 400, 403 } },       // width 1: count 3, four values
        { 100, 100, { -1, -1 } },         // zero width, as between two segments
        { 100, 90, { -1, -1 } },          // negative width
        { 8190, 8300, { 32760, 32767 } }, // past the right edge: clipped
        { -10, 2, { 0, 7 } },             // before the left edge: clipped
        { 0, 8192, { 0, 32767 } },
    };

    for (const auto& c : cases)
    {
        BezierCurveWavetable curve;
        setPoints (curve, { flatPoint (c.fromX, 38), flatPoint (c.toX, 96) });
        fillTable (curve, untouched);
        curve.renderAll();
        EXPECT_EQ (writtenRange (curve), c.written) << c.fromX << " to " << c.toX;
    }

    // Even the narrowest piece must reach both of its end values: its four values have u = 0, 1/3,
    // 2/3 and 1.
    BezierCurveWavetable curve;
    setPoints (curve, { flatPoint (100, 0), flatPoint (101, 128) });
    curve.renderAll();
    EXPECT_EQ (at (curve, 400), 1.0);
    EXPECT_EQ (at (curve, 403), -1.0);
}

// The two arguments are point indices, despite the method's name: the pieces from first up to, but
// not including, last are rendered. In the default curve, even pieces lie inside a step and odd
// ones have zero width between two steps, so 2, 3 draws step 1 at 256 to 511 and 1, 2 draws
// nothing.
TEST (CurveRenderer, RenderRangesAreLimitedToTheCurve)
{
    struct Case
    {
        int first, last;
        std::pair<int, int> written;
    };
    const Case cases[] = {
        { 5, 3, { -1, -1 } },      { 4, 4, { -1, -1 } }, { -4, 1, { 0, 255 } }, // piece 0 only
        { 0, 1000, { 0, 32767 } },                                              // pieces 0..254
        { 2, 3, { 256, 511 } },                                                 // the piece inside segment 1
        { 1, 2, { -1, -1 } },     // the zero-width piece between segments 0 and 1
        { 255, 256, { -1, -1 } }, // past the last point
    };

    for (const auto& c : cases)
    {
        BezierCurveWavetable curve;
        ModuleParams::setDefaultLaneCurve (curve);
        fillTable (curve, untouched);
        curve.renderSegments (c.first, c.last);
        EXPECT_EQ (writtenRange (curve), c.written) << c.first << ".." << c.last;
    }
}

// The editor sets the point count directly: a count outside the array renders
// what the array holds, and fewer than two points render nothing.
TEST (CurveRenderer, PointCountsAreLimitedToTheArray)
{
    const std::pair<int, std::pair<int, int>> cases[] = {
        { -5, { -1, -1 } },
        { 0, { -1, -1 } },
        { 1, { -1, -1 } },
        { 5000, { 0, 32767 } }, // the slots after the default curve are empty: nothing more to draw
    };

    for (const auto& [numPoints, written] : cases)
    {
        BezierCurveWavetable curve;
        ModuleParams::setDefaultLaneCurve (curve);
        // The count is replaced after the default curve is set, since setting that curve stores
        // its own count of 256.
        curve.numPoints = numPoints;
        fillTable (curve, untouched);
        curve.renderAll();
        EXPECT_EQ (writtenRange (curve), written) << numPoints;
    }
}

TEST (CurveRenderer, HandlesBeyondThePieceEndsLieOnTheEnds)
{
    // An incoming handle before the start point renders as one on the start point.
    for (int beforeStart : { -1, -300, std::numeric_limits<int>::min() })
    {
        BezierCurveWavetable beyond, onTheStart;
        // No marker fill is needed here: a piece 64 wide writes all of the 256 values compared
        // below.
        setPoints (beyond, { flatPoint (0, 0), { 64, 128, beforeStart, 128, 64, 128, true, 0 } });
        setPoints (onTheStart, { flatPoint (0, 0), { 64, 128, 0, 128, 64, 128, true, 0 } });
        beyond.renderAll();
        onTheStart.renderAll();
        for (int k = 0; k < 256; ++k)
            ASSERT_EQ (at (beyond, k), at (onTheStart, k)) << beforeStart << " index " << k;
    }

    // An outgoing handle past the end point is taken as the end of the piece's
    // x range, wherever it lies beyond it.
    BezierCurveWavetable reference;
    // The handle is at 65, not 64: only a handle past the end is taken as exactly 1, while one on
    // the end gives 256/255 and a slightly different table. The marker fill is for the comparison
    // with the reference at the end of the test.
    setPoints (reference, { { 0, 0, 0, 0, 65, 0, true, 0 }, flatPoint (64, 128) });
    fillTable (reference, untouched);
    reference.renderAll();
    for (int pastEnd : { 66, 500, std::numeric_limits<int>::max() })
    {
        BezierCurveWavetable beyond;
        setPoints (beyond, { { 0, 0, 0, 0, pastEnd, 0, true, 0 }, flatPoint (64, 128) });
        beyond.renderAll();
        for (int k = 0; k < 256; ++k)
            ASSERT_EQ (at (beyond, k), at (reference, k)) << pastEnd << " index " << k;
    }
    expectTableMatchesReference (reference);
}

// Handles that make x fold back, or point far outside the area, can keep the
// tolerance from ever being met: the search must still end, and the table
// must hold only values in -1..+1.
TEST (CurveRenderer, DamagedPointsNeverHangOrLeaveTheValueRange)
{
    constexpr int big = std::numeric_limits<int>::max();
    constexpr int small = std::numeric_limits<int>::min();
    // The third piece has ordinary x values with extreme y values, so its values must be limited.
    // The fourth spans the whole int range, so its width does not fit an int. The last has zero
    // width and lies past the right edge of the table.
    const std::pair<CurvePoint, CurvePoint> pieces[] = {
        { { 0, 0, 0, 0, -9999, 9999, true, 0 }, { 64, 128, 9999, -9999, 0, 0, true, 0 } },
        { { 0, 64, 0, 0, 63, 64, true, 0 }, { 64, 64, 1, 64, 0, 0, true, 0 } },
        { { 100, big, 0, 0, 100, small, true, 0 }, { 164, small, 164, big, 0, 0, true, 0 } },
        { { small, 0, 0, 0, small, 0, true, 0 }, { big, 128, big, 0, 0, 0, true, 0 } },
        { { 9999, 9999, 9999, 9999, 9999, 9999, true, 9999 }, { 9999, 0, 0, 0, 0, 0, true, 0 } },
    };

    for (const auto& [p, q] : pieces)
    {
        BezierCurveWavetable curve;
        setPoints (curve, { p, q });
        fillTable (curve, untouched);
        curve.renderAll();
        for (int k = 0; k < curve.tableSize; ++k)
        {
            const double value = at (curve, k);
            // The marker is accepted because a piece may write nothing at all, or only part of the
            // table.
            ASSERT_TRUE (value == untouched || (value >= -1.0 && value <= 1.0)) << k << ": " << value;
        }
    }
}

// In a damaged curve the pieces may overlap; the table must hold what
// rendering them one after the other leaves, the last piece on top.
TEST (CurveRenderer, OverlappingPiecesLeaveTheLastOneOnTop)
{
    std::mt19937 random (7);
    auto uniform = [&random] (int lo, int hi) { return std::uniform_int_distribution<int> (lo, hi) (random); };

    for (int round = 0; round < 8; ++round)
    {
        BezierCurveWavetable curve;
        curve.numPoints = 40;
        for (int i = 0; i < curve.numPoints; ++i)
        {
            // Unsorted x values up to 9999 give overlapping pieces, pieces running backwards,
            // which draw nothing, and pieces past the table's end at x = 8192.
            const int x = uniform (0, 9999);
            curve.points[i] = { x,
                                uniform (0, 200),
                                x + uniform (-900, 900),
                                uniform (0, 128),
                                x + uniform (-900, 900),
                                uniform (0, 128),
                                true,
                                0 };
        }
        fillTable (curve, untouched);
        curve.renderAll();
        SCOPED_TRACE (round);
        expectTableMatchesReference (curve);
    }
}

TEST (CurveRenderer, FastBisectionEqualsThePlainOne)
{
    std::mt19937 random (20261226);
    std::uniform_real_distribution<float> unit (0.0f, 1.0f);
    // Handles well outside 0 to 1 include cases where x folds back, so the two searches must also
    // agree on which of several solutions they reach and on where they give up.
    std::uniform_real_distribution<float> handle (-2.0f, 3.0f);

    for (int i = 0; i < 200000; ++i)
    {
        // Separate initialisers fix the order of the draws; as arguments of one call they could be
        // evaluated in any order.
        const float u = unit (random), c1 = handle (random), c2 = handle (random);
        ASSERT_EQ (CurvePiece::findParameter (u, c1, c2), referenceParameter (u, c1, c2))
            << "u " << u << " c1 " << c1 << " c2 " << c2;
    }
}

TEST (CurveRenderer, RandomCurvesRenderAsThePlainBisection)
{
    // One generator serves all 24 curves, so a failing curve can be repeated only by making the
    // ones before it as well.
    std::mt19937 random (42);
    for (int i = 0; i < 24; ++i)
    {
        BezierCurveWavetable curve;
        makeRandomCurve (curve, random);
        fillTable (curve, untouched);
        curve.renderAll();
        SCOPED_TRACE (i);
        expectTableMatchesReference (curve);
    }
}
