#include "LaneCurveSegments.h"

#include "DefaultLaneCurve.h"

#include <algorithm>
#include <cmath>

namespace ModuleParams
{
namespace
{
constexpr int columnWidth = BezierCurveParameter::laneDrawAreaWidth / LaneCurveSegments::numColumns;
constexpr int numColumns = LaneCurveSegments::numColumns;
constexpr int drawHeight = BezierCurveParameter::laneDrawAreaHeight;

/** The valid points of one segment number, in the order the curve lists them. */
struct Run
{
    int segment = 0;
    std::vector<CurvePoint> points;
};

std::vector<Run> readRuns (const BezierCurveParameter& curve)
{
    std::vector<Run> runs;
    int lastSegment = 0;

    for (int k = 0; k < curve.getNumUsablePoints(); ++k)
    {
        const auto& p = curve.points[k];
        if (! p.valid || p.segment < lastSegment || p.segment >= numColumns)
            continue;

        if (runs.empty() || runs.back().segment != p.segment)
            runs.push_back ({ p.segment, {} });
        runs.back().points.push_back (p);
        lastSegment = p.segment;
    }

    return runs;
}

/** The column after the last one that a segment's end point reaches. */
int reachOf (const Run& run)
{
    const double endColumn = std::ceil (run.points.back().x / (double) columnWidth);
    return (int) juce::jlimit ((double) run.segment + 1, (double) numColumns, endColumn);
}

/** Beyond the step count a curve holds only inactive segments, each starting
    where the segment before it ends; anything else there is dropped. */
void dropStrayRuns (std::vector<Run>& runs, int numSegments)
{
    for (size_t i = 0; i < runs.size(); ++i)
        if (runs[i].segment >= numSegments && (i == 0 || runs[i].segment > reachOf (runs[i - 1])))
        {
            runs.erase (runs.begin() + (long) i, runs.end());
            return;
        }
}

/** The points of the segment over columns first..first + span - 1: the run's,
    kept inside the segment, or a default segment for a run of fewer than two. */
std::vector<CurvePoint> segmentPoints (const Run* run, int first, int span)
{
    if (run == nullptr || run->points.size() < 2)
    {
        const auto points = defaultSegmentPoints (first, span);
        return { points.begin(), points.end() };
    }

    const int left = columnWidth * first, right = left + columnWidth * span;
    const auto clampX = [=] (int x) { return juce::jlimit (left, right, x); };
    const auto clampY = [] (int y) { return juce::jlimit (0, drawHeight, y); };
    std::vector<CurvePoint> points (run->points);

    for (size_t j = 0; j < points.size(); ++j)
    {
        auto& p = points[j];
        const bool isFirst = j == 0, isLast = j + 1 == points.size();
        p.x = isFirst ? left : isLast ? right : clampX (p.x);
        p.y = clampY (p.y);
        if (! isFirst)
        {
            p.inHandleX = clampX (p.inHandleX);
            p.inHandleY = clampY (p.inHandleY);
        }
        if (! isLast)
        {
            p.outHandleX = clampX (p.outHandleX);
            p.outHandleY = clampY (p.outHandleY);
        }
        p.segment = first;
    }

    return points;
}

/** Default segments can take a full curve past what it holds: the last inner
    points give way, segment by segment from the right. */
void fitIntoCapacity (std::vector<std::vector<CurvePoint>>& perSegment, int capacity)
{
    size_t total = 0;
    for (const auto& points : perSegment)
        total += points.size();

    for (auto segment = perSegment.rbegin(); segment != perSegment.rend() && total > (size_t) capacity; ++segment)
        while (segment->size() > 2 && total > (size_t) capacity)
        {
            segment->erase (segment->end() - 2);
            --total;
        }
}

bool samePoint (const CurvePoint& a, const CurvePoint& b) noexcept
{
    return a.x == b.x && a.y == b.y && a.inHandleX == b.inHandleX && a.inHandleY == b.inHandleY &&
           a.outHandleX == b.outHandleX && a.outHandleY == b.outHandleY && a.valid == b.valid && a.segment == b.segment;
}
} // namespace

LaneCurveSegments layOutLaneCurve (const BezierCurveParameter& curve, std::vector<CurvePoint>& points)
{
    LaneCurveSegments segments;
    segments.numSegments = juce::jlimit (1, numColumns, curve.numSegments);

    auto runs = readRuns (curve);
    dropStrayRuns (runs, segments.numSegments);

    segments.storedColumns = segments.numSegments;
    if (! runs.empty())
        segments.storedColumns = std::max ({ segments.storedColumns, runs.back().segment + 1, reachOf (runs.back()) });

    // Segments start at column 0 and at every run; each reaches to the next.
    std::vector<std::pair<int, const Run*>> starts;
    if (runs.empty() || runs.front().segment != 0)
        starts.emplace_back (0, nullptr);
    for (const auto& run : runs)
        starts.emplace_back (run.segment, &run);

    std::vector<std::vector<CurvePoint>> perSegment;
    for (size_t i = 0; i < starts.size(); ++i)
    {
        const int first = starts[i].first;
        const int end = i + 1 < starts.size() ? starts[i + 1].first : segments.storedColumns;
        segments.span[(size_t) first] = end - first;
        perSegment.push_back (segmentPoints (starts[i].second, first, end - first));
    }

    fitIntoCapacity (perSegment, curve.capacity);

    points.clear();
    for (size_t i = 0; i < starts.size(); ++i)
    {
        const auto first = (size_t) starts[i].first;
        segments.firstPoint[first] = (int) points.size();
        segments.pointCount[first] = (int) perSegment[i].size();
        points.insert (points.end(), perSegment[i].begin(), perSegment[i].end());
    }

    return segments;
}

bool repairLaneCurve (BezierCurveParameter& curve)
{
    // Every lane curve holds the default curve's points; a smaller one is a shape.
    if (curve.capacity < defaultLaneCurvePoints)
        return false;

    std::vector<CurvePoint> points;
    const auto segments = layOutLaneCurve (curve, points);

    const bool unchanged = segments.numSegments == curve.numSegments && (int) points.size() == curve.numPoints &&
                           std::equal (points.begin(), points.end(), curve.points.get(), samePoint);
    if (unchanged)
        return false;

    std::copy (points.begin(), points.end(), curve.points.get());
    curve.numPoints = (int) points.size();
    curve.numSegments = segments.numSegments;
    return true;
}
} // namespace ModuleParams
