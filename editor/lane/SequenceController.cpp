#include "lane/SequenceController.h"

#include "LaneParameterTable.h"
#include "NoteDivisions.h"
#include "NumberText.h"

#include <cmath>

namespace
{
using Index = LaneParameterTable::Index;

const juce::Colour labelTextColour (0x48ffffff);
const juce::Colour rateValueTextColour (0xb8ffffff);
const juce::Colour knobTextColour (0xffcdcdcd);
const juce::Colour valueTextColour (0xa8ffffff);
const juce::Colour highlightColour (0xbe4dc1eb);

constexpr int maxSteps = 128;
constexpr double minRatio = 1.0, maxRatio = 64.0;

// The SYNC knob's grid, one place inside each division's band of Freq values.
constexpr double syncKnobLowest = 0.04, syncKnobHighest = 0.96, syncKnobInterval = 0.04;

// Where the SYNC knob shows a Freq: on its grid, in the band of the division
// the lane plays for it. The nearest grid place is not always that: a Freq
// on a band's upper edge (0.5, the top of "1/4 t") is as near the next
// band's place. Below and above the bands the knob stands at its end.
double syncKnobPlaceFor (float freq)
{
    const double steps = std::round (((double) freq - syncKnobLowest) / syncKnobInterval);
    double place = juce::jlimit (syncKnobLowest, syncKnobHighest, syncKnobLowest + steps * syncKnobInterval);

    if (CoreAudio::getDivisionIndexForValue ((float) place) != CoreAudio::getDivisionIndexForValue (freq) &&
        place > (double) freq && place > syncKnobLowest)
        place -= syncKnobInterval;

    return place;
}

std::unique_ptr<juce::Label> makeLabel (const juce::String& text, bool defaultTypeface = false)
{
    auto label = std::make_unique<juce::Label> ("new label", juce::translate (text));
    label->setFont (defaultTypeface ? juce::Font (11.0f, juce::Font::plain)
                                    : juce::Font ("Bitstream_Mono", 11.0f, juce::Font::plain));
    label->setJustificationType (juce::Justification::centred);
    label->setEditable (false, false, false);
    label->setColour (juce::Label::textColourId, labelTextColour);
    label->setColour (juce::TextEditor::textColourId, juce::Colour (0xff000000));
    label->setColour (juce::TextEditor::backgroundColourId, juce::Colour (0x00000000));
    return label;
}

struct KnobSetup
{
    const char* name;
    double minimum, maximum, interval;
    bool hasTextBox;
    bool valueColours; // the SWING and GAIN look: dim text with an accent highlight
};

std::unique_ptr<juce::Slider> makeKnob (const KnobSetup& setup, juce::Slider::Listener& listener)
{
    auto knob = std::make_unique<juce::Slider> (setup.name);
    knob->setRange (setup.minimum, setup.maximum, setup.interval);
    knob->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    if (setup.hasTextBox)
        knob->setTextBoxStyle (juce::Slider::TextBoxBelow, false, 40, 11);
    else
        knob->setTextBoxStyle (juce::Slider::NoTextBox, false, 50, 10);
    knob->setColour (juce::Slider::rotarySliderFillColourId, juce::Colour (0x7fffffff));
    knob->setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0x66ffffff));
    if (setup.valueColours)
    {
        knob->setColour (juce::Slider::textBoxTextColourId, valueTextColour);
        knob->setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (0x00000000));
        knob->setColour (juce::Slider::textBoxHighlightColourId, highlightColour);
    }
    else
    {
        knob->setColour (juce::Slider::textBoxTextColourId, knobTextColour);
        knob->setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (0x00ffffff));
    }
    if (setup.hasTextBox)
        knob->setDoubleClickReturnValue (true, 0.0);
    knob->addListener (&listener);
    return knob;
}

