/*
 * Turns the positions of a lane's point components into stored curve points and back, and scales
 * and paints the view. An edit first synchronises moved components into curve units, then gathers
 * every kept column in a buffer and copies it into the curve under the points lock. If the curve
 * was replaced or has too little room, nothing is written and a deferred relayout rebuilds the
 * view from the curve. Zooming must synchronise before it changes the factor, since a pixel
 * position has meaning only at the zoom it was made at.
 */
#include "curve/WaveformEditor.h"

#include "ComponentMessages.h"
#include "widgets/WidthLimitedImageCache.h"
#include "widgets/ZoomLevel.h"

#include <algorithm>

namespace
{
const juce::Colour accent (0xff4dc1eb);
// One colour at two opacities: the fill fades from about 80 percent to fully transparent.
const juce::Colour fillTop (0xcb5bb8dc);
const juce::Colour fillBottom (0x005bb8dc);
} // namespace

WaveformEditor::WaveformEditor (CoreAudio::BezierCurveWavetable* laneCurve) : curve (laneCurve)
{
    // Reserved once, so write-backs of up to this many points do not allocate.
    writeBuffer.reserve ((size_t) ModuleParams::BezierCurveParameter::laneCurveCapacity);
    setBounds (0, 0, 2 * margin + unitsPerColumn * numColumnsTotal, 2 * margin + unitsHigh);

    for (int i = 0; i < numColumnsTotal; ++i)
    {
        columns[(size_t) i] = std::make_unique<SegmentColumn>();
        initColumn (i);
    }

    // Needs all 128 columns in place, since it rebuilds them from the curve.
    layoutFromCurve();
    updateImageBuffering();
}

WaveformEditor::~WaveformEditor()
{
    // The components point at their columns' rectangles: delete them first.
    for (auto& c : columns)
        c->points.clear();
}

//==============================================================================
juce::Point<int> WaveformEditor::toPixels (juce::Point<int> p) const noexcept
{
    return { toPixelX (p.x), toPixelY (p.y) };
}

juce::Point<int> WaveformEditor::toCurve (juce::Point<int> p) const noexcept
{
    return { toCurveX (p.x), toCurveY (p.y) };
}

// Conversion to pixels truncates, so converting back would lose precision. At zoomX 0.5 a curve x
// of 33 sits at pixel 16, which reads back as 32; comparing in pixels first keeps the 33.
void WaveformEditor::syncCurvePosition (juce::Component& component, juce::Point<int>& curvePosition) const
{
    // A component where its curve position puts it has not been moved: its
    // exact position stays. Only a moved one takes the position of its pixels.
    if (component.getPosition() != toPixels (curvePosition))
        curvePosition = toCurve (component.getPosition());
}

void WaveformEditor::syncCurvePositions (SegmentColumn& c) const
{
    for (auto& record : c.points)
    {
        syncCurvePosition (*record.point, record.point->curvePosition);
        for (auto* handle : { record.inHandle.get(), record.outHandle.get() })
            if (handle != nullptr)
                syncCurvePosition (*handle, handle->curvePosition);
    }
}

// Sets components from their curve positions at the current zoom. The column's rectangles must
// already be laid out, as they are the areas the components are kept in, and each point is placed
// before its handles because they are anchored at its final position.
void WaveformEditor::placeFromCurvePositions (SegmentColumn& c)
{
    for (auto& record : c.points)
    {
        auto& p = *record.point;
        p.setTopLeftPosition (toPixels (p.curvePosition));
        p.constrainToArea();

        for (auto* handle : { record.inHandle.get(), record.outHandle.get() })
            if (handle != nullptr)
            {
                handle->setTopLeftPosition (toPixels (handle->curvePosition));
                handle->constrainToArea();
                handle->anchorAt (p.getPosition());
            }
    }
}

// Reads the curve positions only, so moved components must be synchronised first. A missing handle
// leaves CurvePoint's own default values in place.
ModuleParams::CurvePoint WaveformEditor::curvePointOf (const CurvePointHandles& record, int segment) const
{
    ModuleParams::CurvePoint p;
    p.x = record.point->curvePosition.x;
    p.y = record.point->curvePosition.y;

    if (record.inHandle != nullptr)
    {
        p.inHandleX = record.inHandle->curvePosition.x;
        p.inHandleY = record.inHandle->curvePosition.y;
    }

    if (record.outHandle != nullptr)
    {
        p.outHandleX = record.outHandle->curvePosition.x;
        p.outHandleY = record.outHandle->curvePosition.y;
    }

    p.valid = true;
    p.segment = segment;
    return p;
}

