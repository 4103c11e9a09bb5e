#pragma once

#include "ComponentParamSender.h"

#include <memory>

// The bar at the bottom of the window: the version at the left, and at the
// right the VIEW label with two buttons asking for one lane panel fewer or
// more. The footer does not know the panel count; the window applies the
// limits. Message thread only.
class MainFooter : public juce::Component, public ComponentParamSender, private juce::Button::Listener
{
public:
    MainFooter();
    ~MainFooter() override;

    // Shows or hides the VIEW label and both lane-count buttons together.
    void setViewControlsVisible (bool visible);

    juce::Button& getDecreaseButton() { return *decreaseButton; }
    juce::Button& getIncreaseButton() { return *increaseButton; }
    juce::Label& getVersionLabel() { return *versionLabel; }
    juce::Label& getViewLabel() { return *viewLabel; }

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void buttonClicked (juce::Button*) override;

    std::unique_ptr<juce::Label> viewLabel;
    std::unique_ptr<juce::Label> versionLabel;
    std::unique_ptr<juce::ShapeButton> decreaseButton;
    std::unique_ptr<juce::ShapeButton> increaseButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainFooter)
};
