/*
 * Drives a MIDI output panel the way a user and the lane's code do, and checks what its controls
 * show and what it reports to its listener. The fixture's panel passes its reports to a recording
 * listener, and take() hands them over and empties the list, so a call to it before an action
 * throws away what the set-up reported. Choices in the boxes reach their handlers through the
 * message loop, so a test must call settle(), or a helper that calls it, before it reads their
 * effect. The drawing tests read pixels of painted images at the panel's own coordinates.
 */
#include "UIMidiOutHarness.h"

using namespace EditorTestBench;
using namespace UIMidiOutHarness;
namespace Messages = ComponentMessages;

namespace
{
// The two greys are written out here, while the two command colours come from the panel's own
// constants and so follow a change made there.
const juce::Colour panelBlock (0xff212325);
const juce::Colour controlBody (0xff3b3f44);
const juce::Colour validGreen (UIMidiOut::validCommandColour);
const juce::Colour invalidRed (UIMidiOut::invalidCommandColour);

// Returns the texts in list order, so one comparison with an expected array covers the number of
// items, their order and their wording.
juce::StringArray itemTexts (juce::ComboBox& box)
{
    juce::StringArray texts;
    for (int i = 0; i < box.getNumItems(); ++i)
        texts.add (box.getItemText (i));
    return texts;
}
} // namespace

//==============================================================================
// Layouts

TEST_F (UIMidiOutTest, EachOutputFormatShowsOnlyItsControls)
{
    // One layout: the output format, the state of 14 BIT and the children that must be visible. A
    // child that is not listed must be hidden, so a control added to a layout has to be added to
    // its row too.
    struct Case
    {
        int format;
        bool fourteenBit;
        std::vector<Child> shown;
    };
    const Case table[] = {
        { UIMidiOut::midiCc,
          false,
          { msbBox, fourteenBitToggle, minBox, maxBox, minLabel, maxLabel, msbLabel, valueRangeLabel, midiLabel,
            midiModeBox } },
        { UIMidiOut::midiCc,
          true,
          { msbBox, fourteenBitToggle, lsbBox, minBox, maxBox, minLabel, maxLabel, msbLabel, lsbLabel, valueRangeLabel,
            midiLabel, midiModeBox } },
        { UIMidiOut::midiSysEx,
          true,
          { commandLabel, sysexLabel, sysexText, minBox, maxBox, minLabel, maxLabel, valueRangeLabel } },
        { UIMidiOut::audioCv, true, { cvAuxLabel, cvRangeBox, cvRangeLabel } },
    };

    for (const auto& c : table)
    {
        // The second argument is the LSB controller, and it also sets the switch: 33 turns 14 BIT
        // on, -1 turns it off. The SysEx and CV rows have it on to show that the LSB box stays
        // hidden there all the same.
        panel.showTarget (1, c.fourteenBit ? 33 : -1, {});
        panel.setOutputFormat (c.format);

        // Goes through the whole Child enum, which must match the order in which the panel adds
        // its children, because the enum value is used as the child index.
        for (int k = 0; k < numChildren; ++k)
        {
            const bool expected = std::find (c.shown.begin(), c.shown.end(), (Child) k) != c.shown.end();
            EXPECT_EQ (shows ((Child) k), expected)
                << "format " << c.format << " 14 bit " << c.fourteenBit << " child " << k;
        }
    }

    // Values outside the three formats change nothing.
    take();
    // The last row of the table left the panel in the audio CV format, so that is the format, and
    // the CV range box the control, that must survive both calls. The reports were emptied just
    // before, so an empty list shows that neither call reported.
    panel.setOutputFormat (3);
    panel.setOutputFormat (-1);
    EXPECT_EQ (panel.getOutputFormat(), UIMidiOut::audioCv);
    EXPECT_TRUE (shows (cvRangeBox));
    EXPECT_TRUE (take().empty());
}

