/*
 * Maps a step index to a pixel rectangle, and uses that one mapping both to paint the marked cell
 * and to find the area to repaint when the step moves.
 */
#include "widgets/UISequencerStepIndicator2.h"

#include "widgets/ZoomLevel.h"

#include "lookandfeel/Palette.h"

UISequencerStepIndicator2::UISequencerStepIndicator2()
{
    setSize (600, 400);
}

juce::Rectangle<int> UISequencerStepIndicator2::cellOf (int step) const
{
    // Start and width are truncated separately: with stepWidth 3 and zoom 0.5, step 3 starts at 4
    // and is 1 wide.
    return { (int) (step * stepWidth * zoom), 0, (int) (stepWidth * zoom), 2 };
}

void UISequencerStepIndicator2::setCurrentStep (int step)
{
    if (step == currentStep)
        return;

    // Needs the old currentStep, or the previous cell would stay painted.
    const auto area = cellOf (currentStep).getUnion (cellOf (step));
    currentStep = step;
    repaint (area); // clipped to the indicator by the framework
}

void UISequencerStepIndicator2::setZoomLevel (int level)
{
    ZoomLevel::stepTo (level, zoomLevel, zoom);
    repaint();
}

void UISequencerStepIndicator2::setStepWidth (int width)
{
    stepWidth = juce::jmax (0, width);
}

void UISequencerStepIndicator2::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (Palette::accent));
    g.fillRect (cellOf (currentStep));
}

void UISequencerStepIndicator2::resized() {}