//==============================================================================
bool WaveformEditor::writePointsToCurve (int c, int first, int last, bool render)
{
    // A range may reach past the segment's ends: -1 to 5 in a segment of five points becomes 0 to
    // 4.
    first = std::max (first, 0);
    last = std::min (last, pointCount (c) - 1);

    // Pieces of a segment whose points are out of x order overlap: only the
    // whole segment renders as the stored curve does.
    if (isColumn (c))
    {
        // The order check compares curve positions, which lag behind a dragged component until
        // this call.
        syncCurvePositions (column (c));
        if (! isInXOrder (c))
        {
            first = 0;
            last = pointCount (c) - 1;
        }
    }

    return writeBack ({ c, first, c, last }, render);
}

// Rewrites the whole point list on each call, even when only one piece is rendered, because points
// lie in the curve one column after another and an insertion shifts all that follow. Gathering
// happens before the lock is taken, so the lock covers just the checks, the copy and the
// rendering.
bool WaveformEditor::writeBack (RenderRange range, bool render)
{
    if (curve == nullptr)
        return false;

    const int columnsWritten = columnsToWrite (std::max (range.firstColumn, range.lastColumn));
    int firstIndex = 0, lastIndex = 0, firstNewIndex = -1;
    writeBuffer.clear();

    for (int i = 0; i < columnsWritten; ++i)
    {
        auto& col = column (i);
        syncCurvePositions (col);
        const int count = (int) col.points.size();
        if (i == storedColumns)
            firstNewIndex = (int) writeBuffer.size();

        for (int j = 0; j < count; ++j)
        {
            // The flat index of the point about to be added. With three points in column 0 and two
            // in column 1, point 1 of column 1 has index 4.
            const int k = (int) writeBuffer.size();
            if (i == range.firstColumn && j == range.firstPoint)
                firstIndex = k;
            if (i == range.lastColumn && j == range.lastPoint)
                lastIndex = k;
            writeBuffer.push_back (storedPointOf (col.points[(size_t) j], i, j == 0, j == count - 1));
        }
    }

    // Checked before the curve is touched, so an edit that does not fit leaves it whole; the
    // relayout then drops the edit from the view too.
    if ((int) writeBuffer.size() > curve->capacity)
    {
        relayoutLater();
        return false;
    }

    // Under the curve's lock a host thread neither saves a half-written curve
    // nor loads one in between; the rendering belongs to the same step, so a
    // load never gets pieces of the curve it replaced. The audio thread never
    // waits here: it reads only the table.
    const juce::ScopedLock whileNoOneElseWrites (curve->getPointsLock());

    // Compared with the lock already held; otherwise a load could slip in between the check and
    // the copy.
    if (curve->getReplacementCount() != laidOutReplacement)
    {
        relayoutLater(); // a load replaced the curve since the layout: it wins
        return false;
    }

    // The segment count stays as stored: the lane's step count is a parameter
    // of its own, and an edit writes only what it changes.
    std::copy (writeBuffer.begin(), writeBuffer.end(), curve->points.get());
    // Points and count are stored before rendering, since the indices passed below refer to the
    // new list.
    curve->numPoints = (int) writeBuffer.size();

    if (render)
        curve->renderSegments (firstIndex, lastIndex);
    // Columns the curve takes in for the first time: its table there may hold
    // anything an earlier curve left.
    if (firstNewIndex >= 0)
        curve->renderSegments (firstNewIndex, curve->numPoints - 1);

    // Never shrinks here, so segments stay in the curve after the segment count is lowered.
    storedColumns = std::max (storedColumns, columnsWritten);
    return true;
}

// Walks left over the span-0 columns of a merged segment: with a span of 3 at column 4, columns 4,
// 5 and 6 all give 4.
int WaveformEditor::segmentStartOf (int c) const
{
    c = juce::jlimit (0, numColumnsTotal - 1, c);
    while (c > 0 && getColumn (c).span == 0)
        --c;
    return c;
}

int WaveformEditor::columnsToWrite (int c) const
{
    // Whole segments, as far as the stored ones, the active ones and column c reach.
    const int last = std::min (numColumnsTotal, std::max ({ storedColumns, numActiveColumns, c + 1 })) - 1;
    // The last column may lie inside a merged segment, which must be written whole. With 8 columns
    // stored and active, c = 9 and a span of 4 at column 8, last is 9, start is 8 and the result
    // is 12.
    const int start = segmentStartOf (last);
    return std::min (numColumnsTotal, start + std::max (1, getColumn (start).span));
}

