#include "lane/SequenceController.h"
#include "KnobDrag.h"
#include "LookAndFeelFixture.h"
#include "Palette.h"
#include "RecordingParamListener.h"

#include "NoteDivisions.h"
#include "TidewellAudioProcessor.h"

using namespace EditorTestBench;

namespace
{
// The lane panel behind the strip: the controller paints nothing itself.
struct PanelBehind : juce::Component
{
    PanelBehind()
    {
        addAndMakeVisible (controller);
        controller.setBounds (0, 0, 144, 160);
        setSize (144, 160);
    }
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (Palette::panelBackground)); }

    SequenceController controller;
};

class SequenceControllerTest : public LookAndFeelTest
{
protected:
    SequenceControllerTest() { strip.addListener (&log); }

    // What the popup list does with a chosen item: select it and notify on
    // the next turn of the message loop.
    void choose (juce::ComboBox& box, int id)
    {
        box.setSelectedId (id);
        OnScreenHost::pump (20);
    }

    // Clicks into an editable text on screen (a box's or a knob's), replaces
    // it as typed and presses return; a box reports the edit on a later turn
    // of the message loop.
    void type (OnScreenHost&, juce::Component& owner, const juce::String& text)
    {
        juce::Label* label = nullptr;
        for (auto* child : owner.getChildren())
            if (auto* found = dynamic_cast<juce::Label*> (child))
                label = found;
        ASSERT_NE (label, nullptr);

        // The click goes straight to the text's own handlers: the system
        // pointer's late motion events could end a dispatched press elsewhere.
        // The window is still needed, for the text field's focus and for the
        // click to count as inside.
        MouseEventSender mouse (*label);
        mouse.click (label->getLocalBounds().getCentre().toFloat());
        auto* editor = label->getCurrentTextEditor();
        ASSERT_NE (editor, nullptr) << "an editable text opens its field on a click";
        editor->selectAll();
        editor->insertTextAtCaret (text);
        editor->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));

        // Return closes the field on a later turn of the loop, behind the
        // window's repaints; a box then reports on the turn after.
        const auto until = juce::Time::getMillisecondCounter() + 3000;
        while (label->getCurrentTextEditor() != nullptr && juce::Time::getMillisecondCounter() < until)
            OnScreenHost::pump (10);
        EXPECT_EQ (label->getCurrentTextEditor(), nullptr) << "return closes the field";
        OnScreenHost::pump (20);
        OnScreenHost::pump (20);
    }

    static juce::String changed (int index, double value)
    {
        return "changed " + juce::String (index) + " " + juce::String ((float) value);
    }

    PanelBehind panel;
    SequenceController& strip = panel.controller;
    RecordingParamListener log;
};

juce::String lines (std::initializer_list<juce::String> items)
{
    juce::StringArray array;
    for (const auto& item : items)
        array.add (item);
    return array.joinIntoString (" | ");
}

juce::String itemTexts (const juce::ComboBox& box)
{
    juce::StringArray texts;
    for (int k = 0; k < box.getNumItems(); ++k)
        texts.add (juce::String (box.getItemId (k)) + ":" + box.getItemText (k));
    return texts.joinIntoString (" ");
}
} // namespace

