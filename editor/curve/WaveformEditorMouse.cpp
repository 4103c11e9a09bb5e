// The curve editor's mouse handling: selection, point drags with reordering
// and snapping, background drags, inserting and deleting points, and splits
// and merges by double-click. The editor hears its own events and, as their
// mouse listener, those of its point and handle components (after their own
// handlers have moved them). Nothing is written to the curve before a release.
//
// A release may delete the component whose event is being dispatched (a
// deleted point, a merge): every handler finds column and index first and
// uses no component of the event after a structural change.
#include "curve/WaveformEditor.h"

#include <cmath>
#include <utility>

// A layout rebuilt from the curve (after a state load) while the mouse is
// pressed ends the gesture: its moves were laid out on the curve shown before,
// and a load is never overwritten by them. The press's point or handle may be
// gone, and with it the release; nothing of the gesture is kept waiting for it.
void WaveformEditor::abandonGesture()
{
    gestureAbandoned = mousePressed;
    mousePressed = false;
    updateImageBuffering();
    lastDragDy = 0;
    reorderedColumn = -1;
    pressedSegment = -1;
}

WaveformEditor::PointLocation WaveformEditor::findPoint (const juce::Component* component) const
{
    for (int c = 0; c < numColumnsTotal; ++c)
    {
        const auto& pts = getColumn (c).points;
        for (size_t i = 0; i < pts.size(); ++i)
            if (pts[i].holds (component))
            {
                PointLocation where;
                where.column = c;
                where.index = (int) i;
                where.kind = component == pts[i].point.get()      ? PointLocation::point
                             : component == pts[i].inHandle.get() ? PointLocation::inHandle
                                                                  : PointLocation::outHandle;
                return where;
            }
    }

    return {};
}

//==============================================================================
void WaveformEditor::mouseDown (const juce::MouseEvent& e)
{
    mousePressed = true;
    gestureAbandoned = false;
    updateImageBuffering();

    const bool onBackground = e.eventComponent == this;
    pressedSegment = onBackground ? getSegmentAt ((float) e.x) : -1;

    for (auto& c : columns)
        for (auto& record : c->points)
            if (! record.point->isSelected())
                record.setHandlesVisible (false);

    const auto where = findPoint (e.eventComponent);
    if (where.kind == PointLocation::point)
    {
        deselectAllPoints();
        auto& record = column (where.column).points[(size_t) where.index];
        record.point->setSelected (true);
        record.setHandlesVisible (true);
    }

    repaint();
}

void WaveformEditor::mouseDrag (const juce::MouseEvent& e)
{
    if (gestureAbandoned)
        return;

    if (e.eventComponent == this)
        dragSegmentBackground (e);
    else
    {
        const auto where = findPoint (e.eventComponent);
        if (where.kind == PointLocation::point)
            dragPoint (where);
    }

    repaint();
}

void WaveformEditor::dragSegmentBackground (const juce::MouseEvent& e)
{
    if (pressedSegment < 0 || getSegmentAt ((float) e.x) != pressedSegment)
        return;

    // Halves round to even, as the framework's distances do.
    const int dy = (int) std::nearbyint (e.position.y - e.mouseDownPosition.y);

    for (auto& record : column (pressedSegment).points)
        record.point->moveTo (record.point->getX(), record.point->getY() + dy - lastDragDy);

    lastDragDy = dy;
}

void WaveformEditor::dragPoint (const PointLocation& where)
{
    const int index = reorder (where.column, where.index);
    snapPoint (*column (where.column).points[(size_t) index].point);
}

int WaveformEditor::reorder (int c, int index)
{
    auto& pts = column (c).points;
    const int last = (int) pts.size() - 1;
    if (index <= 0 || index >= last)
        return index;

    const auto x = [&pts] (int i) { return pts[(size_t) i].point->getX(); };

    while (index > 1 && x (index) < x (index - 1))
    {
        std::swap (pts[(size_t) index], pts[(size_t) index - 1]);
        --index;
        reorderedColumn = c;
    }

    while (index < last - 1 && x (index) > x (index + 1))
    {
        std::swap (pts[(size_t) index], pts[(size_t) index + 1]);
        ++index;
        reorderedColumn = c;
    }

    return index;
}

int WaveformEditor::findVerticalSnap (int centreX) const
{
    if (! snapToVerticalLines || verticalLines == nullptr)
        return -1;

    for (auto line : *verticalLines)
        if (std::abs (centreX - (int) line) < snapDistance)
            return (int) line;

    return -1;
}