// Some controls share a place because no layout shows them together: the COMMAND text covers x 8
// to 168 in the row of the MSB and LSB boxes, and the CV range box spans the columns of MIN and
// MAX. Moving one of them means looking at the other layouts as well.
TEST_F (UIMidiOutTest, ChildrenSitWhereThePanelPutsThem)
{
    EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (0, 0, 600, 200));
    EXPECT_EQ (child (sysexText).getBounds(), juce::Rectangle<int> (8, 32, 160, 13));
    EXPECT_EQ (child (msbBox).getBounds(), juce::Rectangle<int> (8, 32, 48, 13));
    EXPECT_EQ (child (fourteenBitToggle).getBounds(), juce::Rectangle<int> (56, 34, 104, 10));
    EXPECT_EQ (child (lsbBox).getBounds(), juce::Rectangle<int> (112, 32, 48, 13));
    EXPECT_EQ (child (minBox).getBounds(), juce::Rectangle<int> (8, 80, 48, 13));
    EXPECT_EQ (child (maxBox).getBounds(), juce::Rectangle<int> (64, 80, 48, 13));
    EXPECT_EQ (child (cvRangeBox).getBounds(), juce::Rectangle<int> (8, 80, 104, 13));
    EXPECT_EQ (child (midiModeBox).getBounds(), juce::Rectangle<int> (8, 8, 48, 13));
    EXPECT_EQ (child (cvAuxLabel).getBounds(), juce::Rectangle<int> (4, 24, 160, 24));

    // These captions end in a newline until a change of MIDI MODE sets them again: after that the
    // MSB caption reads "CC MSB" without one, as the mode tests expect.
    EXPECT_EQ (label (msbLabel).getText(), "CC MSB\n");
    EXPECT_EQ (label (commandLabel).getText(), "COMMAND\n");
    EXPECT_EQ (label (cvAuxLabel).getText(), "CV > AUX1");
    EXPECT_EQ (toggle().getButtonText(), "14 BIT");
    EXPECT_EQ (itemTexts (box (midiModeBox)), juce::StringArray ({ "CC", "RPN", "NRPN" }));
    EXPECT_EQ (itemTexts (box (cvRangeBox)), juce::StringArray ({ "-1 <> +1", "+0 <> +1", "-1 <> -0" }));
    // The items are 0 to 127, so the item at index 127 reads "127".
    EXPECT_EQ (box (msbBox).getNumItems(), 128);
    EXPECT_EQ (box (lsbBox).getItemText (127), "127");
    EXPECT_TRUE (box (msbBox).isTextEditable());
    EXPECT_FALSE (box (midiModeBox).isTextEditable());
}

TEST_F (UIMidiOutTest, PaintsOnlyItsSettingsBlock)
{
    showMidiCc();
    const auto image = paint (panel);

    // The block is 176 pixels wide: x 175 is its last column, and x 176 is already fully
    // transparent.
    EXPECT_TRUE (pixelNear (image, 170, 190, panelBlock));
    EXPECT_TRUE (pixelNear (image, 175, 60, panelBlock));
    // The lane's view shows through beside the block.
    EXPECT_EQ (pixelAt (image, 176, 60).getAlpha(), 0);
    EXPECT_EQ (pixelAt (image, 500, 100).getAlpha(), 0);
    // The MSB and range boxes.
    EXPECT_TRUE (pixelNear (image, 20, 33, controlBody, 3));
    // The next check reads a point where the LSB box would be (x 112 to 159, y 32 to 44). Its y of
    // 33 lies one pixel above the 14 BIT switch, which starts at 34, so the switch's text cannot
    // colour it.
    EXPECT_TRUE (pixelNear (image, 20, 81, controlBody, 3));
    // No LSB box while 14 BIT is off.
    EXPECT_TRUE (pixelNear (image, 130, 33, panelBlock));
}

TEST_F (UIMidiOutTest, SnapshotsOfTheThreeLayouts)
{
    // The command is null for the layouts without a COMMAND text. The name goes into the
    // snapshot's name and also decides which colour is expected behind the command.
    struct Case
    {
        const char* name;
        int format;
        bool fourteenBit;
        const char* command;
    };
    const Case table[] = {
        { "cc", UIMidiOut::midiCc, false, nullptr },
        { "cc-14bit", UIMidiOut::midiCc, true, nullptr },
        { "sysex-valid", UIMidiOut::midiSysEx, false, "F0 7F 01 XX F7" },
        { "sysex-invalid", UIMidiOut::midiSysEx, true, "F0 7F 1 F7" },
        { "cv", UIMidiOut::audioCv, false, nullptr },
        { "cv-14bit", UIMidiOut::audioCv, true, nullptr },
    };

    for (const auto& c : table)
    {
        // A new panel for each row, since the switch, the mode and the typed command would
        // otherwise carry over from the row before.
        UIMidiOut fresh;
        fresh.showTarget (7, c.fourteenBit ? 39 : -1, {});
        fresh.setOutputFormat (c.format);
        // The mode and the CV range are set through their boxes, whose handlers run in the message
        // loop, hence the settle() after them. Outside the MIDI CC format the event type is
        // ignored.
        fresh.setEventType (1);
        fresh.setCvOutputRange (2);
        settle();

        if (c.command != nullptr)
        {
            auto& field = dynamic_cast<juce::Label&> (*fresh.getChildComponent (sysexText));
            typeInto (field, c.command);
        }

        for (float scale : { 1.0f, 2.0f })
        {
            const auto image =
                snapshot (fresh, juce::String ("midi-out-") + c.name + "-x" + juce::String ((int) scale), scale);
            // Turns a panel coordinate into an image pixel: at scale 2 the point (116, 33) is read
            // at (232, 66).
            const auto at = [scale] (int v) { return juce::roundToInt ((float) v * scale); };

            EXPECT_TRUE (pixelNear (image, at (170), at (190), panelBlock)) << c.name;

            // The LSB box appears exactly with 14 BIT in the MIDI CC layout.
            const bool lsbShown = c.format == UIMidiOut::midiCc && c.fourteenBit;
            // In the SysEx layout the COMMAND text lies over this point and shows its own green or
            // red, so the LSB check would not hold there.
            if (c.format != UIMidiOut::midiSysEx)
            {
                const auto expected = lsbShown ? controlBody : panelBlock;
                EXPECT_TRUE (pixelNear (image, at (116), at (33), expected, 3)) << c.name;
            }

            if (c.command != nullptr)
            {
                // The hyphen matters: "sysex-invalid" ends in "valid" as well, but not in
                // "-valid".
                const auto expected = juce::String (c.name).endsWith ("-valid") ? validGreen : invalidRed;
                EXPECT_TRUE (pixelNear (image, at (165), at (38), expected)) << c.name;
            }
        }
    }
}

