/*
 * Turns edits of one lane's MIDI output controls into numbered parameter messages and texts for
 * the panel's listener, and shows stored values in the same controls. JUCE callbacks are routed by
 * control to one handler each, which reads the text, limits the number, writes it back and sends
 * it. The output format, the event type and the 14 BIT switch together decide which controls are
 * visible, how large a number may be and whether an LSB controller is reported. The boxes
 * themselves hold the values, so they must be filled or paired before a report method reads them.
 */
#include "lane/UIMidiOut.h"

#include "ComponentMessages.h"
#include "NumberText.h"
#include "lane/SysExCommandText.h"

#include <cmath>

namespace
{
namespace Messages = ComponentMessages;

// Controllers are 7-bit numbers; RPN and NRPN parameter numbers join two 7-bit halves, so they
// reach 127 * 128 + 127 = 16383.
constexpr int largestControllerNumber = 127;
constexpr int largestParameterNumber = 16383;
constexpr int largest7BitValue = 127;
constexpr int largest14BitValue = 16383;

constexpr juce::uint32 panelColour = 0xff212325;
constexpr juce::uint32 captionColour = 0x4cffffff;
constexpr juce::uint32 fieldTitleColour = 0x25ffffff;
constexpr juce::uint32 controlBodyColour = 0xff3b3f44;
constexpr juce::uint32 textColour = 0xa8ffffff;

const char* const monoFace = "Bitstream_Mono";

void setUpLabel (juce::Label& label, const char* text, float fontHeight, juce::Justification justification,
                 juce::uint32 colour)
{
    // The English text is also the lookup key for its translation, so changing a literal, even its
    // trailing line break, loses the translated caption.
    label.setText (TRANS (text), juce::dontSendNotification);
    label.setFont (juce::Font (monoFace, fontHeight, juce::Font::plain));
    label.setJustificationType (justification);
    label.setEditable (false, false, false);
    label.setColour (juce::Label::textColourId, juce::Colour (colour));
}

void fillWithNumbers (juce::ComboBox& box, int first, int last)
{
    // Item ids start at 1 because a ComboBox uses id 0 for "nothing selected". In a 0 to 127 list
    // the number n therefore has id n + 1, which pairLsbWith relies on.
    for (int n = first; n <= last; ++n)
        box.addItem (juce::String (n), n - first + 1);
}

void setUpNumberBox (juce::ComboBox& box)
{
    // The user may type anything here, not just pick an item, which is why the change handlers
    // limit the number they read.
    box.setEditableText (true);
    box.setJustificationType (juce::Justification::centred);
    fillWithNumbers (box, 0, 127);
}

// The number in a box: its text's leading decimal integer, 0 without one.
int numberIn (const juce::ComboBox& box)
{
    // The text is read rather than the selected id, since a typed number without a matching item
    // has no id of its own.
    return NumberText::leadingInt (box.getText());
}

// A box shows its corrected number; when that changed the text, its handler
// runs once more, finds the same number and ends the same way.
void showNumber (juce::ComboBox& box, int number)
{
    box.setText (juce::String (number), juce::sendNotificationAsync);
}

// The standard pairing of 14-bit controllers: 0..63 with 32..95; above them a
// controller pairs with itself.
int pairedLsbController (int controller)
{
    // Controller 7 gives 39 and 63 gives 95, while 64 gives 64.
    return controller < 64 ? controller + 32 : controller;
}
} // namespace