std::unique_ptr<juce::ComboBox> makeBox (const char* name, bool editable, const char* nothingSelected,
                                         const juce::StringArray& items, juce::ComboBox::Listener& listener)
{
    auto box = std::make_unique<juce::ComboBox> (name);
    box->setEditableText (editable);
    box->setJustificationType (juce::Justification::centred);
    box->setTextWhenNothingSelected (juce::translate (nothingSelected));
    box->setTextWhenNoChoicesAvailable (juce::translate ("(no choices)"));
    for (int k = 0; k < items.size(); ++k)
        box->addItem (juce::translate (items[k]), k + 1);
    box->addListener (&listener);
    return box;
}

juce::StringArray numberTexts (int count)
{
    juce::StringArray texts;
    for (int n = 1; n <= count; ++n)
        texts.add (juce::String (n));
    return texts;
}

// The number a ratio box's text stands for, within the ratio's range; empty
// for a text without one to send.
std::optional<double> ratioFromText (const juce::String& text)
{
    if (text.trim().isEmpty())
        return std::nullopt;

    const double number = text.getDoubleValue();
    return std::isnan (number) ? minRatio : juce::jlimit (minRatio, maxRatio, number);
}
// A ratio as text: a whole number without decimals, another one with the
// fewest digits that read back as the same value.
juce::String ratioText (float ratio)
{
    if (std::abs (ratio) < 1.0e6f && ratio == std::trunc (ratio))
        return juce::String ((int) ratio);

    for (int digits = 6; digits < 9; ++digits)
        if (const auto text = NumberText::general ((double) ratio, digits); text.getFloatValue() == ratio)
            return text;

    return NumberText::general ((double) ratio, 9);
}
} // namespace

SequenceController::SequenceController() : ComponentParamSender (static_cast<juce::Component&> (*this))
{
    createChildren();
    setSize (600, 400);

    syncRateKnob->setVisible (false);
    ratioNumeratorBox->setVisible (false);
    ratioDenominatorBox->setVisible (false);
    ratioSlashLabel->setVisible (false);
}

void SequenceController::createChildren()
{
    slewLabel = makeLabel ("SLEW");
    rateValueLabel = makeLabel ("0", true);
    rateValueLabel->setColour (juce::Label::textColourId, rateValueTextColour);
    ratioSlashLabel = makeLabel ("/");
    syncRateKnob = makeKnob ({ "freq_knob", syncKnobLowest, syncKnobHighest, syncKnobInterval, false, false }, *this);
    freeRateKnob = makeKnob ({ "freq_knob", 0.0001, 1.0, 0.0001, false, false }, *this);
    freeRateKnob->setSkewFactor (0.5, false);
    rateLabel = makeLabel ("RATE");
    swingSlider = makeKnob ({ "slider_swing", -0.5, 0.5, 0.01, true, true }, *this);
    swingLabel = makeLabel ("SWING");

    triggerBox = makeBox ("new combo box", false, "HOST", {}, *this);
    triggerBox->addSectionHeading (juce::translate ("TRIGGER BY"));
    triggerBox->addItem (juce::translate ("HOST"), 1);
    triggerBox->addItem (juce::translate ("NOTE"), 2);
    triggerBox->addSectionHeading (juce::translate ("TRIGGER + QUANTIZE"));
    triggerBox->addItem (juce::translate ("NOTE+Q"), 3);

    stepsBox = makeBox ("comboBoxNumSteps", true, "8", { "1", "8", "16", "32", "64" }, *this);
    directionBox = makeBox ("comboBoxDirection", false, ">>", { ">>", "<<", ">..<", ">.<", "RAND" }, *this);
    modeBox = makeBox ("comboBoxOutputMode", false, "MODE", { "CURVES", "STEPS", "SLOPES" }, *this);
    rateModeBox = makeBox ("comboBoxFreqMode", false, "SYNC", { "SYNC", "RATIO", "FREE" }, *this);
    offsetSlider = makeKnob ({ "slider_offset", -0.5, 0.5, 0.01, true, false }, *this);
    offsetLabel = makeLabel ("OFFSET\n");
    ratioNumeratorBox = makeBox ("selectBox_RatioNum", true, "1", numberTexts (32), *this);
    ratioDenominatorBox = makeBox ("selectBox_RatioDenum", true, "4", numberTexts (32), *this);
    gainSlider = makeKnob ({ "slider_gain", -1.0, 1.0, 0.01, true, true }, *this);
    gainLabel = makeLabel ("GAIN\n");
    slewSlider = makeKnob ({ "slider_offset", 0.0, 1.0, 0.01, true, false }, *this);

    for (auto* child : std::initializer_list<juce::Component*> {
             slewLabel.get(),           rateValueLabel.get(), ratioSlashLabel.get(), syncRateKnob.get(),
             freeRateKnob.get(),        rateLabel.get(),      swingSlider.get(),     swingLabel.get(),
             triggerBox.get(),          stepsBox.get(),       directionBox.get(),    modeBox.get(),
             rateModeBox.get(),         offsetSlider.get(),   offsetLabel.get(),     ratioNumeratorBox.get(),
             ratioDenominatorBox.get(), gainSlider.get(),     gainLabel.get(),       slewSlider.get() })
        addAndMakeVisible (child);
}