//==============================================================================
// Number boxes

TEST_F (UIMidiOutTest, ControllerNumberIsHeldToTheModesRange)
{
    // What is typed in a mode and the number the box must then show. CC ends at 127 and NRPN at
    // 16383, negative numbers become 0, and text counts by its leading digits: "12abc" gives 12
    // and "abc" gives 0.
    struct Case
    {
        int mode;
        const char* typed;
        int shown;
    };
    const Case table[] = {
        { Messages::midiOutModeCc, "200", 127 },       { Messages::midiOutModeRpn, "200", 200 },
        { Messages::midiOutModeNrpn, "20000", 16383 }, { Messages::midiOutModeCc, "-5", 0 },
        { Messages::midiOutModeCc, "abc", 0 },         { Messages::midiOutModeRpn, "12abc", 12 },
        { Messages::midiOutModeCc, " 64 ", 64 },
    };

    showMidiCc();

    for (const auto& c : table)
    {
        choose (midiModeBox, c.mode);
        // Drops the reports of the mode change. These can include a controller number: going from
        // 16383 in NRPN back to CC puts 1 into the box before the row's own text is typed.
        take();
        typeInto (msbBox, c.typed);

        EXPECT_EQ (box (msbBox).getText(), juce::String (c.shown)) << c.typed;
        // The number is reported even when it equals the one before: "-5" and "abc" both give 0 in
        // consecutive rows, and each is reported.
        EXPECT_EQ (take(), (Reports { changed (Messages::midiOutControllerIndex, (float) c.shown) })) << c.typed;
    }
}

TEST_F (UIMidiOutTest, FourteenBitPairsTheLsbControllerAndKeepsTheRange)
{
    showMidiCc();
    clickFourteenBit();
    typeInto (minBox, "100");
    typeInto (maxBox, "9000");
    take();

    // An MSB controller and its expected partner. Up to 63 the partner lies 32 higher (7 gives 39,
    // 63 gives 95); from 64 on it is the same number (64 gives 64, 70 gives 70).
    struct Case
    {
        const char* msb;
        int lsb;
    };
    for (const auto& c : { Case { "7", 39 }, Case { "70", 70 }, Case { "63", 95 }, Case { "64", 64 } })
    {
        typeInto (msbBox, c.msb);

        EXPECT_EQ (box (lsbBox).getText(), juce::String (c.lsb)) << c.msb;
        // The new controller drops the slot's LSB controller; pairing it again
        // would widen the slot to 0..16383, so the range shown goes up again.
        EXPECT_EQ (take(), (Reports { changed (Messages::midiOutControllerIndex, juce::String (c.msb).getFloatValue()),
                                      changed (Messages::midiOutLsbControllerIndex, (float) c.lsb),
                                      changed (Messages::midiOutMinValueIndex, 100.0f),
                                      changed (Messages::midiOutMaxValueIndex, 9000.0f) }))
            << c.msb;
    }

    // The LSB box itself: 0..127.
    typeInto (lsbBox, "300");
    EXPECT_EQ (box (lsbBox).getText(), "127");
    // Unlike a new MSB number, a new LSB number goes out alone, without the range.
    EXPECT_EQ (take(), (Reports { changed (Messages::midiOutLsbControllerIndex, 127.0f) }));
}

