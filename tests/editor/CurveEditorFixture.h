#pragma once

#include "EditorTestBench.h"
#include "curve/WaveformEditor.h"

#include "DefaultLaneCurve.h"

#include <random>
#include <tuple>
#include <vector>

// Lane curves for the curve view's tests: built, rendered and compared as the
// lane would play them.
namespace CurveFixture
{
using ModuleParams::CurvePoint;

inline CurvePoint point (int x, int y, int inX, int inY, int outX, int outY, int segment)
{
    return { x, y, inX, inY, outX, outY, true, segment };
}

// A segment's straight two-point shape from y0 on its left edge to y1 on its
// right edge: the smallest well-formed segment.
inline void addLine (std::vector<CurvePoint>& points, int firstColumn, int span, int y0, int y1)
{
    const int left = 64 * firstColumn, right = 64 * (firstColumn + span);
    points.push_back (point (left, y0, 0, 0, left + 20, y0, firstColumn));
    points.push_back (point (right, y1, right - 20, y1, 0, 0, firstColumn));
}

// Six flat one-column segments at y 90, then one segment over columns 6 to 9
// from y0 to y1: with eight steps, a segment that reaches past the last one.
inline std::vector<CurvePoint> segmentPastEightSteps (int y0, int y1)
{
    std::vector<CurvePoint> points;
    for (int s = 0; s < 6; ++s)
        addLine (points, s, 1, 90, 90);
    addLine (points, 6, 4, y0, y1);
    return points;
}

inline void setPoints (ModuleParams::BezierCurveParameter& curve, const std::vector<CurvePoint>& points,
                       int numSegments)
{
    for (int i = 0; i < curve.capacity; ++i)
        curve.points[i] = {};
    for (size_t i = 0; i < points.size() && (int) i < curve.capacity; ++i)
        curve.points[i] = points[i];
    curve.numPoints = (int) points.size();
    curve.numSegments = numSegments;
}

// 128 one-column segments of 2 to 6 points at random positions, handles inside
// their segment and on the proper side of their point: a valid curve as the
// editor writes it. Seeded, so every run sees the same curve.
inline std::vector<CurvePoint> randomSegments (unsigned seed, int numSegments = 128)
{
    std::mt19937 random (seed);
    const auto between = [&random] (int lo, int hi) { return std::uniform_int_distribution<int> (lo, hi) (random); };
    std::vector<CurvePoint> points;

    for (int s = 0; s < numSegments; ++s)
    {
        const int left = 64 * s, right = left + 64;
        const int count = between (2, 6);
        std::vector<int> xs { left, right };
        for (int i = 2; i < count; ++i)
            xs.push_back (between (left + 1, right - 1));
        std::sort (xs.begin(), xs.end());

        for (int i = 0; i < count; ++i)
        {
            const int x = xs[(size_t) i];
            auto p = point (x, between (0, 128), between (left, x), between (0, 128), between (x, right),
                            between (0, 128), s);
            if (i == 0)
                p.inHandleX = p.inHandleY = 0;
            if (i == count - 1)
                p.outHandleX = p.outHandleY = 0;
            points.push_back (p);
        }
    }

    return points;
}

// 128 segments of 25 points, every 64 / 24 units along a flat line: a lane
// curve that holds all it can.
inline std::vector<CurvePoint> fullLane()
{
    std::vector<CurvePoint> points;
    for (int s = 0; s < 128; ++s)
        for (int i = 0; i < 25; ++i)
        {
            const int x = 64 * s + (i * 64) / 24;
            points.push_back (point (x, 64, i == 0 ? 0 : x, i == 0 ? 0 : 64, i == 24 ? 0 : x, i == 24 ? 0 : 64, s));
        }
    return points;
}

inline std::vector<CurvePoint> pointsOf (const ModuleParams::BezierCurveParameter& curve)
{
    return { curve.points.get(), curve.points.get() + curve.getNumUsablePoints() };
}

inline bool samePoint (const CurvePoint& a, const CurvePoint& b)
{
    return a.x == b.x && a.y == b.y && a.inHandleX == b.inHandleX && a.inHandleY == b.inHandleY &&
           a.outHandleX == b.outHandleX && a.outHandleY == b.outHandleY && a.valid == b.valid && a.segment == b.segment;
}

inline std::string describe (const CurvePoint& p)
{
    return juce::String::formatted ("(%d,%d in %d,%d out %d,%d seg %d%s)", p.x, p.y, p.inHandleX, p.inHandleY,
                                    p.outHandleX, p.outHandleY, p.segment, p.valid ? "" : " invalid")
        .toStdString();
}

inline ::testing::AssertionResult samePoints (const std::vector<CurvePoint>& actual,
                                              const std::vector<CurvePoint>& expected)
{
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << actual.size() << " points, expected " << expected.size();

    for (size_t i = 0; i < actual.size(); ++i)
        if (! samePoint (actual[i], expected[i]))
            return ::testing::AssertionFailure()
                   << "point " << i << " is " << describe (actual[i]) << ", expected " << describe (expected[i]);

    return ::testing::AssertionSuccess();
}

// The lane's rendered table, value by value.
inline std::vector<double> tableOf (const CoreAudio::BezierCurveWavetable& curve)
{
    std::vector<double> values ((size_t) curve.tableSize);
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = curve.table[i].load();
    return values;
}

// Every table index whose value changed lies inside [first, end): the part of
// the table that belongs to the given columns (256 values per column).
inline ::testing::AssertionResult changesOnlyInside (const std::vector<double>& before,
                                                     const std::vector<double>& after, int firstColumn, int span)
{
    const size_t first = (size_t) firstColumn * 256, end = first + (size_t) span * 256;
    for (size_t i = 0; i < before.size(); ++i)
        if (before[i] != after[i] && (i < first || i >= end))
            return ::testing::AssertionFailure()
                   << "table index " << i << " changed, outside " << first << ".." << end - 1;
    return ::testing::AssertionSuccess();
}

inline bool anyChangeInside (const std::vector<double>& before, const std::vector<double>& after, int firstColumn,
                             int span)
{
    for (size_t i = (size_t) firstColumn * 256; i < (size_t) (firstColumn + span) * 256; ++i)
        if (before[i] != after[i])
            return true;
    return false;
}

// The editor's structure holds: column 0 starts a segment, the shown parts of
// the active segments add up to their count (only the last may reach past it,
// cut where the lane stops playing), every segment start holds at least two
// points with its end points first and last on its edges and every point and
// handle centre inside its segment; the curve never holds more than its
// capacity. Points inside a segment may be out of x order, as a snap leaves them.
inline ::testing::AssertionResult layoutHolds (const WaveformEditor& editor,
                                               const CoreAudio::BezierCurveWavetable& curve)
{
    const int n = editor.getNumSegments();
    if (n < 1 || n > 128)
        return ::testing::AssertionFailure() << "segment count " << n;
    if (editor.getColumn (0).span < 1)
        return ::testing::AssertionFailure() << "column 0 starts no segment";
    if (curve.numPoints > curve.capacity || curve.numPoints < 0)
        return ::testing::AssertionFailure() << "curve holds " << curve.numPoints << " points";

    int total = 0;
    for (int c = 0; c < n; ++c)
    {
        const auto& col = editor.getColumn (c);
        if (col.span == 0)
        {
            if (! col.points.empty())
                return ::testing::AssertionFailure() << "column " << c << " inside a segment holds points";
            continue;
        }

        if (c + col.span > n && total + (n - c) != n)
            return ::testing::AssertionFailure() << "segment " << c << " reaches past the last active column";
        total += std::min (col.span, n - c);

        if (col.points.size() < 2)
            return ::testing::AssertionFailure() << "segment " << c << " has " << col.points.size() << " points";

        const auto area = col.bounds;
        const auto inside = [&area] (juce::Point<int> centre)
        {
            return centre.x >= area.getX() && centre.x <= area.getRight() && centre.y >= area.getY() &&
                   centre.y <= area.getBottom();
        };

        for (size_t j = 0; j < col.points.size(); ++j)
        {
            const auto& record = col.points[j];
            const auto centre = record.point->getPosition() + juce::Point<int> (8, 8);
            if (! inside (centre))
                return ::testing::AssertionFailure() << "point " << j << " of segment " << c << " outside";
            for (const auto* handle : { record.inHandle.get(), record.outHandle.get() })
                if (handle != nullptr)
                {
                    if (! inside (handle->getPosition() + juce::Point<int> (8, 8)))
                        return ::testing::AssertionFailure() << "a handle of segment " << c << " lies outside";
                }
        }

        if (col.points.front().point->getX() + 8 != col.leftEdge.getX() ||
            col.points.back().point->getX() + 8 != col.rightEdge.getX())
            return ::testing::AssertionFailure() << "segment " << c << " ends off its edges";
        if (col.points.front().inHandle != nullptr || col.points.back().outHandle != nullptr)
            return ::testing::AssertionFailure() << "segment " << c << " keeps an outer handle";
    }

    if (total != n)
        return ::testing::AssertionFailure() << "shown spans add up to " << total << ", not " << n;

    return ::testing::AssertionSuccess();
}

// What the editor shows is what the curve stores: every point of the columns
// it keeps, in order, at the same position, with the same handles.
inline ::testing::AssertionResult storedAsShown (const WaveformEditor& editor,
                                                 const CoreAudio::BezierCurveWavetable& curve)
{
    std::vector<CurvePoint> shown;
    for (int c = 0; c < editor.getNumStoredColumns(); ++c)
    {
        const auto& pts = editor.getColumn (c).points;
        for (size_t j = 0; j < pts.size(); ++j)
        {
            const auto& record = pts[j];
            CurvePoint p;
            p.x = record.point->curvePosition.x;
            p.y = record.point->curvePosition.y;
            if (record.inHandle != nullptr)
                std::tie (p.inHandleX, p.inHandleY) =
                    std::make_tuple (record.inHandle->curvePosition.x, record.inHandle->curvePosition.y);
            if (record.outHandle != nullptr)
                std::tie (p.outHandleX, p.outHandleY) =
                    std::make_tuple (record.outHandle->curvePosition.x, record.outHandle->curvePosition.y);
            shown.push_back (p);
        }
    }

    const auto stored = pointsOf (curve);
    if (shown.size() != stored.size())
        return ::testing::AssertionFailure() << shown.size() << " points shown, " << stored.size() << " stored";

    for (size_t i = 0; i < shown.size(); ++i)
    {
        auto expected = stored[i];
        // The outer handles are neither shown nor compared.
        const bool first = i == 0 || stored[i - 1].segment != expected.segment;
        const bool last = i + 1 == stored.size() || stored[i + 1].segment != expected.segment;
        if (first)
            expected.inHandleX = expected.inHandleY = 0;
        if (last)
            expected.outHandleX = expected.outHandleY = 0;
        expected.valid = false;
        expected.segment = 0;
        if (! samePoint (shown[i], expected))
            return ::testing::AssertionFailure()
                   << "point " << i << " shows " << describe (shown[i]) << ", stores " << describe (stored[i]);
    }

    return ::testing::AssertionSuccess();
}

// The lane plays what its curve stores: its table equals a fresh render of the
// stored points over the table it started from. A whole render takes
// milliseconds, so after the first check only the segments whose stored
// points changed are rendered afresh into the reference (the pieces of one
// segment never reach into another); every value is compared every time.
class PlaysAsStored
{
public:
    explicit PlaysAsStored (const CoreAudio::BezierCurveWavetable& curve)
    {
        for (size_t i = 0; i < (size_t) curve.tableSize; ++i)
            reference.table[i].store (curve.table[i].load());
        reference.copyPointsFrom (curve);
        reference.renderAll();
        previous = pointsOf (curve);
    }