TEST_F (SequenceControllerTest, KnobsHaveTheirNamesRangesAndTextBoxes)
{
    struct Case
    {
        juce::Slider* knob;
        const char* name;
        double minimum, maximum, interval;
        juce::Slider::TextEntryBoxPosition textBox;
        int boxWidth, boxHeight;
        juce::uint32 textColour, backgroundColour;
        bool returnsToZero;
        juce::Rectangle<int> bounds;
    };
    const Case table[] = {
        { strip.syncRateKnob.get(),
          "freq_knob",
          0.04,
          0.96,
          0.04,
          juce::Slider::NoTextBox,
          50,
          10,
          0xffcdcdcd,
          0x00ffffff,
          false,
          { 80, 8, 48, 58 } },
        { strip.freeRateKnob.get(),
          "freq_knob",
          0.0001,
          1.0,
          0.0001,
          juce::Slider::NoTextBox,
          50,
          10,
          0xffcdcdcd,
          0x00ffffff,
          false,
          { 80, 8, 48, 58 } },
        { strip.swingSlider.get(),
          "slider_swing",
          -0.5,
          0.5,
          0.01,
          juce::Slider::TextBoxBelow,
          40,
          11,
          0xa8ffffff,
          0x00000000,
          true,
          { 58, 92, 40, 50 } },
        { strip.offsetSlider.get(),
          "slider_offset",
          -0.5,
          0.5,
          0.01,
          juce::Slider::TextBoxBelow,
          40,
          11,
          0xffcdcdcd,
          0x00ffffff,
          true,
          { 1, 92, 31, 42 } },
        { strip.gainSlider.get(),
          "slider_gain",
          -1.0,
          1.0,
          0.01,
          juce::Slider::TextBoxBelow,
          40,
          11,
          0xa8ffffff,
          0x00000000,
          true,
          { 98, 92, 40, 50 } },
        { strip.slewSlider.get(),
          "slider_offset",
          0.0,
          1.0,
          0.01,
          juce::Slider::TextBoxBelow,
          40,
          11,
          0xffcdcdcd,
          0x00ffffff,
          true,
          { 29, 111, 31, 42 } },
    };

    for (const auto& c : table)
    {
        SCOPED_TRACE (c.name);
        auto& knob = *c.knob;
        EXPECT_EQ (knob.getName(), c.name);
        EXPECT_EQ (knob.getBounds(), c.bounds);
        EXPECT_EQ (knob.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
        EXPECT_DOUBLE_EQ (knob.getMinimum(), c.minimum);
        EXPECT_DOUBLE_EQ (knob.getMaximum(), c.maximum);
        EXPECT_DOUBLE_EQ (knob.getInterval(), c.interval);
        EXPECT_EQ (knob.getTextBoxPosition(), c.textBox);
        EXPECT_EQ (knob.getTextBoxWidth(), c.boxWidth);
        EXPECT_EQ (knob.getTextBoxHeight(), c.boxHeight);
        EXPECT_TRUE (knob.isTextBoxEditable());
        EXPECT_EQ (knob.findColour (juce::Slider::rotarySliderFillColourId), juce::Colour (0x7fffffff));
        EXPECT_EQ (knob.findColour (juce::Slider::rotarySliderOutlineColourId), juce::Colour (0x66ffffff));
        EXPECT_EQ (knob.findColour (juce::Slider::textBoxBackgroundColourId), juce::Colour (c.backgroundColour));
        EXPECT_EQ (knob.getDoubleClickReturnValue() == 0.0 && knob.isDoubleClickReturnEnabled(), c.returnsToZero);
    }

    // The FREE knob spends half its travel on the lowest quarter of the range.
    EXPECT_NEAR (strip.freeRateKnob->valueToProportionOfLength (0.0001 + 0.9999 * 0.25), 0.5, 1.0e-9);
    EXPECT_NEAR (strip.syncRateKnob->valueToProportionOfLength (0.5), 0.5, 1.0e-9);
}

TEST_F (SequenceControllerTest, BoxesAndLabelsHaveTheirItemsTextsAndPlaces)
{
    struct BoxCase
    {
        juce::ComboBox* box;
        const char* name;
        bool editable;
        const char* nothingSelected;
        juce::String items;
        juce::Rectangle<int> bounds;
    };
    juce::StringArray ratioItems;
    for (int n = 1; n <= 32; ++n)
        ratioItems.add (juce::String (n) + ":" + juce::String (n));

    const BoxCase boxes[] = {
        { strip.modeBox.get(), "comboBoxOutputMode", false, "MODE", "1:CURVES 2:STEPS 3:SLOPES", { 0, 0, 64, 13 } },
        { strip.rateModeBox.get(), "comboBoxFreqMode", false, "SYNC", "1:SYNC 2:RATIO 3:FREE", { 0, 16, 64, 13 } },
        { strip.stepsBox.get(), "comboBoxNumSteps", true, "8", "1:1 2:8 3:16 4:32 5:64", { 0, 32, 64, 13 } },
        { strip.directionBox.get(),
          "comboBoxDirection",
          false,
          ">>",
          "1:>> 2:<< 3:>..< 4:>.< 5:RAND",
          { 0, 48, 64, 13 } },
        { strip.triggerBox.get(), "new combo box", false, "HOST", "1:HOST 2:NOTE 3:NOTE+Q", { 0, 64, 64, 13 } },
        { strip.ratioNumeratorBox.get(),
          "selectBox_RatioNum",
          true,
          "1",
          ratioItems.joinIntoString (" "),
          { 80, 16, 48, 13 } },
        { strip.ratioDenominatorBox.get(),
          "selectBox_RatioDenum",
          true,
          "4",
          ratioItems.joinIntoString (" "),
          { 80, 48, 48, 13 } },
    };
    for (const auto& c : boxes)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (c.box->getName(), c.name);
        EXPECT_EQ (c.box->getBounds(), c.bounds);
        EXPECT_EQ (c.box->isTextEditable(), c.editable);
        EXPECT_EQ (c.box->getTextWhenNothingSelected(), c.nothingSelected);
        EXPECT_EQ (c.box->getTextWhenNoChoicesAvailable(), "(no choices)");
        EXPECT_EQ (c.box->getJustificationType(), juce::Justification (juce::Justification::centred));
        EXPECT_EQ (itemTexts (*c.box), c.items);
    }

    // The trigger list groups its items under two headings.
    juce::StringArray headings;
    for (juce::PopupMenu::MenuItemIterator it (*strip.triggerBox->getRootMenu()); it.next();)
        if (it.getItem().isSectionHeader)
            headings.add (it.getItem().text);
    EXPECT_EQ (headings.joinIntoString ("|"), "TRIGGER BY|TRIGGER + QUANTIZE");

    struct LabelCase
    {
        juce::Label* label;
        const char* text;
        juce::Rectangle<int> bounds;
        juce::uint32 colour;
    };
    const LabelCase labels[] = {
        { strip.slewLabel.get(), "SLEW", { 25, 102, 40, 10 }, 0x48ffffff },
        { strip.rateValueLabel.get(), "0", { 72, 64, 64, 13 }, 0xb8ffffff },
        { strip.ratioSlashLabel.get(), "/", { 79, 32, 40, 12 }, 0x48ffffff },
        { strip.rateLabel.get(), "RATE", { 72, 0, 64, 10 }, 0x48ffffff },
        { strip.swingLabel.get(), "SWING", { 58, 83, 40, 10 }, 0x48ffffff },
        { strip.offsetLabel.get(), "OFFSET\n", { -10, 83, 56, 10 }, 0x48ffffff },
        { strip.gainLabel.get(), "GAIN\n", { 98, 83, 40, 10 }, 0x48ffffff },
    };
    for (const auto& c : labels)
    {
        SCOPED_TRACE (c.text);
        EXPECT_EQ (c.label->getName(), "new label");
        EXPECT_EQ (c.label->getText(), c.text);
        EXPECT_EQ (c.label->getBounds(), c.bounds);
        EXPECT_EQ (c.label->findColour (juce::Label::textColourId), juce::Colour (c.colour));
        EXPECT_FALSE (c.label->isEditable());
        EXPECT_FLOAT_EQ (c.label->getFont().getHeight(), 11.0f);
        EXPECT_EQ (c.label->getFont().getTypefaceName(), c.label == strip.rateValueLabel.get()
                                                             ? juce::Font::getDefaultSansSerifFontName()
                                                             : "Bitstream_Mono");
    }

    // Until the lane's rate mode is shown: the FREE knob with its text.
    EXPECT_TRUE (strip.freeRateKnob->isVisible());
    EXPECT_TRUE (strip.rateValueLabel->isVisible());
    EXPECT_FALSE (strip.syncRateKnob->isVisible());
    EXPECT_FALSE (strip.ratioNumeratorBox->isVisible());
    EXPECT_FALSE (strip.ratioDenominatorBox->isVisible());
    EXPECT_FALSE (strip.ratioSlashLabel->isVisible());
}

