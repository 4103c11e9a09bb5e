#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// The step grid of a lane's step view and curve view: thin vertical lines at
// every quarter step, brighter ones at the step boundaries and brighter still
// at every fourth, and the step numbers in a strip below the drawing area,
// coloured by the steps' on/off flags. It also holds the positions of five
// horizontal lines at quarter heights, which it does not draw: the editors
// above it snap to them. In the curve view the boundaries that lie inside a
// merged segment are dimmed.
//
// The grid is drawn once into an image and redrawn only when its content
// changes (see WidthLimitedImageCache), not while the views above it are
// dragged. Message thread only.
class UISequencerStepGrid : public juce::Component
{
public:
    UISequencerStepGrid();
    ~UISequencerStepGrid() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    // Recomputes the line positions and the size (the position stays).
    void updateGrid();

    // Zoom levels; the factors are exactly 2 to the level. Each updates the grid.
    void setHZoom (int level);
    void setVZoom (int level);

    // The span of each step's curve segment (0 inside a merged segment), or
    // none in the step view; repaints.
    void setSegmentSpans (std::vector<int> spans);

    // Steps (1..128), the step width and the drawing height at zoom 1; updates the grid.
    void setGeometry (int numSteps, int stepWidth, int drawHeight);

    // The owner's on/off flags shown in the strip, not owned; null shows every
    // number in the neutral colour.
    void setStepFlags (const std::vector<bool>* flags);

    // The line positions in the grid's own pixels. The vectors keep their
    // identity, so an owner takes the pointers once and always reads the
    // current positions.
    const std::vector<float>* getVerticalLinePositions() const { return &verticalLines; }
    const std::vector<float>* getHorizontalLinePositions() const { return &horizontalLines; }

    int getNumSteps() const { return numSteps; }
    int getStepWidth() const { return stepWidth; }
    int getDrawHeight() const { return drawHeight; }
    int getMargin() const { return margin; }
    int getStripHeight() const { return stripHeight; }
    double getZoomX() const { return zoomX; }
    double getZoomY() const { return zoomY; }

    static constexpr int maxSteps = 128;

private:
    void paintStepNumbers (juce::Graphics& g) const;
    void paintVerticalLines (juce::Graphics& g) const;
    bool isInsideMergedSegment (int boundary) const;
    int cellWidth() const;

    std::vector<float> verticalLines;
    float verticalSpacing = 0.0f;
    std::vector<float> horizontalLines;
    float horizontalSpacing = 0.0f;
    int margin = 8;
    int numSteps = 1;
    int stepWidth = 64;
    int drawHeight = 128;
    double zoomX = 1.0, zoomY = 1.0;
    int hZoomLevel = 0, vZoomLevel = 0;
    std::vector<int> segmentSpans;
    int stripHeight = 10;
    const std::vector<bool>* stepOnFlags = nullptr;
    bool linesReady = false;

    JUCE_DECLARE_NON_COPYABLE (UISequencerStepGrid)
};
