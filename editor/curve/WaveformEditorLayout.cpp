// The curve editor's structure: layout from the curve, segment count, spans,
// split, merge, segment ends, points, default segments and segment shapes.
#include "curve/WaveformEditor.h"

#include "ComponentMessages.h"

#include "DefaultLaneCurve.h"
#include "LaneCurveSegments.h"

#include <algorithm>
#include <array>

using ModuleParams::CurvePoint;

namespace
{
// The points of a segment the editor makes (a default segment, the new ends
// of a split): the default curve's, with the outer handles (0, 0) that every
// segment the editor writes has.
std::array<CurvePoint, 2> newSegmentPoints (int firstColumn, int span)
{
    auto points = ModuleParams::defaultSegmentPoints (firstColumn, span);
    points[0].inHandleX = points[0].inHandleY = 0;
    points[1].outHandleX = points[1].outHandleY = 0;
    return points;
}
} // namespace

//==============================================================================
// Layout. The curve is read under its points lock, as a copy: a host thread
// may load a state meanwhile. A curve that reaches the editor damaged (one
// that no loader has mended) is mended and rendered in its place first, so
// that the lane plays what the window shows; any other curve comes back
// exactly as it is stored, and the layout writes nothing.
void WaveformEditor::layoutFromCurve()
{
    if (curve == nullptr)
        return;

    abandonGesture();
    std::vector<CurvePoint> points;
    ModuleParams::LaneCurveSegments segments;
    {
        const juce::ScopedLock whileNoOneElseWrites (curve->getPointsLock());
        ModuleParams::BezierCurveParameter stored;
        stored.copyPointsFrom (*curve);

        if (ModuleParams::repairLaneCurve (stored))
        {
            auto mended = std::make_unique<CoreAudio::BezierCurveWavetable>();
            mended->copyPointsFrom (stored);
            mended->renderOverDefaultCurve();
            curve->replaceWith (*mended);
        }

        segments = ModuleParams::layOutLaneCurve (stored, points);
        laidOutReplacement = curve->getReplacementCount();
    }

    numActiveColumns = segments.numSegments;
    storedColumns = segments.storedColumns;

    // The components point at their columns' rectangles: all go first.
    for (auto& c : columns)
        c->points.clear();

    for (int l = 0; l < numColumnsTotal; ++l)
    {
        auto& col = column (l);
        col.span = l < storedColumns ? segments.span[(size_t) l] : 1;
        setColumnGeometry (l);
        if (col.span < 1)
            continue;

        if (l < storedColumns)
            for (int m = 0; m < segments.pointCount[(size_t) l]; ++m)
                insertCurvePoint (l, m, points[(size_t) (segments.firstPoint[(size_t) l] + m)]);
        else
            fillDefaultSegment (l); // what a lane plays where its curve holds nothing

        updateSegmentEnds (l, false);
    }

    setNumSegments (numActiveColumns);
    sendLayoutChanged();
}

//==============================================================================
// The segment count only shows and hides columns: a segment reaching past the
// last active column is shown cut there, as the lane plays it, and every
// column keeps its points for when the count rises again.
void WaveformEditor::setNumSegments (int n)
{
    numActiveColumns = juce::jlimit (1, numColumnsTotal, n);
    deselectAllPoints();

    for (int i = 0; i < numColumnsTotal; ++i)
        showColumnPoints (i, i < numActiveColumns);

    updateSize();
}

std::vector<int> WaveformEditor::getSegmentSpans() const
{
    std::vector<int> spans;
    spans.reserve ((size_t) numActiveColumns);
    for (int i = 0; i < numActiveColumns; ++i)
        spans.push_back (std::min (getColumn (i).span, numActiveColumns - i)); // as far as it is shown
    return spans;
}

int WaveformEditor::getNumPointsInActiveColumns() const
{
    int total = 0;
    for (int i = 0; i < numActiveColumns; ++i)
        total += pointCount (i);
    return total;
}

