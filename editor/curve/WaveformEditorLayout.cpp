// The curve editor's structure: layout from the curve, segment count, spans,
// split, merge, segment ends, points, default segments and segment shapes.
#include "curve/WaveformEditor.h"

#include "ComponentMessages.h"

#include <algorithm>

using ModuleParams::CurvePoint;

namespace
{
// A new segment, and each side of a split, runs from 30 % to 75 % of the
// height with flat handles 20 units long: the processor's default curve.
constexpr int defaultStartY = 38; // int (128 x 0.3f)
constexpr int defaultEndY = 96;   // int (128 x 0.75f)
constexpr int defaultHandleLength = 20;

CurvePoint flatPoint (int x, int y)
{
    CurvePoint p;
    p.x = x;
    p.y = y;
    p.inHandleX = x - defaultHandleLength;
    p.outHandleX = x + defaultHandleLength;
    p.inHandleY = p.outHandleY = y;
    p.valid = true;
    return p;
}
} // namespace

//==============================================================================
// Layout. A well-formed curve lists its segments in ascending order, each with
// at least two points, starting with segment 0; a column that holds no points
// belongs to the segment on its left. A damaged curve (from a state or preset
// file) is mended on the way in: the segment count is limited to 1..128; only
// valid points whose segment numbers ascend below the count are taken; a
// column left with one point, and column 0 without points, becomes a default
// segment; every position is clamped into its segment. The mended curve is
// then rendered as a whole, so that the lane plays what is stored.
void WaveformEditor::layoutFromCurve()
{
    if (curve == nullptr)
        return;

    numActiveColumns = juce::jlimit (1, numColumnsTotal, curve->numSegments);
    const int n = numActiveColumns;
    bool repaired = n != curve->numSegments;

    std::vector<std::vector<CurvePoint>> perColumn ((size_t) n);
    const int usable = curve->getNumUsablePoints();
    int lastSegment = 0;

    for (int k = 0; k < usable; ++k)
    {
        const auto& p = curve->points[k];
        if (! p.valid || p.segment < lastSegment || p.segment >= n)
        {
            repaired = true;
            continue;
        }

        perColumn[(size_t) p.segment].push_back (p);
        lastSegment = p.segment;
    }

    std::vector<bool> isDefault ((size_t) n, false);
    laySpansFromPoints (perColumn, isDefault);

    for (int l = 0; l < n; ++l)
    {
        auto& col = column (l);
        setColumnGeometry (l);
        col.points.clear();

        if (col.span < 1)
            continue;

        if (isDefault[(size_t) l])
        {
            repaired = true;
            fillDefaultSegment (l);
        }
        else
        {
            auto& source = perColumn[(size_t) l];
            std::stable_sort (source.begin(), source.end(), [] (const auto& a, const auto& b) { return a.x < b.x; });

            const int left = unitsPerColumn * l, right = unitsPerColumn * (l + col.span);
            const auto clampX = [=] (int x) { return juce::jlimit (left, right, x); };
            const auto clampY = [] (int y) { return juce::jlimit (0, (int) unitsHigh, y); };

            for (size_t m = 0; m < source.size(); ++m)
            {
                auto p = source[m];
                const auto original = p;
                p.x = clampX (p.x);
                p.y = clampY (p.y);
                p.inHandleX = clampX (p.inHandleX);
                p.inHandleY = clampY (p.inHandleY);
                p.outHandleX = clampX (p.outHandleX);
                p.outHandleY = clampY (p.outHandleY);
                repaired = repaired || p.x != original.x || p.y != original.y;
                insertCurvePoint (l, (int) m, p);
            }
        }

        updateSegmentEnds (l, false);
    }

    for (int l = n; l < numColumnsTotal; ++l)
    {
        column (l).span = 1;
        setColumnGeometry (l);
        fillDefaultSegment (l);
        updateSegmentEnds (l, false); // inactive: nothing to write back
    }

    setNumSegments (n);

    if (repaired)
        curve->renderAll();

    sendLayoutChanged();
}