TEST_F (SequenceControllerTest, DraggingAKnobSendsItsGestureAndValues)
{
    struct Case
    {
        const char* name;
        juce::Slider* knob;
        int index, rateMode;
    };
    const Case table[] = {
        { "SYNC RATE", strip.syncRateKnob.get(), 1, 1 }, { "FREE RATE", strip.freeRateKnob.get(), 1, 3 },
        { "SWING", strip.swingSlider.get(), 5, 1 },      { "OFFSET", strip.offsetSlider.get(), 7, 1 },
        { "GAIN", strip.gainSlider.get(), 10, 1 },       { "SLEW", strip.slewSlider.get(), 17, 1 },
    };

    for (const auto& c : table)
    {
        SCOPED_TRACE (c.name);
        strip.setIntParameter (4, c.rateMode);
        ASSERT_TRUE (c.knob->isVisible());
        const double startPosition = c.knob->valueToProportionOfLength (c.knob->getValue());
        log.take();

        // 250 pixels cover the whole travel: 50 up is a fifth of it.
        dragKnobUp (*c.knob, 50.0f);

        const double expected =
            c.knob->snapValue (c.knob->proportionOfLengthToValue (startPosition + 0.2), juce::Slider::absoluteDrag);
        EXPECT_NEAR (c.knob->getValue(), expected, c.knob->getInterval());
        const auto sent = log.lines;
        log.take();
        ASSERT_GE (sent.size(), 3);
        EXPECT_EQ (sent[0], "begin " + juce::String (c.index));
        EXPECT_EQ (sent[sent.size() - 2], changed (c.index, c.knob->getValue()));
        EXPECT_EQ (sent[sent.size() - 1], "end " + juce::String (c.index));
        for (int k = 1; k < sent.size() - 1; ++k)
            EXPECT_TRUE (sent[k].startsWith ("changed " + juce::String (c.index) + " ")) << sent[k];
    }

    // The rate text follows the RATE knob while it is dragged.
    strip.setIntParameter (4, 1);
    EXPECT_EQ (strip.rateValueLabel->getText(), CoreAudio::getDivisionText ((float) strip.syncRateKnob->getValue()));
}