int WaveformEditor::getNumPointsInAllColumns() const
{
    int total = 0;
    for (int i = 0; i < numColumnsTotal; ++i)
        total += pointCount (i);
    return total;
}

bool WaveformEditor::hasRoomFor (int extraPoints) const
{
    // Every column counts: the inactive ones come back, and are written, when
    // the segment count rises. Each keeps at least two points and a lane holds
    // 25 for each of its 128, so this refuses nothing that would fit.
    const int capacity = curve != nullptr ? curve->capacity : ModuleParams::BezierCurveParameter::laneCurveCapacity;
    return getNumPointsInAllColumns() + extraPoints <= capacity;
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
    pinToEdge (*first.point, unitsPerColumn * c);

    auto& last = col.points.back();
    last.point->setArea (&col.rightEdge);
    last.dropOutHandle();
    pinToEdge (*last.point, unitsPerColumn * (c + col.span));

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

void WaveformEditor::pinToEdge (CurveHandlePoint& p, int edgeX)
{
    // On the edge in curve units too: below zoom 1 one pixel stands for
    // several units, and an end point lies exactly where its segment does.
    p.constrainToArea();
    syncCurvePosition (p, p.curvePosition);
    p.curvePosition = { edgeX, juce::jlimit (0, (int) unitsHigh, p.curvePosition.y) };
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
    if (! isColumn (c) || column (c).span < 1 || column (c).points.size() < 2 || ! hasRoomFor (1))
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
    record.outerInHandle = { cp.inHandleX, cp.inHandleY };
    record.outerOutHandle = { cp.outHandleX, cp.outHandleY };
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
    const auto points = newSegmentPoints (c, std::max (col.span, 1));
    insertCurvePoint (c, 0, points[0]);
    insertCurvePoint (c, 1, points[1]);
}

void WaveformEditor::resetSegmentToDefault (int c)
{
    if (! isColumn (c) || column (c).span < 1 || ! hasRoomFor (2 - pointCount (c)))
        return;

    fillDefaultSegment (c);
    updateSegmentEnds (c, true);
}

//==============================================================================
void WaveformEditor::splitSegmentAt (int b)
{
    if (b <= 0 || b >= numColumnsTotal || column (b).span != 0)
        return;

    const int s = segmentStartOf (b);

    // A split adds two points.
    if (column (s).span == 0 || column (s).points.size() < 2 || ! hasRoomFor (2))
        return;

    auto& left = column (s);
    auto& right = column (b);
    syncCurvePositions (left);

    // The points right of the new boundary go to the new segment, also those
    // a snap left out of x order, each side keeping its order.
    const int edge = right.leftEdge.getX();
    const auto firstMoved = std::stable_partition (left.points.begin(), left.points.end(),
                                                   [this, edge] (const CurvePointHandles& record)
                                                   { return record.point->getX() + margin <= edge; });
    right.points.clear();
    std::move (firstMoved, left.points.end(), std::back_inserter (right.points));
    left.points.erase (firstMoved, left.points.end());

    const int oldSpan = left.span;
    left.span = b - s;
    right.span = oldSpan - (b - s);
    setColumnGeometry (s);
    setColumnGeometry (b);

    // The left part ends and the right part starts as a default segment does.
    insertCurvePoint (s, (int) left.points.size(), newSegmentPoints (s, left.span)[1]);
    insertCurvePoint (b, 0, newSegmentPoints (b, right.span)[0]);
    setAreas (s);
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

    updateSegmentEnds (s, false);
    updateSegmentEnds (b, false);
    // One write for both parts: a host saving meanwhile never sees half a split.
    writeBack ({ s, 0, b, pointCount (b) - 1 }, true);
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

    if (! hasRoomFor ((int) shape.size() - pointCount (s)))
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
        p.inHandleX = i == 0 ? 0 : toX (p.inHandleX);
        p.outHandleX = i + 1 == shape.size() ? 0 : toX (p.outHandleX);
        insertCurvePoint (s, (int) i, p);
    }

    updateSegmentEnds (s, true);
}
