#pragma once

#include "ComponentParamSender.h"
#include "widgets/UISequencerStepGrid.h"
#include "widgets/UISequencerStepIndicator2.h"

#include "StepValue.h"

#include <vector>

// The step view of one lane: the values of the lane's step voice as level bars
// (STEPS) or as points joined by slopes (SLOPES), edited by dragging over the
// drawing area, and a numbered strip below it where a click switches one step
// on or off. Edits go straight into the lane's step records, each value and
// flag with one atomic exchange, so the audio thread playing the records never
// reads a half-written value; no lock is taken and no message is sent.
//
// The grid lies over the whole view and draws its lines and numbers over the
// values; the indicator bar marks the step being played.
//
// Message thread only. The audio thread reads the records concurrently.
class DrawPanel_Steps : public juce::Component
{
public:
    using StepRecords = std::vector<CoreAudio::StepValue>;

    // The same numbers as the lane's Type.
    enum DrawMode
    {
        drawSteps = 2,
        drawSlopes = 3
    };

    static constexpr int maxSteps = 128;

    DrawPanel_Steps();
    ~DrawPanel_Steps() override;

    // The view sends nothing; the list exists for the lane panel's wiring.
    void addListener (ComponentParamChangedListener* listener);

    // Attaches the lane's 128 step records (not owned) and shows their on/off
    // flags in the strip.
    void setStepData (StepRecords* records);
    // Reads every record's value and flag, also beyond the step count.
    void loadStepValues();

    void setNumSteps (int n); // 1..128
    void setHZoom (int level);
    void setVZoom (int level);
    void setDrawMode (int mode);
    void setSnapGridH (bool shouldSnap);
    // Moves the indicator to the step being played.
    void setCurrentStep (int step);

    int getNumSteps() const { return numSteps; }
    int getDrawMode() const { return drawMode; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;

private:
    struct DisplayPoint
    {
        double x, y; // x unzoomed; y = 1 - value, 0 at the top
    };

    void updateSize();
    int recordCount() const;
    double cellWidth() const { return stepWidth * zoomX; }
    double areaHeight() const { return drawHeight * zoomY; }
    bool isInStrip (int y) const;
    int stepAt (int x, bool slopes) const;
    double relativeHeightAt (int y) const;
    void paintSlopes (juce::Graphics& g, const juce::ColourGradient& fill) const;
    void paintSteps (juce::Graphics& g, const juce::ColourGradient& fill) const;

    ComponentParamSender listeners { *this };
    int numSteps = maxSteps;
    int stepWidth = 64;
    int drawHeight = 128;
    int stripHeight = 10;
    StepRecords* stepRecords = nullptr;
    std::vector<DisplayPoint> points;
    int margin = 8;
    UISequencerStepIndicator2 indicator;
    UISequencerStepGrid grid;
    double zoomX = 1.0, zoomY = 1.0;
    int hZoomLevel = 0, vZoomLevel = 0;
    int drawMode = drawSlopes;
    int snapDistance = 8;
    const std::vector<float>* gridLines = nullptr;
    bool snapToGrid = false;
    int pressedStripStep = -1;
    std::vector<bool> stepEnabled;

    JUCE_DECLARE_NON_COPYABLE (DrawPanel_Steps)
};
