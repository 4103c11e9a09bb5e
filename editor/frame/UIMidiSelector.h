#pragma once

#include "ComponentParamSender.h"

#include <memory>

// The output settings bar under the menu bar: output FORMAT, MIDI DEVICE,
// CHANNEL and messages per second, shared by all four lanes. It reports each
// choice through the message protocol and shows values handed down without
// reporting them back. In hosted mode it shows only the hosting product's name.
// Message thread only.
class UIMidiSelector : public juce::Component, public ComponentParamSender, private juce::ComboBox::Listener
{
public:
    UIMidiSelector();
    ~UIMidiSelector() override;

    // One item per device name in upper case with the id index + 1 (a device
    // without a name gets no item and leaves its id free), then "MIDI TO HOST"
    // with the id count + 1: an id minus 1 is always the device index to
    // select, the count meaning the host.
    void fillDeviceList (const juce::StringArray& deviceNames);

    // Shows a value without reporting it; settings as in ComponentMessages
    // (outputSetting...). A format outside 0..2 changes nothing; a rate that
    // is not offered shows 32.
    void setValue (int setting, int value);

    // The window calls this on every tick with the process-wide audio-CV
    // switch, which any instance may change. The selection stays.
    void setAudioCvItemEnabled (bool enabled);

    // Only the FORMAT label stays, reading the hosting product's name.
    void showHostedMode();

    juce::ComboBox& getDeviceBox() { return *deviceBox; }
    juce::ComboBox& getChannelBox() { return *channelBox; }
    juce::ComboBox& getFormatBox() { return *formatBox; }
    juce::ComboBox& getRateBox() { return *rateBox; }
    juce::Label& getFormatLabel() { return *formatLabel; }
    juce::Label& getTitleLabel() { return *titleLabel; }

    // The messages-per-second value of each rate item, ids 1 to 12.
    static int rateOfItem (int itemId);

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void comboBoxChanged (juce::ComboBox*) override;
    void setMidiControlsVisible (bool visible);
    void showFormat (int formatItemId);

    std::unique_ptr<juce::ComboBox> deviceBox;
    std::unique_ptr<juce::ComboBox> channelBox;
    std::unique_ptr<juce::ComboBox> formatBox;
    std::unique_ptr<juce::Label> channelLabel;
    std::unique_ptr<juce::Label> deviceLabel;
    std::unique_ptr<juce::Label> formatLabel;
    std::unique_ptr<juce::Label> rateLabel;
    std::unique_ptr<juce::ComboBox> rateBox;
    std::unique_ptr<juce::Label> titleLabel;
    juce::Path arrow;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UIMidiSelector)
};