void WaveformEditor::laySpansFromPoints (const std::vector<std::vector<CurvePoint>>& perColumn,
                                         std::vector<bool>& isDefault)
{
    int start = 0;

    for (int l = 0; l < (int) perColumn.size(); ++l)
    {
        const auto count = perColumn[(size_t) l].size();
        auto& col = column (l);

        if (count > 0 || l == 0)
        {
            col.span = 1;
            start = l;
            isDefault[(size_t) l] = count < 2;
        }
        else
        {
            col.span = 0;
            ++column (start).span;
        }
    }
}

//==============================================================================
void WaveformEditor::setNumSegments (int n)
{
    numActiveColumns = juce::jlimit (1, numColumnsTotal, n);

    if (numActiveColumns < numColumnsTotal && column (numActiveColumns).span == 0)
        splitSegmentAt (numActiveColumns);

    deselectAllPoints();

    for (int i = 0; i < numColumnsTotal; ++i)
        showColumnPoints (i, i < numActiveColumns);

    updateSize();
    writePointsToCurve (numActiveColumns - 1, 0, 0, false);
}

std::vector<int> WaveformEditor::getSegmentSpans() const
{
    std::vector<int> spans;
    spans.reserve ((size_t) numActiveColumns);
    for (int i = 0; i < numActiveColumns; ++i)
        spans.push_back (getColumn (i).span);
    return spans;
}

int WaveformEditor::getNumPointsInActiveColumns() const
{
    int total = 0;
    for (int i = 0; i < numActiveColumns; ++i)
        total += pointCount (i);
    return total;
}

bool WaveformEditor::hasRoomFor (int extraPoints) const
{
    const int capacity = curve != nullptr ? curve->capacity : ModuleParams::BezierCurveParameter::laneCurveCapacity;
    return getNumPointsInActiveColumns() + extraPoints <= capacity;
}

int WaveformEditor::getColumnAt (float x) const
{
    const double c = (x - margin) / (unitsPerColumn * zoomX);
    if (c < 0.0 || c >= numColumnsTotal)
        return -1;
    return (int) c;
}

int WaveformEditor::getSegmentAt (float x) const
{
    int c = getColumnAt (x);

    // Right of the last active column (its right margin included) lies no segment.
    if (c < 0 || c >= numActiveColumns)
        return -1;

    while (c > 0 && getColumn (c).span == 0)
        --c;
    return c;
}

int WaveformEditor::getNextSegmentStart (int c) const
{
    if (! isColumn (c))
        return numActiveColumns;

    for (int i = c + 1; i < numActiveColumns; ++i)
        if (pointCount (i) > 0)
            return i;

    return numActiveColumns;
}

void WaveformEditor::showColumnPoints (int c, bool visible)
{
    for (auto& record : column (c).points)
    {
        record.point->setVisible (visible);
        if (! visible)
            record.setHandlesVisible (false);
    }
}

void WaveformEditor::deselectAllPoints()
{
    for (auto& c : columns)
        for (auto& record : c->points)
        {
            record.point->setSelected (false);
            record.setHandlesVisible (false);
        }
}

void WaveformEditor::sendLayoutChanged()
{
    sender.sendMessage (ComponentMessages::commandValue, ComponentMessages::segmentLayoutChanged);
}

//==============================================================================
void WaveformEditor::setAreas (int c)
{
    auto& col = column (c);
    const auto count = col.points.size();

    for (size_t j = 0; j < count; ++j)
    {
        auto& record = col.points[j];
        record.point->setArea (j == 0 ? &col.leftEdge : (j + 1 == count ? &col.rightEdge : &col.bounds));
        for (auto* handle : { record.inHandle.get(), record.outHandle.get() })
            if (handle != nullptr)
                handle->setArea (&col.bounds);
    }
}

void WaveformEditor::updateSegmentEnds (int c, bool writeBack)
{
    if (! isColumn (c) || column (c).span < 1 || column (c).points.empty())
        return;

    auto& col = column (c);
    auto& first = col.points.front();
    first.point->setArea (&col.leftEdge);
    first.dropInHandle();
    first.point->constrainToArea();

    auto& last = col.points.back();
    last.point->setArea (&col.rightEdge);
    last.dropOutHandle();
    last.point->constrainToArea();

    for (auto& record : col.points)
    {
        if (col.points.size() <= 2)
            record.point->setSelected (false);
        if (! record.point->isSelected())
            record.setHandlesVisible (false);
    }

    if (writeBack)
        writePointsToCurve (c, 0, (int) col.points.size(), true);

    repaint();
}

