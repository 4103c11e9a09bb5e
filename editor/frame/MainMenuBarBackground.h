#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The dark top bar of the window with its middle tab, the product's emblem in
// the tab and the maker's word mark at the right. Message thread only.
class MainMenuBarBackground : public juce::Component
{
public:
    MainMenuBarBackground();

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    juce::Path tabOutline;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainMenuBarBackground)
};