// Builds every control once for all three formats; later calls only change visibility, texts and
// items. MIN and MAX have items but no selection until setOutputFormat or setValue gives them a
// number.
UIMidiOut::UIMidiOut()
    : ComponentParamSender (static_cast<juce::Component&> (*this)), cvAuxLabel ("new label"),
      commandLabel ("new label"), sysexLabel ("new label"), sysexText ("new label"), msbBox ("selectBox_midiCC"),
      fourteenBitToggle ("new toggle button"), lsbBox ("selectBox_midiCC"), minBox ("selectBox_minVal"),
      maxBox ("selectBox_maxVal"), minLabel ("new label"), maxLabel ("new label"), msbLabel ("new label"),
      lsbLabel ("new label"), valueRangeLabel ("new label"), midiLabel ("new label"),
      cvRangeBox ("selectBox_CVoutputMode"), cvRangeLabel ("new label"), midiModeBox ("selectBox_midi_mode")
{
    const auto left = juce::Justification::centredLeft;
    const auto centred = juce::Justification::centred;

    setUpLabel (cvAuxLabel, "CV > AUX1", 15.0f, left, captionColour);
    setUpLabel (commandLabel, "COMMAND\n", 11.0f, centred, fieldTitleColour);
    setUpLabel (sysexLabel, "SYSEX", 11.0f, left, captionColour);

    sysexText.setFont (juce::Font (11.0f));
    sysexText.setJustificationType (left);
    // One click opens the editor, and losing the focus commits the edit instead of discarding it,
    // so commandEdited also runs when the user clicks elsewhere.
    sysexText.setEditable (true, true, false);
    sysexText.setColour (juce::Label::backgroundColourId, juce::Colour (controlBodyColour));
    sysexText.setColour (juce::Label::textColourId, juce::Colour (textColour));
    sysexText.setColour (juce::Label::textWhenEditingColourId, juce::Colours::white);
    sysexText.setColour (juce::Label::backgroundWhenEditingColourId, juce::Colours::transparentBlack);
    sysexText.addListener (this);

    setUpNumberBox (msbBox);
    fourteenBitToggle.setButtonText (TRANS ("14 BIT"));
    fourteenBitToggle.setColour (juce::ToggleButton::textColourId, juce::Colour (captionColour));
    setUpNumberBox (lsbBox);
    setUpNumberBox (minBox);
    setUpNumberBox (maxBox);

    setUpLabel (minLabel, "MIN", 11.0f, centred, fieldTitleColour);
    setUpLabel (maxLabel, "MAX", 11.0f, centred, fieldTitleColour);
    setUpLabel (msbLabel, "CC MSB\n", 11.0f, centred, fieldTitleColour);
    setUpLabel (lsbLabel, "CC LSB", 11.0f, centred, fieldTitleColour);
    setUpLabel (valueRangeLabel, "VALUE RANGE\n", 11.0f, left, captionColour);
    setUpLabel (midiLabel, "MIDI", 11.0f, left, captionColour);

    cvRangeBox.setEditableText (false);
    cvRangeBox.setJustificationType (centred);
    // These ids, less one, index rangeTexts in cvRangeChosen, so both lists must keep the same
    // order.
    cvRangeBox.addItem (TRANS ("-1 <> +1"), 1);
    cvRangeBox.addItem (TRANS ("+0 <> +1"), 2);
    cvRangeBox.addItem (TRANS ("-1 <> -0"), 3);
    setUpLabel (cvRangeLabel, "CV OUTPUT RANGE", 11.0f, left, captionColour);

    midiModeBox.setEditableText (false);
    midiModeBox.setJustificationType (centred);
    // These ids have to equal the midiOutMode constants, by which setEventType selects an item and
    // midiModeChosen recognises it.
    midiModeBox.addItem (TRANS ("CC"), 1);
    midiModeBox.addItem (TRANS ("RPN"), 2);
    midiModeBox.addItem (TRANS ("NRPN"), 3);

    for (auto* child : std::initializer_list<juce::Component*> {
             &cvAuxLabel, &commandLabel, &sysexLabel, &sysexText, &msbBox, &fourteenBitToggle, &lsbBox, &minBox,
             &maxBox, &minLabel, &maxLabel, &msbLabel, &lsbLabel, &valueRangeLabel, &midiLabel, &cvRangeBox,
             &cvRangeLabel, &midiModeBox })
        addAndMakeVisible (child);

    for (auto* box : { &msbBox, &lsbBox, &minBox, &maxBox, &cvRangeBox, &midiModeBox })
        box->addListener (this);

    fourteenBitToggle.addListener (this);

    setSize (600, 200);

    // The loop above made every child visible, so these are hidden again. showLayout settles the
    // whole set once setOutputFormat runs.
    for (auto* hidden :
         std::initializer_list<juce::Component*> { &lsbBox, &lsbLabel, &sysexText, &cvRangeLabel, &cvRangeBox })
        hidden->setVisible (false);
}