TEST_F (SequenceControllerTest, TypedStepCountsAndRatiosAreClampedAndShown)
{
    if (! hasDisplay())
        GTEST_SKIP() << "typing needs the box on screen";
    strip.setIntParameter (4, 2); // the ratio boxes are shown in RATIO only
    OnScreenHost host (panel);

    struct Case
    {
        juce::ComboBox* box;
        const char* typed;
        const char* shown;
        juce::String sent;
    };
    const Case table[] = {
        { strip.stepsBox.get(), "0", "1", changed (6, 1) },
        { strip.stepsBox.get(), "abc", "1", changed (6, 1) },
        { strip.stepsBox.get(), "", "1", changed (6, 1) },
        { strip.stepsBox.get(), "500", "128", changed (6, 128) },
        { strip.stepsBox.get(), "12", "12", changed (6, 12) },
        { strip.stepsBox.get(), "24 steps", "24", changed (6, 24) },
        // Far beyond the int range: still the most steps, not a wrapped number.
        { strip.stepsBox.get(), "4294967300", "128", changed (6, 128) },
        { strip.stepsBox.get(), "-3", "1", changed (6, 1) },
        { strip.ratioNumeratorBox.get(), "70", "64", changed (2, 64) },
        { strip.ratioNumeratorBox.get(), "0.5", "1", changed (2, 1) },
        { strip.ratioNumeratorBox.get(), "40", "40", changed (2, 40) },
        { strip.ratioNumeratorBox.get(), "", "1", changed (2, 1) },
        { strip.ratioDenominatorBox.get(), "7", "7", changed (3, 7) },
        { strip.ratioDenominatorBox.get(), "1e9", "64", changed (3, 64) },
    };

    for (const auto& c : table)
    {
        SCOPED_TRACE (juce::String (c.box->getName()) + " <- \"" + c.typed + "\"");
        // Start from a text of its own: an unchanged text is no edit.
        c.box->setText ("16", juce::dontSendNotification);
        log.take();

        type (host, *c.box, c.typed);

        EXPECT_EQ (c.box->getText(), c.shown);
        EXPECT_EQ (log.take(), lines ({ c.sent }));
    }
}