// Points with equal x count as ordered. The column index must be valid, which writePointsToCurve
// checks beforehand.
bool WaveformEditor::isInXOrder (int c) const
{
    const auto& pts = getColumn (c).points;
    return std::is_sorted (pts.begin(), pts.end(),
                           [] (const auto& a, const auto& b)
                           { return a.point->curvePosition.x < b.point->curvePosition.x; });
}

ModuleParams::CurvePoint WaveformEditor::storedPointOf (const CurvePointHandles& record, int segment, bool isFirst,
                                                        bool isLast) const
{
    // The outer handles at a segment's ends come from the values kept in the record and replace
    // what curvePointOf found. A lone point is both first and last, so both of its handles are
    // replaced.
    auto p = curvePointOf (record, segment);
    if (isFirst)
    {
        p.inHandleX = record.outerInHandle.x;
        p.inHandleY = record.outerInHandle.y;
    }
    if (isLast)
    {
        p.outHandleX = record.outerOutHandle.x;
        p.outHandleY = record.outerOutHandle.y;
    }
    return p;
}

std::unique_ptr<ModuleParams::BezierCurveParameter> WaveformEditor::copyCurveAsShown() const
{
    auto copy = std::make_unique<ModuleParams::BezierCurveParameter>();
    if (curve != nullptr)
        curve->copyPointsInto (*copy);
    // Only the copy gets the shown count; the lane's curve keeps its own.
    copy->numSegments = numActiveColumns;
    return copy;
}

void WaveformEditor::relayoutLater()
{
    // Several failed writes in one turn lead to a single relayout. It is deferred because a write
    // can be running inside a mouse callback of a component that the relayout deletes.
    if (relayoutPending)
        return;

    relayoutPending = true;
    juce::MessageManager::callAsync (
        [editor = juce::Component::SafePointer<WaveformEditor> (this)]
        {
            if (editor != nullptr)
                editor->relayoutKeepingSegmentCount();
        });
}

void WaveformEditor::relayoutKeepingSegmentCount()
{
    // Cleared first, so that a write failing during this relayout can request another.
    relayoutPending = false;
    // layoutFromCurve takes over the curve's segment count, so the shown one is saved here and put
    // back afterwards.
    const int shown = numActiveColumns;
    layoutFromCurve();
    setNumSegments (shown);
    sendLayoutChanged();
}

//==============================================================================
void WaveformEditor::setColumnGeometry (int c)
{
    auto& col = column (c);
    // A segment's first column covers all its columns, while inner ones keep a single width. At
    // zoomX 0.5, a span of 3 at column 4 starts at x = 8 + 4 * 32 = 136 and is 96 wide.
    const int width = col.span >= 1 ? (int) (unitsPerColumn * zoomX * col.span) : columnPixelWidth();
    col.setBounds ({ margin + c * columnPixelWidth(), margin, width, drawPixelHeight() });
}

void WaveformEditor::initColumn (int c)
{
    if (! isColumn (c))
        return;

    auto& col = column (c);
    col.points.clear();
    col.span = 1;
    col.setBounds ({ margin + c * columnPixelWidth(), margin, columnPixelWidth(), drawHeight });
}

void WaveformEditor::updateSize()
{
    // Only active columns count: eight at zoom 1 give 528 by 144 pixels.
    setSize (2 * margin + columnPixelWidth() * numActiveColumns, 2 * margin + drawPixelHeight());
    updateImageBuffering();
}

// The component owns the image it is given and deletes it when it is replaced. An existing cache
// is kept, so calling this after every size change is cheap.
void WaveformEditor::updateImageBuffering()
{
    // Drawn directly while the mouse is pressed, from a cached image otherwise;
    // the cache holds no image of a view wider than its device-pixel limit.
    if (mousePressed)
        setCachedComponentImage (nullptr);
    else if (getCachedComponentImage() == nullptr)
        setCachedComponentImage (new WidthLimitedImageCache (*this));
}

void WaveformEditor::scaleHorizontally (double factor)
{
    rescale (zoomX, factor);
}

void WaveformEditor::scaleVertically (double factor)
{
    rescale (zoomY, factor);
}