    ::testing::AssertionResult check (const CoreAudio::BezierCurveWavetable& curve)
    {
        const auto stored = pointsOf (curve);
        reference.copyPointsFrom (curve);
        for (const auto& [first, last] : segmentsChangedSince (previous, stored))
            reference.renderSegments (first, last);
        previous = stored;

        const auto expected = tableOf (reference), actual = tableOf (curve);
        for (size_t i = 0; i < expected.size(); ++i)
            if (expected[i] != actual[i])
                return ::testing::AssertionFailure()
                       << "table value " << i << " is " << actual[i] << ", a fresh render gives " << expected[i];
        return ::testing::AssertionSuccess();
    }

private:
    // The first and last point index, in `now`, of every segment whose points differ.
    static std::vector<std::pair<int, int>> segmentsChangedSince (const std::vector<CurvePoint>& before,
                                                                  const std::vector<CurvePoint>& now)
    {
        const auto pointsOfSegment = [] (const std::vector<CurvePoint>& points, int segment)
        {
            std::vector<CurvePoint> result;
            for (const auto& p : points)
                if (p.segment == segment)
                    result.push_back (p);
            return result;
        };

        std::vector<std::pair<int, int>> changed;
        for (size_t i = 0; i < now.size();)
        {
            size_t end = i;
            while (end < now.size() && now[end].segment == now[i].segment)
                ++end;
            const std::vector<CurvePoint> segment (now.begin() + (long) i, now.begin() + (long) end);
            if (! samePoints (segment, pointsOfSegment (before, now[i].segment)))
                changed.emplace_back ((int) i, (int) end - 1);
            i = end;
        }
        return changed;
    }

    CoreAudio::BezierCurveWavetable reference;
    std::vector<CurvePoint> previous;
};
} // namespace CurveFixture

namespace CurveFixture
{
// A lane curve, rendered, with a curve editor laid out on it.
struct EditorOnCurve
{
    // The processor's default curve: 128 one-column segments.
    EditorOnCurve()
    {
        ModuleParams::setDefaultLaneCurve (curve);
        start();
    }

    EditorOnCurve (const std::vector<CurvePoint>& points, int numSegments)
    {
        setPoints (curve, points, numSegments);
        start();
    }

    void start()
    {
        curve.renderAll();
        editor = std::make_unique<WaveformEditor> (&curve);
    }

    const SegmentColumn& column (int c) const { return editor->getColumn (c); }
    CurveHandlePoint& pointAt (int c, int i) const { return *column (c).points[(size_t) i].point; }

    CoreAudio::BezierCurveWavetable curve;
    std::unique_ptr<WaveformEditor> editor;
};
} // namespace CurveFixture
