#pragma once

#include "ComponentParamSender.h"
#include "curve/WaveformEditor.h"
#include "widgets/UISequencerStepGrid.h"
#include "widgets/UISequencerStepIndicator2.h"

#include <atomic>
#include <memory>
#include <vector>

/** The curve view of one lane: the step grid at the bottom, the current-step
    bar above it and the curve editor on top, all at the panel's origin. Below
    the editor's drawing area lies the on/off strip where the grid writes the
    step numbers: a press and release there switches the step of the press
    on or off in the lane's curve voice. The panel keeps editor and grid at the
    same segment count and zoom, and hands the editor's segment spans to the
    grid so that boundaries inside merged segments are dimmed.

    Message thread only. The audio thread reads the curve voice's step flags
    meanwhile; the panel writes a flag with one atomic exchange. */
class DrawPanel_Curves : public juce::Component, public ComponentParamChangedListener
{
public:
    using StepFlags = std::vector<std::atomic<bool>>;

    explicit DrawPanel_Curves (CoreAudio::BezierCurveWavetable* curve);
    ~DrawPanel_Curves() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override {}
    void resized() override {}

    void componentParamChanged (juce::Component*, int, float) override {}
    void componentParamGestureBegin (juce::Component*, int) override {}
    void componentParamGestureEnd (juce::Component*, int) override {}
    void componentMessage (juce::Component* source, int value, juce::String message) override;

    void addListener (ComponentParamChangedListener* listener) { sender.addListener (listener); }

    /** Attaches the curve voice's 128 step flags (not owned) and shows them. */
    void setSegmentFlags (StepFlags* flags);

    /** After a state load: the editor's layout from the curve, the segment
        count from it and the flags' mirror from the voice. */
    void refresh();

    void setSegmentCount (int n);
    void setHZoom (int level);
    void setVZoom (int level);
    void setCurrentStep (int step) { indicator->setCurrentStep (step); }

    WaveformEditor* getEditor() const noexcept { return editor.get(); }
    UISequencerStepGrid& getGrid() const noexcept { return *grid; }
    UISequencerStepIndicator2& getIndicator() const noexcept { return *indicator; }
    const std::vector<bool>& getSegmentEnabled() const noexcept { return segmentEnabled; }

    static constexpr int minimumWidth = 777;

private:
    bool isInStrip (const juce::MouseEvent& e) const { return e.y > editor->getHeight() - editor->getMargin(); }
    void readFlags();
    void fitSize (int minWidth);
    int replacementCount() const;

    ComponentParamSender sender { *this };
    std::unique_ptr<WaveformEditor> editor;
    int stepWidth = 64;
    int drawHeight = 128;
    std::unique_ptr<UISequencerStepIndicator2> indicator;
    std::unique_ptr<UISequencerStepGrid> grid;
    int stripHeight = 10;
    StepFlags* segmentFlags = nullptr;
    std::vector<bool> segmentEnabled;
    int pressedStripColumn = -1;
    // The lane's curve and its replacement count at the strip press: a load
    // between press and release replaces both curve and flags, and the click
    // then switches nothing.
    CoreAudio::BezierCurveWavetable* curve;
    int pressedReplacement = -1;

    JUCE_DECLARE_NON_COPYABLE (DrawPanel_Curves)
};