TEST_F (UIMidiOutTest, FourteenBitSwitchOffersTheWideRangeAndBack)
{
    showMidiCc();
    typeInto (msbBox, "7");
    take();

    clickFourteenBit();
    EXPECT_TRUE (toggle().getToggleState());
    EXPECT_TRUE (shows (lsbBox));
    EXPECT_TRUE (shows (lsbLabel));
    // The wide range is too long to list, so each box offers two round values and takes other
    // numbers as typed text. With 14 BIT off the boxes list 128 items again.
    EXPECT_EQ (itemTexts (box (minBox)), juce::StringArray ({ "0", "8191" }));
    EXPECT_EQ (itemTexts (box (maxBox)), juce::StringArray ({ "8191", "16383" }));
    EXPECT_EQ (box (minBox).getText(), "0");
    EXPECT_EQ (box (maxBox).getText(), "16383");
    // MSB 7 pairs with 7 + 32 = 39. The LSB controller is reported before the range, the order the
    // other 14 BIT tests expect too.
    EXPECT_EQ (take(), (Reports { changed (Messages::midiOutLsbControllerIndex, 39.0f),
                                  changed (Messages::midiOutMinValueIndex, 0.0f),
                                  changed (Messages::midiOutMaxValueIndex, 16383.0f) }));

    // Free numbers up to 16383 can be typed.
    typeInto (maxBox, "20000");
    EXPECT_EQ (box (maxBox).getText(), "16383");
    // 9000 is accepted because MAX stands at 16383; MIN is held to the MAX shown.
    typeInto (minBox, "9000");
    EXPECT_EQ (box (minBox).getText(), "9000");
    take();

    clickFourteenBit();
    EXPECT_FALSE (shows (lsbBox));
    EXPECT_FALSE (shows (lsbLabel));
    EXPECT_EQ (box (minBox).getNumItems(), 128);
    // Switching off reports -1 for the LSB controller, which stands for none, and sets the full
    // 7-bit range. The typed MIN of 9000 is not carried over.
    EXPECT_EQ (take(), (Reports { changed (Messages::midiOutLsbControllerIndex, -1.0f),
                                  changed (Messages::midiOutMinValueIndex, 0.0f),
                                  changed (Messages::midiOutMaxValueIndex, 127.0f) }));
}

TEST_F (UIMidiOutTest, FourteenBitInRpnAndNrpnGivesNoLsbController)
{
    // A parameter number above 127 has no item in the MSB box; 5 has one.
    for (const char* number : { "300", "5" })
    {
        UIMidiOut fresh;
        RecordingListener recorder;
        recorder.expectedSource = &fresh;
        fresh.addListener (&recorder);
        // The format has to come first, because the panel ignores an event type outside the MIDI
        // CC format. Type 3 selects RPN, and settle() lets the box's handler take it over.
        fresh.setOutputFormat (UIMidiOut::midiCc);
        fresh.setEventType (3);
        settle();
        EXPECT_EQ (fresh.getEventType(), 3);

        auto& msb = dynamic_cast<juce::ComboBox&> (*fresh.getChildComponent (msbBox));
        // The fixture's typeInto takes a child of its own panel or a label, so the text field
        // inside this other panel's box is looked up here.
        for (auto* c : msb.getChildren())
            if (auto* field = dynamic_cast<juce::Label*> (c))
                typeInto (*field, number);

        // Leaves the click's reports alone in the list. It is compared as recorded, without the
        // folding that take() does, so the switch must report each value exactly once.
        recorder.reports.clear();
        auto& button = dynamic_cast<juce::ToggleButton&> (*fresh.getChildComponent (fourteenBitToggle));
        MouseEventSender (button).click ({ 20.0f, 5.0f });
        settle();

        EXPECT_FALSE (fresh.getChildComponent (lsbBox)->isVisible()) << number;
        EXPECT_EQ (recorder.reports, (Reports { changed (Messages::midiOutLsbControllerIndex, -1.0f),
                                                changed (Messages::midiOutMinValueIndex, 0.0f),
                                                changed (Messages::midiOutMaxValueIndex, 16383.0f) }))
            << number;
        // The parameter number survives the switch, also 300, which is above the box's listed
        // items.
        EXPECT_EQ (msb.getText(), number);
    }
}