UIMidiOut::~UIMidiOut() = default;

//==============================================================================
void UIMidiOut::paint (juce::Graphics& g)
{
    // Only the settings block: the lane's views show through beside it.
    g.setColour (juce::Colour (panelColour));
    g.fillRect (0, 0, 176, 200);
}

// Controls of different formats share places: msbBox and sysexText both start at (8, 32), minBox
// and cvRangeBox at (8, 80). The layout works only because showLayout shows one format's controls
// at a time. All bounds stay inside the 176 pixels that paint fills.
void UIMidiOut::resized()
{
    cvAuxLabel.setBounds (4, 24, 160, 24);
    commandLabel.setBounds (8, 48, 160, 10);
    sysexLabel.setBounds (4, 12, 104, 10);
    sysexText.setBounds (8, 32, 160, 13);
    msbBox.setBounds (8, 32, 48, 13);
    fourteenBitToggle.setBounds (56, 34, 104, 10);
    lsbBox.setBounds (112, 32, 48, 13);
    minBox.setBounds (8, 80, 48, 13);
    maxBox.setBounds (64, 80, 48, 13);
    minLabel.setBounds (8, 104, 48, 10);
    maxLabel.setBounds (64, 104, 48, 10);
    msbLabel.setBounds (0, 48, 64, 10);
    lsbLabel.setBounds (112, 48, 48, 10);
    valueRangeLabel.setBounds (4, 68, 104, 10);
    midiLabel.setBounds (8, 12, 104, 10);
    cvRangeBox.setBounds (8, 80, 104, 13);
    cvRangeLabel.setBounds (4, 68, 104, 10);
    midiModeBox.setBounds (8, 8, 48, 13);
}

//==============================================================================
void UIMidiOut::setOutputFormat (int format)
{
    if (format != midiCc && format != midiSysEx && format != audioCv)
        return;

    // Stored first, because showLayout, rebuildValueRangeItems and setEventType all read it.
    outputFormat = format;
    showLayout();

    if (format == audioCv)
    {
        // Called directly, since the box's selection has not changed and would notify nobody. With
        // no range selected yet, nothing is sent.
        cvRangeChosen();
        return;
    }

    // This replaces whatever MIN and MAX showed, so an owner that restores a stored range must
    // call setValue after setOutputFormat, not before.
    rebuildValueRangeItems();
    reportValueRange();
}

void UIMidiOut::showLayout()
{
    const bool cc = outputFormat == midiCc;
    const bool sysEx = outputFormat == midiSysEx;
    const bool cv = outputFormat == audioCv;

    for (auto* child :
         std::initializer_list<juce::Component*> { &midiModeBox, &midiLabel, &msbBox, &msbLabel, &fourteenBitToggle })
        child->setVisible (cc);

    // The LSB controller belongs to a 14-bit control change only, not to RPN or NRPN.
    const bool showLsb = cc && fourteenBitToggle.getToggleState() && eventType == 1;
    lsbBox.setVisible (showLsb);
    lsbLabel.setVisible (showLsb);

    for (auto* child : std::initializer_list<juce::Component*> { &sysexText, &sysexLabel, &commandLabel })
        child->setVisible (sysEx);

    for (auto* child :
         std::initializer_list<juce::Component*> { &minBox, &maxBox, &minLabel, &maxLabel, &valueRangeLabel })
        child->setVisible (cc || sysEx);

    for (auto* child : std::initializer_list<juce::Component*> { &cvAuxLabel, &cvRangeBox, &cvRangeLabel })
        child->setVisible (cv);
}