void WaveformEditor::snapPoint (CurveHandlePoint& p)
{
    const int lineX = findVerticalSnap (margin + p.getX());
    if (lineX >= 0)
        p.moveTo (lineX - margin, p.getY());

    if (snapToHorizontalLines && horizontalLines != nullptr)
        for (auto line : *horizontalLines)
            if (std::abs (margin + p.getY() - (int) line) < snapDistance)
            {
                p.moveTo (p.getX(), (int) line - margin);
                break;
            }
}

//==============================================================================
void WaveformEditor::mouseUp (const juce::MouseEvent& e)
{
    mousePressed = false;
    updateImageBuffering();
    lastDragDy = 0;

    if (std::exchange (gestureAbandoned, false))
        return;

    if (e.eventComponent == this)
        releaseBackground (e);
    else
    {
        const auto where = findPoint (e.eventComponent);
        if (where.kind == PointLocation::point)
            releasePoint (where, e);
        else if (where.kind != PointLocation::none)
            releaseHandle (where);
    }

    repaint();
}

void WaveformEditor::releasePoint (const PointLocation& where, const juce::MouseEvent& e)
{
    const int c = where.column, g = where.index;
    const bool doubleClick = e.getNumberOfClicks() >= 2;
    const bool moved = e.getDistanceFromDragStart() > 0;
    // From here on the event's component may be deleted.

    if (doubleClick)
    {
        const int last = pointCount (c) - 1;
        if (g == 0)
            mergeSegment (c);
        else if (g == last)
            mergeSegment (getNextSegmentStart (c));
        else
        {
            column (c).points.erase (column (c).points.begin() + g);
            writePointsToCurve (c, g - 1, g + 1, true);
        }
    }

    if (reorderedColumn >= 0)
    {
        const int reordered = reorderedColumn;
        reorderedColumn = -1;
        writePointsToCurve (reordered, 0, pointCount (reordered) - 1, true);
    }
    else if (! doubleClick && moved)
        writePointsToCurve (c, g - 1, g + 1, true);
}

void WaveformEditor::releaseHandle (const PointLocation& where)
{
    const int g = where.index;
    if (where.kind == PointLocation::inHandle)
        writePointsToCurve (where.column, g - 1, g, true);
    else
        writePointsToCurve (where.column, g, g + 1, true);
}

void WaveformEditor::releaseBackground (const juce::MouseEvent& e)
{
    const int clicks = e.getNumberOfClicks();

    if (clicks >= 2)
        doubleClickBackground (e.x, e.y);
    else if (e.getDistanceFromDragStart() > 0 && pressedSegment >= 0)
    {
        auto& pts = column (pressedSegment).points;
        for (auto& record : pts)
            record.point->commitHandleOffsets();
        writePointsToCurve (pressedSegment, 0, (int) pts.size() - 1, true);
    }
    else
        deselectAllPoints();
}

void WaveformEditor::doubleClickBackground (int x, int y)
{
    const float w = (float) (unitsPerColumn * zoomX);
    const float b = std::fmod ((float) (x - margin), w);
    const int col = getColumnAt ((float) x);

    if (b <= boundaryTolerance || b + boundaryTolerance >= w)
    {
        if (col == -1)
            return;

        const int boundary = b + boundaryTolerance >= w ? col + 1 : col;
        if (boundary > 0 && boundary < numActiveColumns)
        {
            if (column (boundary).span == 0)
                splitSegmentAt (boundary);
            else
                mergeSegment (boundary);
        }
        return;
    }

    insertAt (getSegmentAt ((float) x), x, y);
}

void WaveformEditor::insertAt (int seg, int x, int y)
{
    if (seg < 0 || pointCount (seg) >= maxPointsPerSegment || ! hasRoomFor (1))
        return;

    auto& pts = column (seg).points;
    int k = 0;
    while (k < (int) pts.size() && pts[(size_t) k].point->getX() <= x - margin)
        ++k;
    if (k == (int) pts.size())
        return;

    insertPointWithFlatHandles (seg, k, (float) (x - margin), (float) (y - margin));

    for (auto& record : pts)
    {
        record.point->setSelected (false);
        record.setHandlesVisible (false);
    }
    auto& inserted = *pts[(size_t) k].point;
    inserted.setSelected (true);
    pts[(size_t) k].setHandlesVisible (true);

    int index = k;
    const int lineX = findVerticalSnap (margin + inserted.getX());
    if (lineX >= 0)
    {
        inserted.moveToKeepingHandles (lineX - margin, inserted.getY());
        const int keptColumn = reorderedColumn;
        index = reorder (seg, k);
        reorderedColumn = keptColumn;
    }

    if (index == k)
        writePointsToCurve (seg, k - 1, k + 1, true);
    else
        writePointsToCurve (seg, 0, (int) pts.size() - 1, true);
}
