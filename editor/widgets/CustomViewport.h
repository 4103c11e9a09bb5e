#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A viewport that scrolls only with its scroll bars (or its owner's code):
// the mouse wheel does nothing over it, so a turn meant for a knob or a view
// never moves the lanes, and it does not reach the parent either.
// Message thread only.
class CustomViewport : public juce::Viewport
{
public:
    explicit CustomViewport (const juce::String& componentName);

    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override {}
    void resized() override;
    void paint (juce::Graphics&) override {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomViewport)
};