void WaveformEditor::rescale (double& zoom, double factor)
{
    // Must run at the old zoom. A point dragged to pixel 40 at zoom 2 lies at 20; read after
    // doubling the zoom, it would become 10.
    for (auto& c : columns)
        syncCurvePositions (*c);

    zoom *= factor;

    // Inactive columns are scaled as well, so they fit when the segment count grows again.
    for (int i = 0; i < numColumnsTotal; ++i)
    {
        setColumnGeometry (i);
        placeFromCurvePositions (column (i));
    }

    updateSize();
}

void WaveformEditor::setHZoomLevel (int level)
{
    // At most one of the two loops runs. Halving and doubling are exact in floating point, so
    // going out and back restores the same zoom. Calling scaleHorizontally directly changes the
    // zoom but not this level.
    level = juce::jlimit (ZoomLevel::lowest, ZoomLevel::highest, level);
    for (; hZoomLevel > level; --hZoomLevel)
        scaleHorizontally (0.5);
    for (; hZoomLevel < level; ++hZoomLevel)
        scaleHorizontally (2.0);
}

void WaveformEditor::setVZoomLevel (int level)
{
    level = juce::jlimit (ZoomLevel::lowest, ZoomLevel::highest, level);
    for (; vZoomLevel > level; --vZoomLevel)
        scaleVertically (0.5);
    for (; vZoomLevel < level; ++vZoomLevel)
        scaleVertically (2.0);
}

void WaveformEditor::setLineThickness (float thickness)
{
    strokeThickness = thickness;
    repaint();
}

void WaveformEditor::setFillEnabled()
{
    fillEnabled = true;
    repaint();
}

//==============================================================================
void WaveformEditor::paint (juce::Graphics& g)
{
    // A component's top-left is its position in the drawing area, which starts 8 pixels in, and
    // half the component is also 8. Adding that half therefore gives editor pixels: position 64 is
    // drawn at 72.
    const auto centre = [this] (const juce::Component& c)
    { return juce::Point<float> ((float) (c.getX() + handleHalfSize), (float) (c.getY() + handleHalfSize)); };

    // A lane can be 128 segments and 3200 points wide while a viewport shows
    // a few of them: segments outside the area being drawn are skipped.
    const auto clip = g.getClipBounds();

    for (int i = 0; i < numActiveColumns; ++i)
    {
        const auto& pts = column (i).points;
        // Columns inside a merged segment hold no points and drop out here. The bounds are widened
        // so that strokes overhanging a segment's edge are still redrawn.
        if (pts.size() < 2 || ! column (i).bounds.expanded (margin).intersects (clip))
            continue;

        juce::Path path;
        const auto start = centre (*pts.front().point);
        path.startNewSubPath (start);

        for (size_t j = 1; j < pts.size(); ++j)
        {
            const auto& q = pts[j - 1];
            const auto& p = pts[j];
            const auto qCentre = centre (*q.point), pCentre = centre (*p.point);
            // A missing handle falls back to its point's centre; with both missing the piece is a
            // straight line.
            const auto qOut = q.outHandle != nullptr ? centre (*q.outHandle) : qCentre;
            const auto pIn = p.inHandle != nullptr ? centre (*p.inHandle) : pCentre;
            // The clamps keep every piece running from left to right.
            path.cubicTo (std::min (qOut.x, pCentre.x), qOut.y, std::max (pIn.x, qCentre.x), pIn.y, pCentre.x,
                          pCentre.y);
        }

        if (strokeEnabled)
        {
            g.setColour (strokeColour);
            g.strokePath (path, juce::PathStrokeType (strokeThickness, juce::PathStrokeType::mitered,
                                                      juce::PathStrokeType::butt));
        }

        // Comes after the stroke because it extends the same path down to the bottom and closes
        // it; stroked later, those closing sides would show as lines.
        if (fillEnabled)
        {
            const auto end = centre (*pts.back().point);
            const auto bottom = (float) (margin + unitsHigh);
            path.lineTo (end.x, bottom);
            path.lineTo (start.x, bottom);
            path.closeSubPath();
            g.setGradientFill (juce::ColourGradient (fillTop, 0.0f, 0.0f, fillBottom, 0.0f, (float) unitsHigh, false));
            g.fillPath (path);
        }
    }

    // A separate pass after all curves, so that the lines from selected points to their handles
    // lie above every segment's fill.
    g.setColour (accent);
    for (int i = 0; i < numActiveColumns; ++i)
        for (const auto& record : column (i).points)
            if (record.point->isSelected())
                for (const auto* handle : { record.inHandle.get(), record.outHandle.get() })
                    if (handle != nullptr)
                        g.drawLine (juce::Line<float> (centre (*record.point), centre (*handle)), 1.0f);
}