TEST_F (UIMidiOutTest, SwitchingToCcWithFourteenBitPairsTheController)
{
    showMidiCc();
    choose (midiModeBox, Messages::midiOutModeRpn);
    typeInto (msbBox, "5");
    clickFourteenBit();
    typeInto (maxBox, "12000");
    take();

    // Back in CC the slot needs its LSB controller (5 pairs with 37) and keeps
    // the range shown.
    choose (midiModeBox, Messages::midiOutModeCc);
    // The mode change turns the LSB box on without a click on 14 BIT, as the switch was already on
    // from RPN. The typed MAX of 12000 goes out again instead of 16383.
    EXPECT_TRUE (shows (lsbBox));
    EXPECT_EQ (label (msbLabel).getText(), "CC MSB");
    EXPECT_EQ (take(), (Reports { changed (Messages::midiOutModeIndex, 1.0f),
                                  changed (Messages::midiOutLsbControllerIndex, 37.0f),
                                  changed (Messages::midiOutMinValueIndex, 0.0f),
                                  changed (Messages::midiOutMaxValueIndex, 12000.0f) }));

    choose (midiModeBox, Messages::midiOutModeNrpn);
    EXPECT_FALSE (shows (lsbBox));
    EXPECT_EQ (label (msbLabel).getText(), "PARAM NO");
    EXPECT_EQ (take(), (Reports { changed (Messages::midiOutModeIndex, 3.0f),
                                  changed (Messages::midiOutLsbControllerIndex, -1.0f),
                                  changed (Messages::midiOutMinValueIndex, 0.0f),
                                  changed (Messages::midiOutMaxValueIndex, 12000.0f) }));

    // Through another format and back the NRPN layout stays without LSB box.
    panel.setOutputFormat (UIMidiOut::midiSysEx);
    panel.setOutputFormat (UIMidiOut::midiCc);
    EXPECT_FALSE (shows (lsbBox));
    EXPECT_TRUE (shows (fourteenBitToggle));
}

TEST_F (UIMidiOutTest, RangeBoxesStayOrderedAndInsideTheLimit)
{
    // One number typed into MIN or MAX. A number beyond the other end stops at it: 120 in MIN
    // becomes 100, 5 in MAX becomes 10. "x" counts as 0 and so becomes 10 in MAX. Otherwise the
    // limit is 127, or 16383 with 14 BIT.
    struct Case
    {
        bool fourteenBit;
        Child typedBox;
        const char* typed;
        int shown;
    };
    // Starting from MIN 10 and MAX 100.
    const Case table[] = {
        { false, minBox, "120", 100 }, { false, maxBox, "5", 10 },     { false, minBox, "-3", 0 },
        { false, maxBox, "500", 127 }, { false, minBox, "50", 50 },    { true, maxBox, "99999", 16383 },
        { true, minBox, "200", 100 },  { true, maxBox, "4000", 4000 }, { false, maxBox, "x", 10 },
    };

    for (const auto& c : table)
    {
        panel.showTarget (1, c.fourteenBit ? 33 : -1, {});
        panel.setOutputFormat (UIMidiOut::midiCc);
        // The two values must be set after the format, because setting a MIDI format puts the
        // range back to its full width. They report nothing themselves; take() removes what the
        // format reported.
        panel.setValue (Messages::midiOutMinValueIndex, 10.0f);
        panel.setValue (Messages::midiOutMaxValueIndex, 100.0f);
        take();

        typeInto (c.typedBox, c.typed);

        const int index = c.typedBox == minBox ? Messages::midiOutMinValueIndex : Messages::midiOutMaxValueIndex;
        EXPECT_EQ (box (c.typedBox).getText(), juce::String (c.shown)) << c.typed;
        EXPECT_EQ (take(), (Reports { changed (index, (float) c.shown) })) << c.typed;
    }
}

TEST_F (UIMidiOutTest, SysExRangeStaysSevenBitWithFourteenBitLeftOn)
{
    showMidiCc();
    clickFourteenBit();
    take();

    panel.setOutputFormat (UIMidiOut::midiSysEx);
    EXPECT_EQ (box (maxBox).getNumItems(), 128);
    // The change of format narrows the range from 0..16383 to 0..127 and reports it, but says
    // nothing about the LSB controller.
    EXPECT_EQ (take(), (Reports { changed (Messages::midiOutMinValueIndex, 0.0f),
                                  changed (Messages::midiOutMaxValueIndex, 127.0f) }));

    // The value travels in one 7-bit byte of the message.
    typeInto (maxBox, "5000");
    EXPECT_EQ (box (maxBox).getText(), "127");
    EXPECT_EQ (take(), (Reports { changed (Messages::midiOutMaxValueIndex, 127.0f) }));

    // The switch kept its state: back in MIDI CC the wide range returns.
    panel.setOutputFormat (UIMidiOut::midiCc);
    EXPECT_TRUE (toggle().getToggleState());
    EXPECT_EQ (take(), (Reports { changed (Messages::midiOutMinValueIndex, 0.0f),
                                  changed (Messages::midiOutMaxValueIndex, 16383.0f) }));
}