// The eventType field is not written here but in midiModeChosen, so with an asynchronous handler
// getEventType gives the old type until that handler has run. By then showingStoredType is back to
// its former value, and the change counts as a user's choice. If the box already shows the mode,
// no handler runs and only the captions and the LSB controls are refreshed.
void UIMidiOut::setEventType (int type, juce::NotificationType handlerRuns)
{
    if (outputFormat != midiCc)
        return;

    // A handler run from here shows a stored type, which keeps its number.
    const juce::ScopedValueSetter<bool> showing (showingStoredType, true);

    if (type == 1)
    {
        midiModeBox.setSelectedId (Messages::midiOutModeCc, handlerRuns);

        if (fourteenBitToggle.getToggleState())
        {
            lsbBox.setVisible (true);
            lsbLabel.setVisible (true);
        }

        msbLabel.setText (TRANS ("CC MSB"), juce::dontSendNotification);
    }
    else if (type == 3 || type == 4)
    {
        midiModeBox.setSelectedId (type == 3 ? Messages::midiOutModeRpn : Messages::midiOutModeNrpn, handlerRuns);
        lsbBox.setVisible (false);
        lsbLabel.setVisible (false);
        msbLabel.setText (TRANS ("PARAM NO"), juce::dontSendNotification);
    }
}

// The switch is set without notification because fourteenBitSwitched would otherwise report and
// reset the value range. Visibility is left alone: a later setEventType with type 1 shows the LSB
// box when the switch is on.
void UIMidiOut::showTarget (int controller, int lsbController, const juce::String& sysExText)
{
    if (lsbController >= 0)
    {
        lsbBox.setText (juce::String (lsbController), juce::dontSendNotification);
        fourteenBitToggle.setToggleState (true, juce::dontSendNotification);
    }
    else
    {
        fourteenBitToggle.setToggleState (false, juce::dontSendNotification);
    }

    msbBox.setText (juce::String (controller), juce::dontSendNotification);
    // Upper case is for display only; commandEdited goes back to lower case before it sends.
    sysexText.setText (sysExText.toUpperCase(), juce::dontSendNotification);
}

// Has to follow showTarget, which sets the number paired here and would switch 14 BIT off again
// when given no LSB controller.
void UIMidiOut::showFourteenBitParameter()
{
    fourteenBitToggle.setToggleState (true, juce::dontSendNotification);
    pairLsbWithShownNumber();
}

void UIMidiOut::setCvOutputRange (int itemId, juce::NotificationType handlerRuns)
{
    cvRangeBox.setSelectedId (itemId, handlerRuns);
}

void UIMidiOut::setValue (int index, float value)
{
    // Converting NaN or infinity to int is undefined, and limiting would not remove a NaN.
    if (! std::isfinite (value))
        return;

    // The limit lies inside the range of int and leaves room for float rounding: the largest int,
    // 2147483647, becomes 2147483648 as a float and would no longer fit. The cast drops the
    // fraction, so 64.9 shows as 64.
    const auto text = juce::String ((int) juce::jlimit (-2.0e9f, 2.0e9f, value));

    if (index == Messages::midiOutMinValueIndex)
        minBox.setText (text, juce::dontSendNotification);
    else if (index == Messages::midiOutMaxValueIndex)
        maxBox.setText (text, juce::dontSendNotification);
}

//==============================================================================
void UIMidiOut::comboBoxChanged (juce::ComboBox* box)
{
    if (box == &msbBox)
        msbChanged();
    else if (box == &lsbBox)
        lsbChanged();
    else if (box == &minBox)
        minChanged();
    else if (box == &maxBox)
        maxChanged();
    else if (box == &midiModeBox)
        midiModeChosen();
    else if (box == &cvRangeBox)
        cvRangeChosen();
}

void UIMidiOut::msbChanged()
{
    // With 200 typed, a control change shows and sends 127, while RPN or NRPN keeps 200.
    const int limit = eventType == 1 ? largestControllerNumber : largestParameterNumber;
    const int m = juce::jlimit (0, limit, numberIn (msbBox));

    showNumber (msbBox, m);
    sendParamChanged (Messages::midiOutControllerIndex, (float) m);
    // Paired before the report below, which reads the LSB box. This replaces an LSB number the
    // user chose earlier: controller 1 sets it to 33.
    pairLsbWith (m);

    // A new controller number drops the slot's LSB controller, and a slot that
    // gains one again is widened to the full 14-bit range: the user's range is
    // sent once more so that the slot keeps what MIN and MAX show.
    if (fourteenBitToggle.getToggleState())
        reportLsbControllerAndRange();
}

void UIMidiOut::lsbChanged()
{
    // The number need not be the standard pair of the MSB controller; a different choice stands
    // until the MSB number changes or 14 BIT is switched on again.
    const int lsb = juce::jlimit (0, 127, numberIn (lsbBox));
    showNumber (lsbBox, lsb);
    sendParamChanged (Messages::midiOutLsbControllerIndex, (float) lsb);
}