CurvePointHandles& WaveformEditor::insertRecord (int c, int index)
{
    auto& pts = column (c).points;
    index = juce::jlimit (0, (int) pts.size(), index);
    auto& record = *pts.emplace (pts.begin() + index);
    auto& area = column (c).bounds;

    record.point->setArea (&area);
    addChildComponent (*record.point);
    record.point->addMouseListener (this, false);

    for (auto* handle : { record.inHandle.get(), record.outHandle.get() })
    {
        handle->setArea (&area);
        addChildComponent (*handle);
        handle->addMouseListener (this, false);
    }

    record.point->setVisible (c < numActiveColumns);
    return record;
}

void WaveformEditor::insertPoint (int c, int index, int x, int y, int inX, int inY, int outX, int outY)
{
    if (! isColumn (c) || column (c).span < 1 || column (c).points.size() < 2 ||
        (c < numActiveColumns && ! hasRoomFor (1)))
        return;

    // A new point lies between the segment's end points, in x order.
    index = juce::jlimit (1, (int) column (c).points.size() - 1, index);
    auto& record = insertRecord (c, index);
    auto& p = *record.point;
    p.setTopLeftPosition (x, y);
    p.constrainToArea();
    p.curvePosition = toCurve (p.getPosition());

    record.inHandle->setOffsetAndFollow ({ inX - x, inY - y }, p.getPosition());
    record.outHandle->setOffsetAndFollow ({ outX - x, outY - y }, p.getPosition());

    for (auto* handle : { record.inHandle.get(), record.outHandle.get() })
    {
        handle->curvePosition = toCurve (handle->getPosition());
        handle->setVisible (p.isVisible());
    }

    const int keptReorder = reorderedColumn;
    reorder (c, index);
    reorderedColumn = keptReorder;
}

void WaveformEditor::insertCurvePoint (int c, int index, const CurvePoint& cp)
{
    auto& record = insertRecord (c, index);
    record.point->curvePosition = { cp.x, cp.y };
    record.inHandle->curvePosition = { cp.inHandleX, cp.inHandleY };
    record.outHandle->curvePosition = { cp.outHandleX, cp.outHandleY };

    auto& p = *record.point;
    p.setTopLeftPosition (toPixels (p.curvePosition));
    p.constrainToArea();

    for (auto* handle : { record.inHandle.get(), record.outHandle.get() })
    {
        handle->setTopLeftPosition (toPixels (handle->curvePosition));
        handle->constrainToArea();
        handle->anchorAt (p.getPosition());
    }
}

void WaveformEditor::insertPointWithFlatHandles (int c, int index, float x, float y)
{
    insertPoint (c, index, (int) x, (int) y, (int) (x - 20 * zoomX), (int) y, (int) (x + 20 * zoomX), (int) y);
}

void WaveformEditor::fillDefaultSegment (int c)
{
    auto& col = column (c);
    col.points.clear();
    const int left = unitsPerColumn * c, right = unitsPerColumn * (c + std::max (col.span, 1));
    insertCurvePoint (c, 0, flatPoint (left, defaultStartY));
    insertCurvePoint (c, 1, flatPoint (right, defaultEndY));
}

void WaveformEditor::resetSegmentToDefault (int c)
{
    if (! isColumn (c) || column (c).span < 1)
        return;

    if (c < numActiveColumns && ! hasRoomFor (2 - pointCount (c)))
        return;

    fillDefaultSegment (c);
    updateSegmentEnds (c, true);
}

