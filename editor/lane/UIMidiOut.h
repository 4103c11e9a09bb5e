#pragma once

#include "ComponentParamSender.h"

// One lane's MIDI output settings: for MIDI control changes the MIDI mode (CC,
// RPN, NRPN), the controller or parameter number, the optional 14-bit LSB
// controller and the value range; for system-exclusive output the message
// template (COMMAND); for audio CV the output range. It shows only the controls
// of the current output format.
//
// The panel keeps nothing of its own beyond what it shows: every user change
// goes up to its listener (the lane panel) through the message protocol, with
// the indices and texts of ComponentMessages.h, and the lane panel writes the
// lane's MIDI output slot. The setters below show values and report nothing,
// except where they say so.
//
// Message thread only, like every component; the combo boxes' asynchronous
// notifications come back on the message thread.
class UIMidiOut : public juce::Component,
                  public ComponentParamSender,
                  private juce::Label::Listener,
                  private juce::ComboBox::Listener,
                  private juce::Button::Listener
{
public:
    enum OutputFormat
    {
        midiCc = 0,
        midiSysEx = 1,
        audioCv = 2
    };

    // Colours of the COMMAND text: a template the lane can send, and one it cannot.
    static constexpr juce::uint32 validCommandColour = 0xff325c4e;
    static constexpr juce::uint32 invalidCommandColour = 0xff583645;

    UIMidiOut();
    ~UIMidiOut() override;

    // Shows the controls of an output format (0 MIDI CC, 1 MIDI SysEx, 2 audio
    // CV; others change nothing). The MIDI formats offer the full value range
    // of their layout again and report it (indices 7 and 8); audio CV reports
    // the selected CV range.
    void setOutputFormat (int format);

    // Shows a slot type (1 CC, 3 RPN, 4 NRPN) in the MIDI MODE box; only in the
    // MIDI CC format. The box's own handler runs later, as for a user's choice,
    // or at once with sendNotificationSync (for an owner that shows what is
    // stored and takes none of the handler's reports; the controller number
    // shown is then kept as it is).
    void setEventType (int type, juce::NotificationType handlerRuns = juce::sendNotificationAsync);

    // Shows a slot's controller, LSB controller (-1 for none: 14 BIT off) and
    // template, without reporting anything.
    void showTarget (int controller, int lsbController, const juce::String& sysExText);

    // Shows 14 BIT on for an RPN or NRPN slot that sends 14-bit values: such a
    // slot keeps no LSB controller for showTarget to show it by. The LSB box is
    // paired with the number shown, as switching 14 BIT on pairs it. Reports
    // nothing.
    void showFourteenBitParameter();

    // Selects a CV OUTPUT RANGE item (1, 2 or 3); its handler reports the range
    // later when the selection changed (or at once, as setEventType).
    void setCvOutputRange (int itemId, juce::NotificationType handlerRuns = juce::sendNotificationAsync);

    // Shows a range value: index 7 the minimum, 8 the maximum.
    void setValue (int index, float value);

    int getOutputFormat() const noexcept { return outputFormat; }
    int getEventType() const noexcept { return eventType; }

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void labelTextChanged (juce::Label*) override;
    void editorShown (juce::Label*, juce::TextEditor&) override;
    void comboBoxChanged (juce::ComboBox*) override;
    void buttonClicked (juce::Button*) override;

    void msbChanged();
    void lsbChanged();
    void minChanged();
    void maxChanged();
    void midiModeChosen();
    void cvRangeChosen();
    void fourteenBitSwitched();
    void commandEdited();

    void showLayout();
    void rebuildValueRangeItems();
    void reportValueRange();
    void reportLsbControllerAndRange();
    int lsbControllerToReport() const;
    int valueRangeLimit() const;
    void pairLsbWith (int controller);
    void pairLsbWithShownNumber();

    int outputFormat = midiCc;
    int eventType = 1;
    // Set while setEventType runs the MIDI MODE box's handler: a control change
    // shown as stored keeps a number above 127 that an older state gave it,
    // where a user's switch from RPN or NRPN starts again at controller 1.
    bool showingStoredType = false;

    juce::Label cvAuxLabel, commandLabel, sysexLabel, sysexText;
    juce::ComboBox msbBox;
    juce::ToggleButton fourteenBitToggle;
    juce::ComboBox lsbBox, minBox, maxBox;
    juce::Label minLabel, maxLabel, msbLabel, lsbLabel, valueRangeLabel, midiLabel;
    juce::ComboBox cvRangeBox;
    juce::Label cvRangeLabel;
    juce::ComboBox midiModeBox;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UIMidiOut)
};
