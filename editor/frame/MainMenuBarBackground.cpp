#include "frame/MainMenuBarBackground.h"

#include "Marks.h"
#include "Palette.h"

namespace
{
void fillFitted (juce::Graphics& g, const juce::Path& mark, juce::Rectangle<float> box)
{
    g.fillPath (mark, mark.getTransformToScaleToFit (box, true, juce::Justification::centred));
}
} // namespace

MainMenuBarBackground::MainMenuBarBackground()
{
    setSize (600, 400);
}

void MainMenuBarBackground::resized()
{
    // The tab reaches below the bar, so only its upper part shows: a trapezoid
    // in the panel colour that joins the bar to the panels under it.
    tabOutline.clear();
    tabOutline.addQuadrilateral (328.0f, 32.0f, 360.0f, 0.0f, 504.0f, 0.0f, 536.0f, 32.0f);
}

void MainMenuBarBackground::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (Palette::barBackground));
    g.fillRect (0, 0, 1040, 24);

    g.setColour (juce::Colour (Palette::panelBackground));
    g.fillPath (tabOutline);

    // The word mark keeps its distance from the right edge of the design area,
    // whatever the bar's own width.
    const float designWidth = (float) (getParentComponent() != nullptr ? getParentWidth() : getWidth());
    g.setColour (juce::Colour (Palette::logo));
    fillFitted (g, Marks::makerWordMark(), { designWidth - 84.0f - 8.0f, 5.0f, 84.0f, 14.0f });
    fillFitted (g, Marks::productEmblem(), { 348.0f, 3.0f, 168.0f, 18.0f });
}
