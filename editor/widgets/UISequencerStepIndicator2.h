#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The thin bar under a lane's step or curve view that marks the step being
// played: one accent-coloured cell, 2 pixels high, in a strip as wide as the
// view's grid. Not opaque: the view shows through beside the cell.
// Message thread only; the editor's timer moves it.
class UISequencerStepIndicator2 : public juce::Component
{
public:
    UISequencerStepIndicator2();

    // Repaints the old and the new cell only, and nothing for the current step.
    void setCurrentStep (int step);
    // The zoom factor becomes exactly 2 to the level; repaints.
    void setZoomLevel (int level);
    // The cell width at zoom 1.
    void setStepWidth (int width);

    int getCurrentStep() const { return currentStep; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    juce::Rectangle<int> cellOf (int step) const;

    int stepWidth = 1;
    int currentStep = 0;
    double zoom = 1.0;
    int zoomLevel = 0;

    JUCE_DECLARE_NON_COPYABLE (UISequencerStepIndicator2)
};
