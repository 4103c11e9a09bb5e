#pragma once

#include "ComponentParamSender.h"

#include <memory>

// The settings panel shown in the overlay: switches audio-CV output on or off
// for every plug-in instance in the process and stores the choice in the
// custom-settings file for instances created later. Reports the change as
// "audio_cv_enable" or "audio_cv_disable". Message thread only.
class AudioCVSettings : public juce::Component, public ComponentParamSender, private juce::Button::Listener
{
public:
    AudioCVSettings();
    ~AudioCVSettings() override;

    juce::TextButton& getEnableButton() { return *enableButton; }
    juce::TextButton& getDisableButton() { return *disableButton; }
    juce::Label& getTextLabel() { return *textLabel; }

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void buttonClicked (juce::Button*) override;
    // The button matching the switch is the selected one.
    void updateButtonColours();

    std::unique_ptr<juce::TextButton> enableButton;
    std::unique_ptr<juce::TextButton> disableButton;
    std::unique_ptr<juce::Label> titleLabel;
    std::unique_ptr<juce::Label> textLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AudioCVSettings)
};