SequenceController::~SequenceController()
{
    // In the order they were created.
    slewLabel = nullptr;
    rateValueLabel = nullptr;
    ratioSlashLabel = nullptr;
    syncRateKnob = nullptr;
    freeRateKnob = nullptr;
    rateLabel = nullptr;
    swingSlider = nullptr;
    swingLabel = nullptr;
    triggerBox = nullptr;
    stepsBox = nullptr;
    directionBox = nullptr;
    modeBox = nullptr;
    rateModeBox = nullptr;
    offsetSlider = nullptr;
    offsetLabel = nullptr;
    ratioNumeratorBox = nullptr;
    ratioDenominatorBox = nullptr;
    gainSlider = nullptr;
    gainLabel = nullptr;
    slewSlider = nullptr;
}

void SequenceController::paint (juce::Graphics&)
{
    // Nothing of its own: the lane panel shows through.
}

void SequenceController::resized()
{
    slewLabel->setBounds (25, 102, 40, 10);
    rateValueLabel->setBounds (72, 64, 64, 13);
    ratioSlashLabel->setBounds (79, 32, 40, 12);
    syncRateKnob->setBounds (80, 8, 48, 58);
    freeRateKnob->setBounds (80, 8, 48, 58);
    rateLabel->setBounds (72, 0, 64, 10);
    swingSlider->setBounds (58, 92, 40, 50);
    swingLabel->setBounds (58, 83, 40, 10);
    triggerBox->setBounds (0, 64, 64, 13);
    stepsBox->setBounds (0, 32, 64, 13);
    directionBox->setBounds (0, 48, 64, 13);
    modeBox->setBounds (0, 0, 64, 13);
    rateModeBox->setBounds (0, 16, 64, 13);
    offsetSlider->setBounds (1, 92, 31, 42);
    offsetLabel->setBounds (-10, 83, 56, 10);
    ratioNumeratorBox->setBounds (80, 16, 48, 13);
    ratioDenominatorBox->setBounds (80, 48, 48, 13);
    gainSlider->setBounds (98, 92, 40, 50);
    gainLabel->setBounds (98, 83, 40, 10);
    slewSlider->setBounds (29, 111, 31, 42);
}

//==============================================================================
void SequenceController::setIntParameter (int index, int value)
{
    switch (index)
    {
    case Index::type:
        modeBox->setSelectedId (value, juce::dontSendNotification);
        break;
    case Index::direction:
        directionBox->setSelectedId (value, juce::dontSendNotification);
        break;
    case Index::retrig:
        triggerBox->setSelectedId (value, juce::dontSendNotification);
        break;
    case Index::numSteps:
        stepsBox->setText (juce::String (value), juce::dontSendNotification);
        break;
    case Index::freqMode:
        // The lane runs this mode at its own Freq, which the window shows in
        // the knobs: a position remembered from before would show a rate the
        // lane does not play.
        rateModeBox->setSelectedId (value, juce::dontSendNotification);
        showRateMode (value);
        placeKnobsAtShownFreq();
        updateRateLabel();
        break;
    default:
        break;
    }
}

