#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The panel colour behind the whole window. Message thread only.
class UIMainBackground : public juce::Component
{
public:
    UIMainBackground();

    void paint (juce::Graphics&) override;
    void resized() override {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UIMainBackground)
};
