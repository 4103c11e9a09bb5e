#pragma once

#include "ComponentParamSender.h"
#include "curve/SegmentColumn.h"
#include "curve/SegmentShape.h"

#include "BezierCurveWavetable.h"

#include <array>
#include <memory>
#include <vector>

/** The curve of one lane on a row of 128 step columns, one per step, and the
    place where the user edits it. A segment is a run of columns; its points
    live in its first column as point and handle components (children of the
    editor, which listens to their mouse events).

    Positions: the drawing area starts at (margin, margin); a column is
    int(64 zoomX) pixels wide and the area int(128 zoomY) high. A component's
    top-left equals its centre's position in the drawing area. Every component
    also keeps its exact position in curve units (0..8192 x 0..128): pixels are
    derived from it at every zoom, and it is recomputed from the pixels only
    for a component the user has moved, so zooming and editing elsewhere never
    quantise the stored curve.

    The curve is written (and the touched pieces rendered) only at edits,
    never by showing it: laying it out, changing the segment count or zooming
    leaves the stored curve as it is. It keeps the segments of the inactive
    columns (those beyond the segment count) that it holds, so that they come
    back after a save and a reload as they do within one window. The lane
    keeps playing the old table during a drag.

    Message thread only. The curve's points are read and written under its
    points lock (a host may save or load the state on another thread), and a
    write-back laid out before a load replaced the curve writes nothing. */
class WaveformEditor : public juce::Component
{
public:
    static constexpr int numColumnsTotal = 128;
    static constexpr int unitsPerColumn = 64;
    static constexpr int unitsHigh = 128;

    explicit WaveformEditor (CoreAudio::BezierCurveWavetable* curve);
    ~WaveformEditor() override;

    void mouseEnter (const juce::MouseEvent&) override {}
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override {}

    void addListener (ComponentParamChangedListener* listener) { sender.addListener (listener); }

    //==============================================================================
    // Structure. Column arguments are 0..127; others are refused.

    /** Rebuilds columns, spans and components from the curve; the segment
        count becomes the curve's. Writes nothing back, unless the curve is
        damaged: it is then mended and rendered first (see LaneCurveSegments). */
    void layoutFromCurve();

    /** Writes the points of every column the curve keeps, the active ones and
        column c included, and, if render is set, renders the pieces from point
        `first` to point `last` of column c (the whole segment when its points
        are out of x order, whose pieces overlap). Returns false, writing
        nothing, when the curve was replaced since the layout or would hold
        more than its capacity; the editor then lays itself out again from the
        curve on a later turn of the message loop. */
    bool writePointsToCurve (int c, int first, int last, bool render);

    /** The stored curve with the segment count shown here: what a sequence
        preset saved from this view holds. */
    std::unique_ptr<ModuleParams::BezierCurveParameter> copyCurveAsShown() const;

    void setNumSegments (int n);
    int getNumSegments() const noexcept { return numActiveColumns; }
    std::vector<int> getSegmentSpans() const;

    int getColumnAt (float x) const;
    int getSegmentAt (float x) const;
    int getNextSegmentStart (int column) const;
    void mergeSegment (int column);
    void splitSegmentAt (int column);
    void updateSegmentEnds (int column, bool writeBack);

    /** Positions in drawing-area pixels; the point and its handles are kept
        inside the segment. Refused when the points of all 128 columns would
        no longer fit into the curve. */
    void insertPoint (int column, int index, int x, int y, int inX, int inY, int outX, int outY);
    void insertPointWithFlatHandles (int column, int index, float x, float y);
    void resetSegmentToDefault (int column);
    void initColumn (int column);
    void deselectAllPoints();

    SegmentShape getSegmentShape (int column);
    /** The shape is normalised first; one that cannot form a segment changes nothing. */
    void setSegmentShape (int column, SegmentShape shape);

    void scaleHorizontally (double factor);
    void scaleVertically (double factor);
    /** Steps the zoom one level at a time (factor 0.5 or 2) to the level. */
    void setHZoomLevel (int level);
    void setVZoomLevel (int level);
    int getHZoomLevel() const noexcept { return hZoomLevel; }
    int getVZoomLevel() const noexcept { return vZoomLevel; }

    int getMargin() const noexcept { return margin; }
    void setVerticalGridLines (const std::vector<float>* lines) noexcept { verticalLines = lines; }
    void setHorizontalGridLines (const std::vector<float>* lines) noexcept { horizontalLines = lines; }
    void setSnapGridV (bool on) noexcept { snapToVerticalLines = on; }
    void setSnapGridH (bool on) noexcept { snapToHorizontalLines = on; }
    void setLineThickness (float thickness);
    void setFillEnabled();

    //==============================================================================
    // Read access for owners and tests.
    const SegmentColumn& getColumn (int column) const { return *columns[(size_t) column]; }
    int getNumPointsInActiveColumns() const;
    int getNumPointsInAllColumns() const;
    /** Columns whose segments the stored curve holds: at least the segment count. */
    int getNumStoredColumns() const noexcept { return storedColumns; }
    int getPressedSegment() const noexcept { return pressedSegment; }
    /** True from a layout rebuilt while the mouse was pressed (a state load)
        until the next press: the rest of that gesture edits nothing. */
    bool isGestureAbandoned() const noexcept { return gestureAbandoned; }
    double getZoomX() const noexcept { return zoomX; }
    double getZoomY() const noexcept { return zoomY; }

private:
    struct PointLocation
    {
        int column = -1, index = -1;
        enum Kind
        {
            none,
            point,
            inHandle,
            outHandle
        } kind = none;
    };

