#include "lane/DrawPanel_Steps.h"

#include "widgets/ZoomLevel.h"

#include <cmath>

namespace
{
constexpr std::uint32_t fillTop = 0xcb5bb8dc;
constexpr std::uint32_t fillBottom = 0x005bb8dc;
// The pointer's hot spot sits a few pixels left of and above where a value lands.
constexpr int pointerOffset = 3;
} // namespace

DrawPanel_Steps::DrawPanel_Steps()
{
    grid.setGeometry (maxSteps, stepWidth, drawHeight);
    addAndMakeVisible (grid);

    // Events that start on the grid or the indicator reach the view through
    // them. The view does not listen to itself as well: it would then get
    // each of its own events twice, and a strip click would toggle twice.
    grid.addMouseListener (this, true);
    indicator.addMouseListener (this, true);

    for (int i = 0; i < maxSteps; ++i)
        points.push_back ({ (double) (i * stepWidth), 0.5 });
    stepEnabled.assign (maxSteps, true);

    setSize (8192, 154);
    grid.setStepFlags (&stepEnabled);

    // The bar is as wide as the grid and two pixels high from the start, so
    // it never covers the strip.
    indicator.setStepWidth (stepWidth);
    indicator.setBounds (8, 135, grid.getWidth(), 2);
    indicator.setOpaque (false);
    addAndMakeVisible (indicator);

    gridLines = grid.getHorizontalLinePositions();
}

DrawPanel_Steps::~DrawPanel_Steps() = default;

void DrawPanel_Steps::addListener (ComponentParamChangedListener* listener)
{
    listeners.addListener (listener);
}

int DrawPanel_Steps::recordCount() const
{
    return stepRecords == nullptr ? 0 : juce::jmin (maxSteps, (int) stepRecords->size());
}

void DrawPanel_Steps::setStepData (StepRecords* records)
{
    grid.setStepFlags (nullptr);
    stepRecords = records;

    for (int i = 0; i < recordCount(); ++i)
        stepEnabled[(size_t) i] = (*stepRecords)[(size_t) i].enabled.load();

    grid.setStepFlags (&stepEnabled);
    grid.repaint();
}

void DrawPanel_Steps::loadStepValues()
{
    for (int i = 0; i < recordCount(); ++i)
    {
        const auto& record = (*stepRecords)[(size_t) i];
        points[(size_t) i].y = 1.0 - record.value.load();
        stepEnabled[(size_t) i] = record.enabled.load();
    }

    // The grid covers the view, so the view repaints with it.
    grid.repaint();
}

void DrawPanel_Steps::updateSize()
{
    setSize (2 * margin + (int) cellWidth() * numSteps, (int) areaHeight() + stripHeight + 2 * margin);
}

void DrawPanel_Steps::setNumSteps (int n)
{
    // A damaged sequence preset can bring any number.
    numSteps = juce::jlimit (1, maxSteps, n);
    grid.setGeometry (numSteps, stepWidth, drawHeight);
    indicator.setSize (grid.getWidth(), 2);
    indicator.setStepWidth (stepWidth);
    updateSize();
}

void DrawPanel_Steps::setHZoom (int level)
{
    ZoomLevel::stepTo (level, hZoomLevel, zoomX);
    updateSize();
    grid.setHZoom (level);
    indicator.setZoomLevel (level);
    indicator.setSize (grid.getWidth(), 2);
}

void DrawPanel_Steps::setVZoom (int level)
{
    ZoomLevel::stepTo (level, vZoomLevel, zoomY);
    updateSize();
    grid.setVZoom (level);
}

void DrawPanel_Steps::setDrawMode (int mode)
{
    drawMode = mode;
    repaint();
}

void DrawPanel_Steps::setSnapGridH (bool shouldSnap)
{
    snapToGrid = shouldSnap;
}

void DrawPanel_Steps::setCurrentStep (int step)
{
    indicator.setCurrentStep (step);
}

void DrawPanel_Steps::resized() {}

void DrawPanel_Steps::mouseExit (const juce::MouseEvent&) {}

//==============================================================================
bool DrawPanel_Steps::isInStrip (int y) const
{
    return y > areaHeight() + margin;
}

int DrawPanel_Steps::stepAt (int x, bool slopes) const
{
    // In SLOPES a step's point sits on the left edge of its cell, so the
    // nearest point wins; otherwise the cell under the pointer.
    const double w = cellWidth();
    const double offset = slopes ? w / 2.0 : 0.0;
    const double step = std::floor ((x - margin - pointerOffset + offset) / w);
    return step >= 0.0 && step < numSteps ? (int) step : -1;
}

