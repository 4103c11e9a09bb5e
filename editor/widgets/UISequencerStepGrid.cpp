/*
 * Derives line positions and the component's size from step count, step size and zoom, then paints
 * step numbers and vertical lines from them. Geometry and zoom changes all pass through
 * updateGrid(), which refills both position vectors; segment spans and step flags affect colours
 * only. No vertical line is painted before the first updateGrid().
 */
#include "widgets/UISequencerStepGrid.h"

#include "widgets/WidthLimitedImageCache.h"
#include "widgets/ZoomLevel.h"

#include "lookandfeel/Palette.h"

namespace
{
constexpr std::uint32_t quarterLineColour = 0x0dffffff;
constexpr std::uint32_t boundaryColour = 0x80ffffff;
constexpr std::uint32_t barBoundaryColour = 0xb3ffffff; // every fourth step
constexpr std::uint32_t mergedBoundaryColour = 0x26ffffff;
constexpr std::uint32_t neutralNumberColour = 0x80ffffff;
constexpr std::uint32_t offNumberColour = 0x3fffffff;
} // namespace

UISequencerStepGrid::UISequencerStepGrid()
{
    // The component takes ownership of the cache object, so it is not deleted here.
    setCachedComponentImage (new WidthLimitedImageCache (*this));
}

UISequencerStepGrid::~UISequencerStepGrid() = default;

void UISequencerStepGrid::resized() {}

int UISequencerStepGrid::cellWidth() const
{
    return (int) (stepWidth * zoomX);
}

void UISequencerStepGrid::updateGrid()
{
    verticalSpacing = (float) (stepWidth * zoomX) * 0.25f;
    verticalLines.clear();
    // The closing edge is included: 16 steps give 65 lines. At step width 64 and zoom 1 they are
    // 16 pixels apart, starting at the margin, 8.
    for (int i = 0; i <= 4 * numSteps; ++i)
        verticalLines.push_back ((float) i * verticalSpacing + (float) margin);

    horizontalSpacing = (float) (drawHeight * zoomY) * 0.25f;
    horizontalLines.clear();
    for (int j = 0; j <= 4; ++j)
        horizontalLines.push_back ((float) j * horizontalSpacing + (float) margin);

    linesReady = true;
    // With 16 steps of 64, a drawing height of 128 and zoom 1, this gives 1040 by 154.
    setSize (2 * margin + cellWidth() * numSteps, (int) (drawHeight * zoomY) + stripHeight + 2 * margin);
    // Needed because setSize does nothing when the size stays the same, as when 16 steps of 64
    // become 32 steps of 32.
    repaint();
}

void UISequencerStepGrid::setHZoom (int level)
{
    ZoomLevel::stepTo (level, hZoomLevel, zoomX);
    updateGrid();
}

void UISequencerStepGrid::setVZoom (int level)
{
    ZoomLevel::stepTo (level, vZoomLevel, zoomY);
    updateGrid();
}

void UISequencerStepGrid::setSegmentSpans (std::vector<int> spans)
{
    segmentSpans = std::move (spans);
    repaint();
}

void UISequencerStepGrid::setGeometry (int newNumSteps, int newStepWidth, int newDrawHeight)
{
    // A count of 0 becomes 1 and 200 becomes 128, so there is at least one step to draw.
    numSteps = juce::jlimit (1, maxSteps, newNumSteps);
    stepWidth = juce::jmax (0, newStepWidth);
    drawHeight = juce::jmax (0, newDrawHeight);
    updateGrid();
}

void UISequencerStepGrid::setStepFlags (const std::vector<bool>* flags)
{
    // Only the pointer is kept and it is read at each paint, so the vector must stay alive until
    // it is replaced here. Neither a new pointer nor a changed flag repaints by itself.
    stepOnFlags = flags;
}

bool UISequencerStepGrid::isInsideMergedSegment (int boundary) const
{
    // Boundary n is the left edge of step n, counted from 0. Spans of 2, 0, 1 dim boundary 1
    // alone; a boundary past the end of the spans, or any boundary with no spans, counts as
    // unmerged.
    return boundary < (int) segmentSpans.size() && segmentSpans[(size_t) boundary] == 0;
}

void UISequencerStepGrid::paint (juce::Graphics& g)
{
    paintStepNumbers (g);

    if (linesReady)
        paintVerticalLines (g);
}

void UISequencerStepGrid::paintStepNumbers (juce::Graphics& g) const
{
    g.setFont (g.getCurrentFont().withHeight (11.0f));
    // Two pixels into the strip: a height of 154 gives 138, where the drawing area ends at 136.
    const int top = getHeight() - stripHeight - margin + 2;

    for (int i = 0; i < numSteps; ++i)
    {
        // A flags vector shorter than the steps shows the rest as neutral.
        auto colour = neutralNumberColour;
        if (stepOnFlags != nullptr && i < (int) stepOnFlags->size())
            colour = (*stepOnFlags)[(size_t) i] ? Palette::accent : offNumberColour;

        g.setColour (juce::Colour (colour));
        g.drawText (juce::String (i + 1), margin + (int) (i * stepWidth * zoomX), top, cellWidth(), 10,
                    juce::Justification::centredTop, true);
    }
}

void UISequencerStepGrid::paintVerticalLines (juce::Graphics& g) const
{
    const int height = getHeight();
    const int lineHeight = height - stripHeight - 2 * margin + 1; // one pixel below the drawing area
    const int barLineHeight = height - stripHeight - margin;      // on into the strip
    const int lastLine = (int) verticalLines.size() - 1;

    for (int k = 0; k <= lastLine; ++k)
    {
        const int boundary = k / 4;
        auto colour = quarterLineColour;
        int lineLength = lineHeight;

        if (k % 4 == 0 && boundary % 4 != 0)
            colour = isInsideMergedSegment (boundary) && k != lastLine ? mergedBoundaryColour : boundaryColour;
        else if (k % 4 == 0)
        {
            colour = isInsideMergedSegment (boundary) ? mergedBoundaryColour : barBoundaryColour;
            lineLength = barLineHeight;
        }

        if (lineLength > 0)
        {
            g.setColour (juce::Colour (colour));
            g.fillRect ((int) verticalLines[(size_t) k], margin, 1, lineLength);
        }
    }
}
