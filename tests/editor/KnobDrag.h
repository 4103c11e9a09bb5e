#pragma once

#include "EditorTestBench.h"

// Presses a knob in its centre, drags it up by the distance (down for a
// negative one) in two moves and lets go, as a person turns a rotary knob.
inline void dragKnobUp (juce::Slider& knob, float distance)
{
    EditorTestBench::MouseEventSender mouse (knob);
    const auto centre = knob.getLocalBounds().getCentre().toFloat();
    mouse.press (centre);
    mouse.drag (centre.translated (0.0f, -distance * 0.5f));
    mouse.drag (centre.translated (0.0f, -distance));
    mouse.release (centre.translated (0.0f, -distance));
}