double DrawPanel_Steps::relativeHeightAt (int y) const
{
    const double h = areaHeight();

    if (y < margin - pointerOffset)
        return 0.0;
    if (y > h + margin - pointerOffset)
        return 1.0;

    if (snapToGrid && gridLines != nullptr)
    {
        // The capture window is measured from y + margin / 2.
        for (const float line : *gridLines)
        {
            const int l = (int) line;
            if (std::abs (margin / 2 + y - l) < snapDistance)
                return (l - margin) / h;
        }
    }

    return (y - margin + pointerOffset) / h;
}

void DrawPanel_Steps::mouseDown (const juce::MouseEvent& event)
{
    const auto e = event.getEventRelativeTo (this);

    // The strip always picks the cell under the pointer, whatever the mode.
    if (isInStrip (e.y))
        pressedStripStep = stepAt (e.x, false);
}

void DrawPanel_Steps::mouseDrag (const juce::MouseEvent& event)
{
    if (pressedStripStep >= 0)
        return;

    const auto e = event.getEventRelativeTo (this);
    const int step = stepAt (e.x, drawMode == drawSlopes);
    if (step < 0)
        return;

    const double y = relativeHeightAt (e.y);
    points[(size_t) step].y = y;
    repaint();

    if (step < recordCount())
        (*stepRecords)[(size_t) step].value.exchange (1.0 - y);
}

void DrawPanel_Steps::mouseUp (const juce::MouseEvent& event)
{
    const auto e = event.getEventRelativeTo (this);
    const int step = pressedStripStep;
    pressedStripStep = -1;

    // The step that was pressed toggles, wherever in the strip the button
    // is let go.
    if (step < 0 || ! isInStrip (e.y) || step >= recordCount())
        return;

    auto& enabled = (*stepRecords)[(size_t) step].enabled;
    const bool now = ! enabled.load (std::memory_order_relaxed); // only this thread writes it
    enabled.exchange (now);
    stepEnabled[(size_t) step] = now;
    grid.repaint();
}

//==============================================================================
void DrawPanel_Steps::paint (juce::Graphics& g)
{
    // The fill fades out over the unzoomed drawing height, from the view's top edge.
    const juce::ColourGradient fill (juce::Colour (fillTop), 0.0f, 0.0f, juce::Colour (fillBottom), 0.0f,
                                     (float) drawHeight, false);

    if (drawMode == drawSlopes)
        paintSlopes (g, fill);
    else
        paintSteps (g, fill);
}

void DrawPanel_Steps::paintSlopes (juce::Graphics& g, const juce::ColourGradient& fill) const
{
    const double h = areaHeight();
    const auto bottom = (float) (h + margin);

    for (int i = 0; i < numSteps; ++i)
    {
        const auto& point = points[(size_t) i];
        const auto x = (float) (point.x * zoomX + margin);
        const auto y = (float) (h * point.y + margin);

        // The last step slopes to the right edge of its cell, at step 0's height.
        const bool last = i == numSteps - 1;
        const auto& next = points[(size_t) (last ? 0 : i + 1)];
        const auto nextX = last ? (float) (numSteps * stepWidth * zoomX + margin) : (float) (next.x * zoomX + margin);
        const auto nextY = (float) ((int) (h * next.y) + margin);

        g.setColour (juce::Colours::white);
        g.fillEllipse (x - 3.0f, y - 3.0f, 6.0f, 6.0f);
        g.drawLine (x, y, nextX, nextY, 1.0f);

        juce::Path area;
        area.startNewSubPath (x, bottom);
        area.lineTo (x, y);
        area.lineTo (nextX, nextY);
        area.lineTo (nextX, bottom);
        area.closeSubPath();
        g.setGradientFill (fill);
        g.fillPath (area);
    }
}

void DrawPanel_Steps::paintSteps (juce::Graphics& g, const juce::ColourGradient& fill) const
{
    const double h = areaHeight();
    const double w = cellWidth();

    for (int i = 0; i < numSteps; ++i)
    {
        const auto& point = points[(size_t) i];
        const int top = (int) (h * point.y + margin);

        g.setColour (juce::Colours::white);
        if (w > 0.0)
            g.fillRect ((float) (point.x * zoomX) + (float) margin, (float) top, (float) w, 1.0f);

        g.setGradientFill (fill);
        g.fillRect ((int) (point.x * zoomX) + margin, top, (int) w, (int) (h * (1.0 - point.y)));
    }
}