//==============================================================================
// MIDI MODE

TEST_F (UIMidiOutTest, MidiModeReportsItsItemAndRelabelsTheNumber)
{
    showMidiCc();

    // The box's item numbers are not the event types: items 1, 2 and 3 stand for types 1, 3 and 4,
    // since type 2 is SysEx. The listener gets the item number. Item 1 comes last because it is
    // selected at the start, and choosing a selected item again reports nothing.
    struct Case
    {
        int item, eventType;
        const char* label;
    };
    for (const auto& c : { Case { 2, 3, "PARAM NO" }, Case { 3, 4, "PARAM NO" }, Case { 1, 1, "CC MSB" } })
    {
        choose (midiModeBox, c.item);
        EXPECT_EQ (panel.getEventType(), c.eventType);
        EXPECT_EQ (label (msbLabel).getText(), c.label);
        EXPECT_EQ (take(), (Reports { changed (Messages::midiOutModeIndex, (float) c.item) }));
    }
}

TEST_F (UIMidiOutTest, ParameterNumberAboveCcRangeBecomesControllerOne)
{
    showMidiCc();
    choose (midiModeBox, Messages::midiOutModeNrpn);
    typeInto (msbBox, "300");
    take();

    choose (midiModeBox, Messages::midiOutModeCc);
    // 300 does not fit the CC range and is replaced by 1, not held to 127 as a typed number would
    // be.
    EXPECT_EQ (box (msbBox).getText(), "1");
    const auto reports = take();
    // The list is not compared as a whole, because the corrected number may be reported more than
    // once. The mode report at its front keeps take() from folding such a repetition, so the first
    // two reports and the last are checked.
    ASSERT_GE (reports.size(), 2u);
    EXPECT_EQ (reports[0], changed (Messages::midiOutModeIndex, 1.0f));
    EXPECT_EQ (reports[1], changed (Messages::midiOutControllerIndex, 1.0f));
    EXPECT_EQ (reports.back(), changed (Messages::midiOutControllerIndex, 1.0f));
}

TEST_F (UIMidiOutTest, SetEventTypeActsThroughTheBoxLater)
{
    showMidiCc();

    panel.setEventType (4);
    EXPECT_TRUE (take().empty()); // the box's handler has not run yet
    EXPECT_EQ (panel.getEventType(), 1);
    settle();
    EXPECT_EQ (panel.getEventType(), 4);
    EXPECT_EQ (take(), (Reports { changed (Messages::midiOutModeIndex, 3.0f) }));

    // The same type again changes no selection and reports nothing; SysEx
    // (2) and other types are no MIDI mode.
    for (int type : { 4, 2, 0, 9 })
        panel.setEventType (type);
    settle();
    EXPECT_TRUE (take().empty());
    EXPECT_EQ (panel.getEventType(), 4);

    // Outside the MIDI CC format nothing happens.
    panel.setOutputFormat (UIMidiOut::midiSysEx);
    take();
    panel.setEventType (1);
    settle();
    EXPECT_TRUE (take().empty());
    // Item 3 is still NRPN: the call made in the SysEx format is dropped, not kept for the return
    // to MIDI CC.
    EXPECT_EQ (box (midiModeBox).getSelectedId(), 3);
}

//==============================================================================
// COMMAND