//==============================================================================
void WaveformEditor::splitSegmentAt (int b)
{
    if (b <= 0 || b >= numColumnsTotal || column (b).span != 0)
        return;

    int s = b - 1;
    while (s > 0 && column (s).span == 0)
        --s;

    // Inside the active columns a split adds two points.
    if (column (s).span == 0 || column (s).points.size() < 2 || (b < numActiveColumns && ! hasRoomFor (2)))
        return;

    auto& left = column (s);
    auto& right = column (b);
    syncCurvePositions (left);

    const int edge = right.leftEdge.getX();
    size_t k = 0;
    while (k < left.points.size() && left.points[k].point->getX() + margin <= edge)
        ++k;
    if (k == left.points.size())
        k = 0;

    right.points.clear();
    std::move (left.points.begin() + (long) k, left.points.end(), std::back_inserter (right.points));
    left.points.erase (left.points.begin() + (long) k, left.points.end());

    const int oldSpan = left.span;
    left.span = b - s;
    right.span = oldSpan - (b - s);
    setColumnGeometry (s);
    setColumnGeometry (b);
    setAreas (b);

    // A handle reaching across the new boundary is pulled back to it.
    for (auto* part : { &left, &right })
        for (auto& record : part->points)
            for (auto* handle : { record.inHandle.get(), record.outHandle.get() })
                if (handle != nullptr)
                {
                    handle->constrainToArea();
                    handle->anchorAt (record.point->getPosition());
                }

    insertCurvePoint (s, (int) left.points.size(), flatPoint (unitsPerColumn * b, defaultEndY));
    updateSegmentEnds (s, true);
    insertCurvePoint (b, 0, flatPoint (unitsPerColumn * b, defaultStartY));
    updateSegmentEnds (b, true);

    sendLayoutChanged();
}

void WaveformEditor::mergeSegment (int b)
{
    if (b <= 0 || b >= numActiveColumns || column (b).span < 1 || column (b).points.size() < 2)
        return;

    int s = b - 1;
    while (s > 0 && column (s).points.empty())
        --s;

    auto& left = column (s);
    auto& right = column (b);
    if (left.span < 1 || left.points.size() < 2)
        return;

    left.points.pop_back();
    right.points.erase (right.points.begin());
    std::move (right.points.begin(), right.points.end(), std::back_inserter (left.points));
    right.points.clear();

    left.span += right.span;
    right.span = 0;
    setColumnGeometry (s);
    setAreas (s);

    writePointsToCurve (s, 0, (int) left.points.size(), true);
    sendLayoutChanged();
}

//==============================================================================
SegmentShape WaveformEditor::getSegmentShape (int s)
{
    SegmentShape shape;
    if (! isColumn (s) || column (s).span < 1)
        return shape;

    auto& col = column (s);
    syncCurvePositions (col);
    const double span = col.span;
    const int left = unitsPerColumn * s;
    const auto relativeX = [=] (int x) { return (int) ((x - left) / span); };

    for (size_t j = 0; j < col.points.size(); ++j)
    {
        auto p = curvePointOf (col.points[j], 0);
        p.x = relativeX (p.x);
        p.inHandleX = j == 0 ? 0 : relativeX (p.inHandleX);
        p.outHandleX = j + 1 == col.points.size() ? 0 : relativeX (p.outHandleX);
        if (j == 0)
            p.inHandleY = 0;
        if (j + 1 == col.points.size())
            p.outHandleY = 0;
        shape.push_back (p);
    }

    return shape;
}

void WaveformEditor::setSegmentShape (int s, SegmentShape shape)
{
    if (! SegmentShapeRules::normalise (shape) || ! isColumn (s) || column (s).span < 1)
        return;

    if (s < numActiveColumns && ! hasRoomFor ((int) shape.size() - pointCount (s)))
        return;

    auto& col = column (s);
    col.points.clear();

    // The shape is stretched over the segment's whole width; v / 64 is a real
    // division, so a point at 32 lands in the middle of a three-column segment.
    const int widthUnits = unitsPerColumn * col.span;
    const int left = unitsPerColumn * s;
    const auto toX = [=] (int v) { return (int) (v / (double) SegmentShapeUnits::width * widthUnits) + left; };

    for (size_t i = 0; i < shape.size(); ++i)
    {
        auto p = shape[i];
        p.x = toX (p.x);
        p.inHandleX = toX (p.inHandleX);
        p.outHandleX = toX (p.outHandleX);
        insertCurvePoint (s, (int) i, p);
    }

    updateSegmentEnds (s, true);
}