TEST_F (SequenceControllerTest, ChoosingAnItemSendsItsValue)
{
    struct Case
    {
        juce::ComboBox* box;
        int id;
        juce::String sent;
    };
    const Case table[] = {
        { strip.modeBox.get(), 1, changed (0, 1) },
        { strip.modeBox.get(), 2, changed (0, 2) },
        { strip.modeBox.get(), 3, changed (0, 3) },
        { strip.directionBox.get(), 1, changed (8, 1) },
        { strip.directionBox.get(), 2, changed (8, 2) },
        { strip.directionBox.get(), 3, changed (8, 3) },
        { strip.directionBox.get(), 4, changed (8, 4) },
        { strip.directionBox.get(), 5, changed (8, 5) },
        { strip.triggerBox.get(), 1, changed (9, 1) },
        { strip.triggerBox.get(), 2, changed (9, 2) },
        { strip.triggerBox.get(), 3, changed (9, 3) },
        // Step counts and ratios travel as numbers, not as item ids.
        { strip.stepsBox.get(), 1, changed (6, 1) },
        { strip.stepsBox.get(), 2, changed (6, 8) },
        { strip.stepsBox.get(), 3, changed (6, 16) },
        { strip.stepsBox.get(), 4, changed (6, 32) },
        { strip.stepsBox.get(), 5, changed (6, 64) },
        { strip.ratioNumeratorBox.get(), 5, changed (2, 5) },
        { strip.ratioDenominatorBox.get(), 32, changed (3, 32) },
    };

    for (const auto& c : table)
    {
        SCOPED_TRACE (juce::String (c.box->getName()) + " item " + juce::String (c.id));
        c.box->setSelectedId (0, juce::dontSendNotification);
        log.take();
        choose (*c.box, c.id);
        EXPECT_EQ (log.take(), lines ({ c.sent }));
        ASSERT_EQ (log.sources.getLast(), &strip);
    }
}

TEST_F (SequenceControllerTest, EachRateModeKeepsItsOwnKnobPosition)
{
    // As after a state load: the lane runs in SYNC at 1/4 t.
    strip.setFloatParameter (1, 0.48f);
    strip.setIntParameter (4, 1);
    EXPECT_TRUE (strip.syncRateKnob->isVisible());
    EXPECT_FALSE (strip.freeRateKnob->isVisible());
    EXPECT_EQ (strip.rateValueLabel->getText(), "1/4 t");

    // The first switch of the window sends the knob as it stands, not the
    // bottom of its range.
    choose (*strip.rateModeBox, 3);
    EXPECT_EQ (log.take(), lines ({ changed (4, 3), changed (1, 0.48) }));
    EXPECT_TRUE (strip.freeRateKnob->isVisible());
    EXPECT_FALSE (strip.syncRateKnob->isVisible());
    EXPECT_EQ (strip.rateValueLabel->getText(), "9.600Hz");

    dragKnobUp (*strip.freeRateKnob, 25.0f);
    const double freeValue = strip.freeRateKnob->getValue();
    ASSERT_GT (freeValue, 0.5);
    strip.setFloatParameter (1, (float) freeValue); // the window's timer shows the new Freq
    log.take();

    // SYNC comes back to its own position, sent at once and echoed once the
    // restored knob notifies (the timer had moved it with the FREE Freq).
    choose (*strip.rateModeBox, 1);
    EXPECT_EQ (log.take(), lines ({ changed (4, 1), changed (1, 0.48), changed (1, 0.48) }));
    EXPECT_DOUBLE_EQ (strip.syncRateKnob->getValue(), 0.48);
    EXPECT_EQ (strip.rateValueLabel->getText(), "1/4 t");
    EXPECT_TRUE (strip.syncRateKnob->isVisible());

    // And so does FREE, after the timer showed the SYNC Freq in both knobs.
    strip.setFloatParameter (1, 0.48f);
    choose (*strip.rateModeBox, 3);
    EXPECT_EQ (log.take(), lines ({ changed (4, 3), changed (1, freeValue), changed (1, freeValue) }));
    EXPECT_DOUBLE_EQ (strip.freeRateKnob->getValue(), freeValue);
}

TEST_F (SequenceControllerTest, ShowingARateModeBeforeAnySwitchKeepsTheKnobShown)
{
    struct Case
    {
        int mode;
        float freq;
        const char* text;
    };
    const Case table[] = { { 1, 0.72f, "1/16 t" }, { 3, 0.72f, "14.40Hz" } };
    for (const auto& c : table)
    {
        SequenceController fresh;
        RecordingParamListener freshLog;
        fresh.addListener (&freshLog);
        fresh.setFloatParameter (1, c.freq);
        fresh.setIntParameter (4, c.mode);

        auto& knob = c.mode == 1 ? *fresh.syncRateKnob : *fresh.freeRateKnob;
        EXPECT_NEAR (knob.getValue(), c.freq, 1.0e-6) << "mode " << c.mode;
        EXPECT_EQ (fresh.rateValueLabel->getText(), c.text);
        OnScreenHost::pump (20);
        EXPECT_TRUE (freshLog.lines.isEmpty());
    }
}

