/*
 * Fills its whole area with one flat colour, starting at 1024 by 670.
 */
#include "frame/UIMainBackground.h"

#include "Palette.h"

UIMainBackground::UIMainBackground()
{
    setBounds (0, 0, 1024, 670);
}

void UIMainBackground::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (Palette::panelBackground));
}