void SequenceController::setFloatParameter (int index, float value)
{
    switch (index)
    {
    case Index::freq:
        shownFreq = value;
        placeKnobsAtShownFreq();
        updateRateLabel();
        break;
    case Index::ratioNum:
    case Index::ratioDenum:
    {
        auto& box = index == Index::ratioNum ? *ratioNumeratorBox : *ratioDenominatorBox;
        if (! std::isfinite (value))
            break;
        // The list holds 1..32; a larger ratio or one that is no whole
        // number (a host's or a typed one) shows as the box's text, so the
        // box never claims a ratio the lane does not run.
        const int number = (int) juce::jlimit (-1.0e6f, 1.0e6f, value);
        if ((float) number == value && box.indexOfItemId (number) >= 0)
            box.setSelectedId (number, juce::dontSendNotification);
        else
            box.setText (ratioText (value), juce::dontSendNotification);
        break;
    }
    case Index::swing:
        swingSlider->setValue (value, juce::dontSendNotification);
        break;
    case Index::offset:
        offsetSlider->setValue (value, juce::dontSendNotification);
        break;
    case Index::gain:
        gainSlider->setValue (value, juce::dontSendNotification);
        break;
    case Index::slew:
        // Echoed back as a change on a later turn of the message loop, so
        // the lane's slew follows the value shown.
        slewSlider->setValue (value, juce::sendNotificationAsync);
        break;
    default:
        break;
    }
}

void SequenceController::updateRateLabel()
{
    const int mode = rateModeBox->getSelectedId();

    if (mode == syncMode)
    {
        rateValueLabel->setText (CoreAudio::getDivisionText (rateShown (*syncRateKnob)), juce::dontSendNotification);
    }
    else if (mode == freeMode)
    {
        const float hertz = rateShown (*freeRateKnob) * 20.0f;
        rateValueLabel->setText (juce::String (hertz, hertz >= 10.0f ? 2 : 3) + "Hz", juce::dontSendNotification);
    }
}

void SequenceController::showRateMode (int mode)
{
    if (mode != syncMode && mode != ratioMode && mode != freeMode)
        return;

    rememberShownKnob (mode);
    shownRateMode = mode;

    syncRateKnob->setVisible (mode == syncMode);
    freeRateKnob->setVisible (mode == freeMode);
    ratioNumeratorBox->setVisible (mode == ratioMode);
    ratioDenominatorBox->setVisible (mode == ratioMode);
    ratioSlashLabel->setVisible (mode == ratioMode);
    rateValueLabel->setVisible (mode != ratioMode);
}

void SequenceController::rememberShownKnob (int nextMode)
{
    // Only the knob on screen stands for its mode: the hidden one follows
    // whatever Freq the lane plays in the mode shown.
    if (nextMode == shownRateMode)
        return;
    if (shownRateMode == syncMode)
        rememberedSyncValue = (float) syncRateKnob->getValue();
    else if (shownRateMode == freeMode)
        rememberedFreeValue = (float) freeRateKnob->getValue();
}

void SequenceController::placeKnobsAtShownFreq()
{
    if (! shownFreq.has_value())
        return;

    syncRateKnob->setValue (syncKnobPlaceFor (*shownFreq), juce::dontSendNotification);
    freeRateKnob->setValue (*shownFreq, juce::dontSendNotification);
}

float SequenceController::rateShown (const juce::Slider& knob) const
{
    return shownFreq.has_value() ? *shownFreq : (float) knob.getValue();
}

float SequenceController::rememberedOr (const std::optional<float>& remembered, const juce::Slider& knob)
{
    return remembered.has_value() ? *remembered : (float) knob.getValue();
}