TEST_F (SequenceControllerTest, SwitchingToRatioSendsTheNumbersTheBoxesShow)
{
    struct Case
    {
        const char* name;
        float numerator, denominator; // 0: the box shows nothing
        juce::String sent;
        const char* numeratorText;
    };
    const Case table[] = {
        { "from the list", 3.0f, 8.0f, lines ({ changed (4, 2), changed (2, 3), changed (3, 8) }), "3" },
        // Beyond the list: shown as a text and sent as it is.
        { "above 32", 40.0f, 4.0f, lines ({ changed (4, 2), changed (2, 40), changed (3, 4) }), "40" },
        // A host value beyond the range is sent within it.
        { "above 64", 100.0f, 4.0f, lines ({ changed (4, 2), changed (2, 64), changed (3, 4) }), "100" },
        // A box without a text sends nothing: the lane keeps that number.
        { "empty", 0.0f, 6.0f, lines ({ changed (4, 2), changed (3, 6) }), "" },
    };

    for (const auto& c : table)
    {
        SCOPED_TRACE (c.name);
        SequenceController fresh;
        RecordingParamListener freshLog;
        fresh.addListener (&freshLog);
        fresh.setIntParameter (4, 1);
        if (c.numerator > 0.0f)
            fresh.setFloatParameter (2, c.numerator);
        fresh.setFloatParameter (3, c.denominator);
        EXPECT_EQ (fresh.ratioNumeratorBox->getText(), c.numeratorText);

        fresh.rateModeBox->setSelectedId (2);
        OnScreenHost::pump (20);

        EXPECT_EQ (freshLog.take(), c.sent);
        EXPECT_TRUE (fresh.ratioNumeratorBox->isVisible());
        EXPECT_TRUE (fresh.ratioSlashLabel->isVisible());
        EXPECT_FALSE (fresh.syncRateKnob->isVisible());
        EXPECT_FALSE (fresh.freeRateKnob->isVisible());
        EXPECT_FALSE (fresh.rateValueLabel->isVisible());
    }
}

TEST_F (SequenceControllerTest, RateTextShowsTheDivisionOrTheFrequency)
{
    struct Case
    {
        int mode;
        float value;
        const char* text;
    };
    // The text tells the rate the lane plays for the Freq shown, also where
    // the knob's grid cannot hold that Freq: below or above the divisions'
    // bands (the lane's "0" division), on a band's upper edge, or between two
    // places of the FREE knob.
    const Case table[] = {
        { 3, 0.5f, "10.00Hz" },    { 3, 0.04f, "0.800Hz" }, { 3, 1.0f, "20.00Hz" },
        { 3, 0.0001f, "0.002Hz" }, { 3, 0.0f, "0.000Hz" },  { 3, 0.123457f, "2.469Hz" },
        { 1, 0.48f, "1/4 t" },     { 1, 0.04f, "32/1" },    { 1, 0.96f, "1/64 t" },
        { 1, 0.0f, "0" },          { 1, 1.0f, "0" },        { 1, 0.5f, "1/4 t" },
        { 1, 0.1f, "16/1" },       { 1, 0.86f, "1/32 t" },
    };
    for (const auto& c : table)
    {
        strip.setIntParameter (4, c.mode);
        strip.setFloatParameter (1, c.value);
        EXPECT_EQ (strip.rateValueLabel->getText(), c.text) << "mode " << c.mode << " value " << c.value;

        // Inside the bands the SYNC knob stands on the division played.
        if (c.mode == 1 && c.value > 0.02f && c.value <= 0.98f)
        {
            EXPECT_EQ (CoreAudio::getDivisionText ((float) strip.syncRateKnob->getValue()), c.text) << c.value;
        }
    }

    // RATIO leaves the text as it was.
    const auto before = strip.rateValueLabel->getText();
    strip.setIntParameter (4, 2);
    strip.setFloatParameter (1, 0.5f);
    EXPECT_EQ (strip.rateValueLabel->getText(), before);
    EXPECT_TRUE (log.lines.isEmpty());
}