TEST_F (UIMidiOutTest, CommandTextIsSentWhenTheEngineCanSendIt)
{
    // What is typed, what goes to the listener and what the field then shows. An empty sent text
    // means the command is refused; the message goes out all the same. Characters are regrouped in
    // pairs whatever the spacing: "F0 7F 1 F7" becomes F0 7F 1F, the single 7 left over is
    // dropped, and without a closing F7 the command is refused.
    struct Case
    {
        juce::String typed, sent, shown;
    };
    // Builds n data bytes "01 ". With the XX after them, 23 make a body of 24 bytes, which is
    // still sent, and 24 make one of 25, which is refused.
    const auto ones = [] (int n) { return juce::String::repeatedString ("01 ", n); };
    const Case table[] = {
        { "F0 7F 01 XX F7", "f0 7f 01 xx f7", "F0 7F 01 XX F7" },
        { "F07F01XXF7", "f0 7f 01 xx f7", "F0 7F 01 XX F7" },
        { "f0;7f:01 xx  f7", "f0 7f 01 xx f7", "F0 7F 01 XX F7" },
        { "F0 7F 1 F7", "", "F0 7F 1F" },
        { "#s 41 10 xx ## f7", "#s 41 10 xx ## f7", "#S 41 10 XX ## F7" },
        { "#T4110XX##F7", "#t 41 10 xx ## f7", "#T 41 10 XX ## F7" },
        { "#X 41 XX F7", "#x 41 xx f7", "#X 41 XX F7" },
        { "F7 41 10 F7", "", "F7 41 10 F7" },
        { "F0 41 10 XX", "", "F0 41 10 XX" },
        { "", "", "" },
        { "F", "", "" },
        // The engine refuses data bytes of 0x80 and above.
        { "F0 41 80 XX F7", "", "F0 41 80 XX F7" },
        // and bodies of more than 24 bytes.
        { "F0 " + ones (23) + "XX F7", ("f0 " + ones (23) + "xx f7"), ("F0 " + ones (23) + "XX F7") },
        { "F0 " + ones (24) + "XX F7", "", ("F0 " + ones (24) + "XX F7") },
    };

    panel.setOutputFormat (UIMidiOut::midiSysEx);

    for (const auto& c : table)
    {
        take();
        typeCommand (c.typed);

        EXPECT_EQ (take(), (Reports { Report::message (Messages::sysexTemplateTag, c.sent) })) << c.typed;
        EXPECT_EQ (label (sysexText).getText(), c.shown) << c.typed;

        // What the user sees: green behind a template the lane sends, red behind one it cannot.
        const auto image = paint (panel);
        const auto expected = c.sent.isNotEmpty() ? validGreen : invalidRed;
        // Both points lie inside the COMMAND field (x 8 to 167, y 32 to 44), one near its right
        // end and one near its lower left corner, so the colour has to fill the whole field.
        EXPECT_TRUE (pixelNear (image, 166, 38, expected)) << c.typed;
        EXPECT_TRUE (pixelNear (image, 12, 42, expected)) << c.typed;
    }
}

TEST_F (UIMidiOutTest, EditingTheCommandGoesOnAtItsEnd)
{
    panel.setOutputFormat (UIMidiOut::midiSysEx);
    take();
    // Showing a stored command neither reports it nor demands that it is complete: this one has no
    // closing F7 yet.
    panel.showTarget (1, -1, "f0 7f 01");
    EXPECT_EQ (label (sysexText).getText(), "F0 7F 01");
    EXPECT_TRUE (take().empty());

    auto& field = label (sysexText);
    MouseEventSender (field).doubleClick ({ 20.0f, 6.0f });
    auto* editor = field.getCurrentTextEditor();
    ASSERT_NE (editor, nullptr);
    EXPECT_TRUE (editor->getHighlightedRegion().isEmpty());
    // The caret stands behind the 8 characters of "F0 7F 01" with nothing selected, so what is
    // typed next extends the command instead of replacing it.
    EXPECT_EQ (editor->getCaretPosition(), 8);

    // With false the helper does not select the text first and inserts at the caret. The whole
    // command is then reported in lower case, including the part shown in capitals.
    typeInto (field, " xx f7", false);
    EXPECT_EQ (take(), (Reports { Report::message (Messages::sysexTemplateTag, "f0 7f 01 xx f7") }));
}

//==============================================================================
// CV OUTPUT RANGE and the setters

TEST_F (UIMidiOutTest, CvRangeTexts)
{
    const auto message = [] (const char* text) { return Report::message (Messages::commandValue, text); };

    // Audio CV without a selected range sends nothing.
    panel.setOutputFormat (UIMidiOut::audioCv);
    EXPECT_TRUE (take().empty());

    choose (cvRangeBox, 1);
    choose (cvRangeBox, 3);
    // The two choices must differ: take() would fold two equal reports into one.
    EXPECT_EQ (take(), (Reports { message (Messages::cvOutPosNeg), message (Messages::cvOutNegOnly) }));

    // The lane panel's setter: the box's handler reports later, and only a change.
    panel.setCvOutputRange (2);
    EXPECT_TRUE (take().empty());
    settle();
    EXPECT_EQ (take(), (Reports { message (Messages::cvOutPosOnly) }));
    panel.setCvOutputRange (2);
    settle();
    EXPECT_TRUE (take().empty());

    // Setting the format sends the selected range at once.
    panel.setOutputFormat (UIMidiOut::midiCc);
    take();
    panel.setOutputFormat (UIMidiOut::audioCv);
    // No settle() here: the format change reports the range directly, not through the box's
    // handler.
    EXPECT_EQ (take(), (Reports { message (Messages::cvOutPosOnly) }));
}