//==============================================================================
int SequenceController::indexOfKnob (const juce::Slider* slider) const
{
    if (slider == syncRateKnob.get() || slider == freeRateKnob.get())
        return Index::freq;
    if (slider == swingSlider.get())
        return Index::swing;
    if (slider == offsetSlider.get())
        return Index::offset;
    if (slider == gainSlider.get())
        return Index::gain;
    if (slider == slewSlider.get())
        return Index::slew;
    return -1;
}

void SequenceController::sliderValueChanged (juce::Slider* slider)
{
    const int index = indexOfKnob (slider);
    if (index < 0)
        return;

    sendParamChanged (index, (float) slider->getValue());

    if (index == Index::freq)
    {
        shownFreq = (float) slider->getValue();
        updateRateLabel();
    }
}

void SequenceController::sliderDragStarted (juce::Slider* slider)
{
    const int index = indexOfKnob (slider);
    if (index >= 0)
        sendGestureBegin (index);
}

void SequenceController::sliderDragEnded (juce::Slider* slider)
{
    const int index = indexOfKnob (slider);
    if (index >= 0)
        sendGestureEnd (index);
}

void SequenceController::comboBoxChanged (juce::ComboBox* box)
{
    if (box == modeBox.get())
        sendParamChanged (Index::type, (float) box->getSelectedId());
    else if (box == directionBox.get())
        sendParamChanged (Index::direction, (float) box->getSelectedId());
    else if (box == triggerBox.get())
        sendParamChanged (Index::retrig, (float) box->getSelectedId());
    else if (box == stepsBox.get())
        commitStepsText();
    else if (box == ratioNumeratorBox.get())
        commitRatioText (*box, Index::ratioNum);
    else if (box == ratioDenominatorBox.get())
        commitRatioText (*box, Index::ratioDenum);
    else if (box == rateModeBox.get())
        switchRateMode (box->getSelectedId());
}

void SequenceController::commitStepsText()
{
    const int count = juce::jlimit (1, maxSteps, NumberText::leadingInt (stepsBox->getText()));
    stepsBox->setText (juce::String (count), juce::dontSendNotification);
    sendParamChanged (Index::numSteps, (float) count);
}

void SequenceController::commitRatioText (juce::ComboBox& box, int index)
{
    // A committed empty text still means the smallest ratio.
    const double number = ratioFromText (box.getText()).value_or (minRatio);
    box.setText (juce::String (number, 0), juce::dontSendNotification);
    sendParamChanged (index, (float) number);
}

void SequenceController::sendRatioBox (juce::ComboBox& box, int index)
{
    // A box showing nothing has no ratio to send; the lane keeps its own.
    if (const auto number = ratioFromText (box.getText()))
        sendParamChanged (index, (float) *number);
}

void SequenceController::switchRateMode (int mode)
{
    switch (mode)
    {
    case syncMode:
        showRateMode (syncMode);
        syncRateKnob->setValue (rememberedOr (rememberedSyncValue, *syncRateKnob), juce::sendNotificationAsync);
        sendParamChanged (Index::freqMode, (float) syncMode);
        sendParamChanged (Index::freq, (float) syncRateKnob->getValue());
        shownFreq = (float) syncRateKnob->getValue();
        updateRateLabel();
        break;

    case freeMode:
        showRateMode (freeMode);
        freeRateKnob->setValue (rememberedOr (rememberedFreeValue, *freeRateKnob), juce::sendNotificationAsync);
        sendParamChanged (Index::freqMode, (float) freeMode);
        sendParamChanged (Index::freq, (float) freeRateKnob->getValue());
        shownFreq = (float) freeRateKnob->getValue();
        updateRateLabel();
        break;

    case ratioMode:
        showRateMode (ratioMode);
        sendParamChanged (Index::freqMode, (float) ratioMode);
        sendRatioBox (*ratioNumeratorBox, Index::ratioNum);
        sendRatioBox (*ratioDenominatorBox, Index::ratioDenum);
        break;

    default:
        break;
    }
}