TEST_F (SequenceControllerTest, ShownValuesSendNothingButTheSlewIsEchoed)
{
    strip.setFloatParameter (5, 0.25f);
    strip.setFloatParameter (7, -0.1f);
    strip.setFloatParameter (10, 0.5f);
    strip.setIntParameter (0, 2);
    strip.setIntParameter (8, 5);
    strip.setIntParameter (9, 3);
    strip.setIntParameter (6, 24);
    OnScreenHost::pump (20);

    EXPECT_DOUBLE_EQ (strip.swingSlider->getValue(), 0.25);
    EXPECT_DOUBLE_EQ (strip.offsetSlider->getValue(), -0.1);
    EXPECT_DOUBLE_EQ (strip.gainSlider->getValue(), 0.5);
    EXPECT_EQ (strip.modeBox->getText(), "STEPS");
    EXPECT_EQ (strip.directionBox->getText(), "RAND");
    EXPECT_EQ (strip.triggerBox->getText(), "NOTE+Q");
    EXPECT_EQ (strip.stepsBox->getText(), "24");
    EXPECT_TRUE (log.lines.isEmpty());

    // The slew knob reports a new value back once the message loop runs, and
    // only a new one.
    strip.setFloatParameter (17, 0.3f);
    EXPECT_TRUE (log.lines.isEmpty());
    OnScreenHost::pump (20);
    EXPECT_EQ (log.take(), lines ({ changed (17, 0.3) }));
    strip.setFloatParameter (17, 0.3f);
    OnScreenHost::pump (20);
    EXPECT_TRUE (log.lines.isEmpty());
}

TEST_F (SequenceControllerTest, StripSnapshotsInEachRateModeAndType)
{
    strip.setFloatParameter (1, 0.48f);
    strip.setFloatParameter (2, 3.0f);
    strip.setFloatParameter (3, 8.0f);
    strip.setFloatParameter (5, 0.2f);
    strip.setFloatParameter (10, -0.5f);
    strip.setIntParameter (6, 16);
    strip.setIntParameter (8, 1);
    strip.setIntParameter (9, 1);

    const juce::Colour panelColour (Palette::panelBackground);
    const juce::Point<int> knobBody (96, 30); // upper left of the RATE knob's light body
    struct Case
    {
        int rateMode, type;
        const char* name;
        bool knobShown;
    };
    const Case table[] = {
        { 1, 1, "sync-curves", true }, { 2, 1, "ratio-curves", false }, { 3, 1, "free-curves", true },
        { 1, 2, "sync-steps", true },  { 1, 3, "sync-slopes", true },
    };
    for (const auto& c : table)
    {
        SCOPED_TRACE (c.name);
        strip.setIntParameter (4, c.rateMode);
        strip.setIntParameter (0, c.type);
        const auto image = snapshot (panel, juce::String ("sequence-controller-") + c.name);
        snapshot (panel, juce::String ("sequence-controller-") + c.name + "-x2", 2.0f);

        EXPECT_EQ (pixelAt (image, knobBody.x, knobBody.y).getBrightness() > 0.4f, c.knobShown);
        // The rate text under the knob, or nothing there in RATIO.
        EXPECT_EQ (anyPixelDiffers (image, { 72, 66, 64, 10 }, panelColour, 24), c.knobShown);
        // The "/" between the ratio boxes, where the knob stands otherwise.
        if (! c.knobShown)
        {
            EXPECT_TRUE (anyPixelDiffers (image, { 95, 34, 8, 9 }, panelColour, 24));
        }
    }
}

TEST_F (SequenceControllerTest, TypedKnobValuesStayInTheKnobsRange)
{
    if (! hasDisplay())
        GTEST_SKIP() << "typing needs the knob on screen";
    OnScreenHost host (panel);

    struct Case
    {
        juce::Slider* knob;
        int index;
        const char* typed;
        double value;
    };
    const Case table[] = {
        { strip.swingSlider.get(), 5, "0.3", 0.3 },      { strip.swingSlider.get(), 5, "2", 0.5 },
        { strip.offsetSlider.get(), 7, "-0.25", -0.25 }, { strip.offsetSlider.get(), 7, "-9", -0.5 },
        { strip.gainSlider.get(), 10, "-5", -1.0 },      { strip.gainSlider.get(), 10, "0.456", 0.46 },
        { strip.slewSlider.get(), 17, "0.7", 0.7 },      { strip.slewSlider.get(), 17, "-1", 0.0 },
    };
    for (const auto& c : table)
    {
        SCOPED_TRACE (juce::String (c.index) + " <- " + c.typed);
        c.knob->setValue (0.1, juce::dontSendNotification);
        log.take();

        type (host, *c.knob, c.typed);

        EXPECT_NEAR (c.knob->getValue(), c.value, 1.0e-9);
        const auto i = juce::String (c.index);
        EXPECT_EQ (log.take(), lines ({ "begin " + i, changed (c.index, c.value), "end " + i }));
    }
}

