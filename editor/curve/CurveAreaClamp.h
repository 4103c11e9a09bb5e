#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace CurveAreaClamp
{
/** Moves a point or handle component so that its centre (top-left + margin)
    lies inside the area, edges included: x first, then y, each set only when
    it lies outside. A zero-width area pins the centre's x to the area's x. */
inline void clamp (juce::Component& component, const juce::Rectangle<int>& area, int margin)
{
    const int minX = area.getX() - margin, maxX = minX + area.getWidth();
    const int minY = area.getY() - margin, maxY = minY + area.getHeight();

    if (component.getX() < minX || component.getX() > maxX)
        component.setTopLeftPosition (juce::jlimit (minX, maxX, component.getX()), component.getY());

    if (component.getY() < minY || component.getY() > maxY)
        component.setTopLeftPosition (component.getX(), juce::jlimit (minY, maxY, component.getY()));
}
} // namespace CurveAreaClamp