int UIMidiOut::valueRangeLimit() const
{
    // A system-exclusive message carries the value in one 7-bit byte, whatever
    // the 14 BIT switch (hidden in that layout) was left at.
    return fourteenBitToggle.getToggleState() && outputFormat != midiSysEx ? largest14BitValue : largest7BitValue;
}

void UIMidiOut::minChanged()
{
    // MIN is held to the limit first and then to MAX: in 7 bit, with MAX at 100, a typed 200
    // becomes 127 and then 100. Equal values are allowed.
    const int v = juce::jmin (juce::jlimit (0, valueRangeLimit(), numberIn (minBox)), numberIn (maxBox));
    showNumber (minBox, v);
    sendParamChanged (Messages::midiOutMinValueIndex, (float) v);
}

void UIMidiOut::maxChanged()
{
    // The mirror of minChanged: with MIN at 60, a typed 50 becomes 60, so MAX moves no lower than
    // MIN and MIN itself stays put.
    const int v = juce::jmax (juce::jlimit (0, valueRangeLimit(), numberIn (maxBox)), numberIn (minBox));
    showNumber (maxBox, v);
    sendParamChanged (Messages::midiOutMaxValueIndex, (float) v);
}

void UIMidiOut::midiModeChosen()
{
    const int item = midiModeBox.getSelectedId();
    const bool chosen =
        item == Messages::midiOutModeCc || item == Messages::midiOutModeRpn || item == Messages::midiOutModeNrpn;

    if (chosen)
    {
        // The box's item id is what goes to the listener; the type (1, 3 or 4) is the numbering
        // used inside this class and by setEventType.
        const int type = item == Messages::midiOutModeCc ? 1 : (item == Messages::midiOutModeRpn ? 3 : 4);
        sendParamChanged (Messages::midiOutModeIndex, (float) item);
        // The box already shows this item, so selecting it again triggers no further handler; the
        // call only updates the caption and LSB controls. On return it restores showingStoredType,
        // so the test below still tells a user's choice from a stored one.
        setEventType (type);
        // Must be set before the reports below, because lsbControllerToReport reads it to decide
        // whether the slot gets an LSB controller.
        eventType = type;
    }

    // Going from RPN 300 to CC gives controller 1, paired with 33 in 14 bit; RPN 100 is a valid
    // controller number and stays 100.
    if (eventType == 1 && numberIn (msbBox) > largestControllerNumber && ! showingStoredType)
    {
        // A parameter number left from RPN or NRPN. In 14 bit the new number
        // is paired at once, as the MSB handler pairs it when it runs again: a
        // controller reported without its pair would leave the slot a 7-bit
        // control change over a 14-bit range until then.
        showNumber (msbBox, 1);
        sendParamChanged (Messages::midiOutControllerIndex, 1.0f);
        pairLsbWith (1);

        if (fourteenBitToggle.getToggleState())
            reportLsbControllerAndRange();
    }
    else if (chosen && fourteenBitToggle.getToggleState())
    {
        // Only a 14-bit control change has an LSB controller: the slot gains or
        // loses it with the mode, and keeps the range that MIN and MAX show.
        reportLsbControllerAndRange();
    }
}

void UIMidiOut::cvRangeChosen()
{
    static const char* const rangeTexts[] = { Messages::cvOutPosNeg, Messages::cvOutPosOnly, Messages::cvOutNegOnly };
    const int item = cvRangeBox.getSelectedId();

    // Id 0 means that nothing is selected; the check also keeps the index within the three texts.
    if (item >= 1 && item <= 3)
        sendMessage (Messages::commandValue, rangeTexts[item - 1]);
}

//==============================================================================
void UIMidiOut::buttonClicked (juce::Button* button)
{
    if (button == &fourteenBitToggle)
        fourteenBitSwitched();
}