TEST_F (SequenceControllerTest, DoubleClickReturnsAKnobToZero)
{
    struct Case
    {
        juce::Slider* knob;
        int index;
    };
    const Case table[] = { { strip.swingSlider.get(), 5 },
                           { strip.offsetSlider.get(), 7 },
                           { strip.gainSlider.get(), 10 },
                           { strip.slewSlider.get(), 17 } };
    for (const auto& c : table)
    {
        c.knob->setValue (0.3, juce::dontSendNotification);
        log.take();
        MouseEventSender mouse (*c.knob);
        mouse.doubleClick (c.knob->getLocalBounds().getCentre().toFloat());

        EXPECT_EQ (c.knob->getValue(), 0.0) << c.index;
        const auto i = juce::String (c.index);
        EXPECT_TRUE (log.take().endsWith (lines ({ "begin " + i, changed (c.index, 0.0), "end " + i }))) << c.index;
    }

    // The RATE knobs have no such return.
    strip.setIntParameter (4, 1);
    strip.setFloatParameter (1, 0.48f);
    MouseEventSender mouse (*strip.syncRateKnob);
    mouse.doubleClick (strip.syncRateKnob->getLocalBounds().getCentre().toFloat());
    EXPECT_DOUBLE_EQ (strip.syncRateKnob->getValue(), 0.48);
}

namespace
{
// Sets lane parameters from the strip's messages by their kind, as the
// editor window does for a lane panel.
struct LaneParameterSetter : ComponentParamChangedListener
{
    explicit LaneParameterSetter (const LaneParameterTable& laneTable) : table (laneTable) {}

    void componentParamChanged (juce::Component*, int index, float value) override
    {
        table[index]->setUnitValueNotifying (value);
    }
    void componentParamGestureBegin (juce::Component*, int) override {}
    void componentParamGestureEnd (juce::Component*, int) override {}
    void componentMessage (juce::Component*, int, juce::String) override {}

    const LaneParameterTable& table;
};
} // namespace

TEST_F (SequenceControllerTest, RateModeSwitchesKeepTheLaneRunningAtTheRateShown)
{
    TidewellAudioProcessor processor;
    const auto& table = processor.laneParameters[0];
    LaneParameterSetter setter (table);
    strip.addListener (&setter);
    const auto& clock = processor.lanes[0].curveEngine->getClock();

    // The window shows a new lane once: SYNC at Freq 0.44, ratio 1 / 4.
    strip.setFloatParameter (1, table[1]->getValue());
    strip.setFloatParameter (2, table[2]->getRangedValue());
    strip.setFloatParameter (3, table[3]->getRangedValue());
    strip.setIntParameter (4, table[4]->getIntValue());
    ASSERT_EQ (strip.rateModeBox->getSelectedId(), 1);

    // FREE runs at the knob's place, 0.44 of 20 Hz: not stopped at the range's foot.
    choose (*strip.rateModeBox, 3);
    EXPECT_EQ (table[4]->getIntValue(), 3);
    EXPECT_NEAR (table[1]->getValue(), 0.44f, 1.0e-6f);
    EXPECT_NEAR (clock.getFrequency(), 8.8, 1.0e-5);

    // The host leaves a ratio of 40 / 4, beyond the list; RATIO keeps it.
    table[2]->setRangedValueNotifying (40.0f);
    strip.setFloatParameter (2, table[2]->getRangedValue());
    choose (*strip.rateModeBox, 2);
    EXPECT_EQ (table[4]->getIntValue(), 2);
    EXPECT_FLOAT_EQ (table[2]->getRangedValue(), 40.0f);
    EXPECT_FLOAT_EQ (table[3]->getRangedValue(), 4.0f);
    EXPECT_EQ (strip.ratioNumeratorBox->getText(), "40");

    // Back to SYNC: the division the SYNC knob showed.
    choose (*strip.rateModeBox, 1);
    EXPECT_EQ (table[4]->getIntValue(), 1);
    EXPECT_NEAR (table[1]->getValue(), 0.44f, 1.0e-6f);
    EXPECT_EQ (strip.rateValueLabel->getText(), CoreAudio::getDivisionText (0.44f));
}