    static bool isColumn (int c) noexcept { return c >= 0 && c < numColumnsTotal; }
    SegmentColumn& column (int c) { return *columns[(size_t) c]; }
    int pointCount (int c) const { return isColumn (c) ? (int) columns[(size_t) c]->points.size() : 0; }
    int columnPixelWidth() const noexcept { return (int) (unitsPerColumn * zoomX); }
    int drawPixelHeight() const noexcept { return (int) (unitsHigh * zoomY); }
    void setColumnGeometry (int c);
    void updateSize();
    void updateImageBuffering();

    // Coordinates.
    int toPixelX (int curveX) const noexcept { return (int) (curveX * zoomX); }
    int toPixelY (int curveY) const noexcept { return (int) (curveY * zoomY); }
    int toCurveX (int pixelX) const noexcept { return (int) (pixelX * (1.0 / zoomX)); }
    int toCurveY (int pixelY) const noexcept { return (int) (pixelY * (1.0 / zoomY)); }
    juce::Point<int> toPixels (juce::Point<int> curvePosition) const noexcept;
    juce::Point<int> toCurve (juce::Point<int> pixels) const noexcept;
    void syncCurvePosition (juce::Component& component, juce::Point<int>& curvePosition) const;
    void syncCurvePositions (SegmentColumn& c) const;
    /** Multiplies one zoom by the factor and lays every column out again,
        each point kept where it lies on the curve. */
    void rescale (double& zoom, double factor);
    void placeFromCurvePositions (SegmentColumn& c);
    ModuleParams::CurvePoint curvePointOf (const CurvePointHandles& record, int segment) const;

    // Structure helpers.
    CurvePointHandles& insertRecord (int c, int index);
    void insertCurvePoint (int c, int index, const ModuleParams::CurvePoint& p);
    void fillDefaultSegment (int c);
    bool hasRoomFor (int extraPoints) const;
    void setAreas (int c);
    void pinToEdge (CurveHandlePoint& endPoint, int edgeX);
    void showColumnPoints (int c, bool visible);
    void sendLayoutChanged();
    // Write-back (WaveformEditor.cpp). The pieces to render run from point
    // firstPoint of firstColumn to point lastPoint of lastColumn.
    struct RenderRange
    {
        int firstColumn, firstPoint, lastColumn, lastPoint;
    };
    bool writeBack (RenderRange range, bool render);
    int segmentStartOf (int c) const;
    int columnsToWrite (int c) const;
    bool isInXOrder (int c) const;
    ModuleParams::CurvePoint storedPointOf (const CurvePointHandles& record, int segment, bool isFirst,
                                            bool isLast) const;
    void relayoutLater();
    void relayoutKeepingSegmentCount();

    // Mouse (WaveformEditorMouse.cpp).
    PointLocation findPoint (const juce::Component* component) const;
    void dragSegmentBackground (const juce::MouseEvent&);
    void dragPoint (const PointLocation&);
    int reorder (int c, int index);
    void snapPoint (CurveHandlePoint& p);
    void releasePoint (const PointLocation&, const juce::MouseEvent&);
    void releaseHandle (const PointLocation&);
    void releaseBackground (const juce::MouseEvent&);
    void doubleClickBackground (int x, int y);
    void insertAt (int seg, int x, int y);
    void abandonGesture();
    int findVerticalSnap (int centreX) const;

    ComponentParamSender sender { *this };
    const std::vector<float>* verticalLines = nullptr;
    const std::vector<float>* horizontalLines = nullptr;
    float boundaryTolerance = 8.0f;
    int reorderedColumn = -1;
    int lastDragDy = 0;
    int pressedSegment = 0;
    int numActiveColumns = 8;
    int numColumns = numColumnsTotal;
    int columnWidth = unitsPerColumn;
    int drawHeight = unitsHigh;
    bool snapToHorizontalLines = false;
    bool snapToVerticalLines = false;
    int snapDistance = 8;
    int margin = 8;
    int handleHalfSize = 8;
    std::array<std::unique_ptr<SegmentColumn>, numColumnsTotal> columns;
    CoreAudio::BezierCurveWavetable* curve;
    int maxPointsPerSegment = SegmentShapeRules::maxRecords;
    double zoomX = 1.0, zoomY = 1.0;
    int hZoomLevel = 0, vZoomLevel = 0;
    bool strokeEnabled = true;
    juce::Colour strokeColour { 0xffffffff };
    float strokeThickness = 1.0f;
    bool fillEnabled = false;

    // Columns whose segments the stored curve holds, and the curve's
    // replacement count when it was laid out here.
    int storedColumns = 0;
    int laidOutReplacement = -1;
    std::vector<ModuleParams::CurvePoint> writeBuffer; // reused by every write-back
    bool mousePressed = false;
    // Set when the layout was rebuilt while the mouse was pressed: the rest of
    // that gesture was begun on a curve that is no longer shown, and does nothing.
    bool gestureAbandoned = false;
    bool relayoutPending = false;

    JUCE_DECLARE_NON_COPYABLE (WaveformEditor)
};