void UIMidiOut::fourteenBitSwitched()
{
    if (fourteenBitToggle.getToggleState())
    {
        if (eventType == 1)
        {
            lsbBox.setVisible (true);
            lsbLabel.setVisible (true);
        }

        // Done for RPN and NRPN too, where the LSB box is hidden, so that a pair is ready if the
        // user then changes to CC.
        pairLsbWithShownNumber();
    }
    else
    {
        lsbBox.setVisible (false);
        lsbLabel.setVisible (false);
    }

    sendParamChanged (Messages::midiOutLsbControllerIndex, (float) lsbControllerToReport());
    // The old range belongs to the other resolution, so it is replaced by the full one: 20 to 100
    // in 7 bit becomes 0 to 16383. The rebuild comes before the report, which reads the boxes.
    rebuildValueRangeItems();
    reportValueRange();
}

void UIMidiOut::pairLsbWith (int controller)
{
    // The item id is the number plus one: controller 7 pairs with 39, which is id 40. A result
    // above 127 matches no item and leaves the box blank.
    lsbBox.setSelectedId (pairedLsbController (controller) + 1, juce::dontSendNotification);
}

void UIMidiOut::pairLsbWithShownNumber()
{
    // The number, not the selected item: a parameter number above 127 has no item.
    pairLsbWith (juce::jmax (0, numberIn (msbBox)));
}

int UIMidiOut::lsbControllerToReport() const
{
    // RPN and NRPN report no LSB controller even with 14 BIT on; for them the switch affects only
    // the value range.
    if (fourteenBitToggle.getToggleState() && eventType == 1)
        return numberIn (lsbBox);

    return Messages::midiOutNoLsbController;
}

void UIMidiOut::reportLsbControllerAndRange()
{
    // The LSB controller goes first: gaining one widens the slot's range, which would overwrite a
    // range sent before it.
    sendParamChanged (Messages::midiOutLsbControllerIndex, (float) lsbControllerToReport());
    reportValueRange();
}

void UIMidiOut::reportValueRange()
{
    sendParamChanged (Messages::midiOutMinValueIndex, (float) numberIn (minBox));
    sendParamChanged (Messages::midiOutMaxValueIndex, (float) numberIn (maxBox));
}

void UIMidiOut::rebuildValueRangeItems()
{
    minBox.clear (juce::dontSendNotification);
    maxBox.clear (juce::dontSendNotification);

    if (! fourteenBitToggle.getToggleState() || outputFormat == midiSysEx)
    {
        fillWithNumbers (minBox, 0, 127);
        fillWithNumbers (maxBox, 0, 127);
        // Id 1 is the number 0 and id 128 is the number 127, the full 7-bit range.
        minBox.setSelectedId (1, juce::dontSendNotification);
        maxBox.setSelectedId (128, juce::dontSendNotification);
        return;
    }

    // Only the ends and the middle are offered instead of 16384 items; other values can be typed.
    // The same id means different numbers in the two boxes: id 1 is 0 in MIN but 8191 in MAX.
    minBox.addItem ("0", 1);
    minBox.addItem ("8191", 2);
    maxBox.addItem ("8191", 1);
    maxBox.addItem ("16383", 2);
    minBox.setSelectedId (1, juce::dontSendNotification);
    maxBox.setSelectedId (2, juce::dontSendNotification);
}

//==============================================================================
void UIMidiOut::labelTextChanged (juce::Label* label)
{
    if (label == &sysexText)
        commandEdited();
}

void UIMidiOut::commandEdited()
{
    const auto command = SysExCommandText::read (sysexText.getText (true));
    const auto joined = command.joined();

    // Text that is not valid is reported as an empty template, while the field keeps showing the
    // tokens that were read, so the user can correct them.
    sendMessage (Messages::sysexTemplateTag, command.valid ? joined : juce::String());
    // Set without notification, or the rewritten text would call this handler again.
    sysexText.setText (joined.toUpperCase(), juce::dontSendNotification);
    sysexText.setColour (juce::Label::backgroundColourId,
                         juce::Colour (command.valid ? validCommandColour : invalidCommandColour));
}

void UIMidiOut::editorShown (juce::Label* label, juce::TextEditor& editor)
{
    // Editing goes on at the end of the template instead of replacing it.
    if (label == &sysexText)
    {
        editor.setSelectAllWhenFocused (false);
        editor.moveCaretToEnd();
    }
}