TEST_F (UIMidiOutTest, SettersShowWithoutReporting)
{
    showMidiCc();

    // An LSB controller of 0 or more switches 14 BIT on, and the command appears in capitals.
    panel.showTarget (20, 52, "f0 43 xx f7");
    EXPECT_TRUE (toggle().getToggleState());
    EXPECT_EQ (box (msbBox).getText(), "20");
    EXPECT_EQ (box (lsbBox).getText(), "52");
    EXPECT_EQ (label (sysexText).getText(), "F0 43 XX F7");

    panel.showTarget (-1, -1, {});
    EXPECT_FALSE (toggle().getToggleState());
    EXPECT_EQ (box (msbBox).getText(), "-1");
    EXPECT_EQ (box (lsbBox).getText(), "52"); // kept, for the next switch-on

    panel.setValue (Messages::midiOutMinValueIndex, 10.0f);
    panel.setValue (Messages::midiOutMaxValueIndex, 100.0f);
    // setValue acts on the two range indices; the controller index leaves the MSB box at -1. The
    // NaN in the next call is ignored as well, so MAX keeps 100.
    panel.setValue (Messages::midiOutControllerIndex, 5.0f);
    panel.setValue (Messages::midiOutMaxValueIndex, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ (box (minBox).getText(), "10");
    EXPECT_EQ (box (maxBox).getText(), "100");
    EXPECT_EQ (box (msbBox).getText(), "-1");

    // An RPN or NRPN slot in 14 bit has no LSB controller to show it by.
    panel.showTarget (7, -1, {});
    // The showTarget call before has switched 14 BIT off. This one switches it on and replaces the
    // 52 kept in the LSB box with 7 + 32 = 39.
    panel.showFourteenBitParameter();
    EXPECT_TRUE (toggle().getToggleState());
    EXPECT_EQ (box (lsbBox).getText(), "39"); // paired as switching 14 BIT on pairs it

    // The message loop runs before the check, so a report that a setter had only put off would be
    // caught too.
    settle();
    EXPECT_TRUE (take().empty());
}

TEST_F (UIMidiOutTest, MidiFormatsReportTheirFullRange)
{
    struct Case
    {
        int format;
        bool fourteenBit;
        float max;
    };
    for (const auto& c : { Case { UIMidiOut::midiCc, false, 127.0f }, Case { UIMidiOut::midiCc, true, 16383.0f },
                           Case { UIMidiOut::midiSysEx, false, 127.0f }, Case { UIMidiOut::midiSysEx, true, 127.0f } })
    {
        panel.showTarget (1, c.fourteenBit ? 33 : -1, {});
        // Moves MIN away from 0, so the 0 reported next shows a real reset. Two rows in a row use
        // the same format: setting it again still resets and reports the range.
        panel.setValue (Messages::midiOutMinValueIndex, 10.0f);
        take();

        panel.setOutputFormat (c.format);
        EXPECT_EQ (take(), (Reports { changed (Messages::midiOutMinValueIndex, 0.0f),
                                      changed (Messages::midiOutMaxValueIndex, c.max) }))
            << c.format << " " << c.fourteenBit;
    }
}

//==============================================================================
// In a window, with the real pointer and keys

TEST_F (UIMidiOutTest, TypingIntoABoxInAWindow)
{
    if (! hasDisplay())
        GTEST_SKIP() << "needs a display";

    showMidiCc();
    // Puts the panel into a real window, since a click has to find its target by position there,
    // which the other tests avoid by opening the editor directly.
    OnScreenHost host (panel);

    juce::Label* field = nullptr;
    for (auto* c : box (msbBox).getChildren())
        if (auto* l = dynamic_cast<juce::Label*> (c))
            field = l;
    ASSERT_NE (field, nullptr);

    // One click on the number opens its editor, with the old number selected.
    host.pressAt (*field, { 10.0f, 6.0f });
    host.releaseAt (*field, { 10.0f, 6.0f });
    auto* editor = field->getCurrentTextEditor();
    ASSERT_NE (editor, nullptr);

    // Sends the digits as single key presses, so they go the way of real typing, through the
    // selection the click made. Return then commits 200, which CC mode holds to 127.
    for (auto character : juce::String ("200"))
        editor->keyPressed (juce::KeyPress (0, {}, character));
    editor->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    OnScreenHost::pump (100);

    EXPECT_EQ (box (msbBox).getText(), "127");
    EXPECT_EQ (take(), (Reports { changed (Messages::midiOutControllerIndex, 127.0f) }));
    snapshot (panel, "midi-out-cc-typed-in-window");
}
