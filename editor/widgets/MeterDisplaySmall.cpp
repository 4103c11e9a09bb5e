#include "widgets/MeterDisplaySmall.h"

#include "OutputHistoryBuffer.h"

#include <cmath>

namespace
{
const juce::Colour emptyBarColour (0x4c000000);
const juce::Colour tickColour (0x4cffffff);
const juce::Colour barColour (0xff4dc1eb);

// The bar column, in the meter's own coordinates.
constexpr int barX = 8, barWidth = 4, scaleTop = 4;

std::unique_ptr<juce::Label> makeScaleLabel (const juce::String& text)
{
    auto label = std::make_unique<juce::Label> ("new label", juce::translate (text));
    label->setEditable (false, false, false);
    label->setJustificationType (juce::Justification::centredLeft);
    label->setColour (juce::Label::textColourId, juce::Colour (0x4cffffff));
    label->setColour (juce::TextEditor::textColourId, juce::Colour (0xff000000));
    label->setColour (juce::TextEditor::backgroundColourId, juce::Colour (0x00000000));
    return label;
}
} // namespace

MeterDisplaySmall::MeterDisplaySmall()
    : bottomLabel (makeScaleLabel ("-")), topLabel (makeScaleLabel ("+")), middleLabel (makeScaleLabel ("0"))
{
    for (auto* label : { bottomLabel.get(), topLabel.get(), middleLabel.get() })
        addAndMakeVisible (label);

    setSize (600, 400);

    for (auto* label : { bottomLabel.get(), topLabel.get(), middleLabel.get() })
        label->setFont (juce::Font ("Bitstream_Mono", 9.0f, juce::Font::plain));

    startTimer (40);
}

MeterDisplaySmall::~MeterDisplaySmall()
{
    stopTimer();
    bottomLabel = nullptr;
    topLabel = nullptr;
    middleLabel = nullptr;
}

void MeterDisplaySmall::setSource (OutputHistoryBuffer* history)
{
    source = history;
}

void MeterDisplaySmall::layoutScale()
{
    scaleHeight = 128.0f;
    tickOffsets = { 32.0f, 64.0f, 96.0f, 128.0f };

    // Each label's centre line falls on its mark.
    topLabel->setBounds (14, -1, 37, 11);
    middleLabel->setBounds (14, (int) tickOffsets[1] - 1, 37, 11);
    bottomLabel->setBounds (14, (int) tickOffsets[3] - 1, 36, 11);
}

void MeterDisplaySmall::setPolarity (int mode)
{
    polarity = mode;

    const char* texts[3][3] = { { "+1.0", "0.0", "-1.0" }, { "+1.0", "+0.5", "0.0" }, { "0.0", "-0.5", "-1.0" } };
    if (mode < 0 || mode > 2)
        return;

    topLabel->setText (texts[mode][0], juce::dontSendNotification);
    middleLabel->setText (texts[mode][1], juce::dontSendNotification);
    bottomLabel->setText (texts[mode][2], juce::dontSendNotification);
}

void MeterDisplaySmall::resized()
{
    // Where the labels sit before layoutScale gives the scale its design size.
    bottomLabel->setBounds (14, 39, 36, 11);
    topLabel->setBounds (14, -1, 37, 11);
    middleLabel->setBounds (14, 19, 37, 11);
}

void MeterDisplaySmall::timerCallback()
{
    // Only the bar column and its bottom mark row change from tick to tick.
    repaint (barX, scaleTop, barWidth, (int) scaleHeight + 1);
}

float MeterDisplaySmall::currentValue() const
{
    if (source == nullptr)
        return 0.5f;

    // The audio thread moves the write index on while we read it: take it
    // once and keep the slot inside the ring whatever it holds.
    const int capacity = source->getCapacity();
    const int writeIndex = source->getWriteIndex();
    const int newest = (writeIndex > 0 && writeIndex <= capacity) ? writeIndex - 1 : capacity - 1;

    const float value = source->getSample (newest);
    if (! std::isfinite (value))
        return 0.0f;

    return juce::jlimit (-1.0f, 1.0f, value);
}

void MeterDisplaySmall::paint (juce::Graphics& g)
{
    g.setColour (emptyBarColour);
    g.fillRect (barX, scaleTop, barWidth, (int) scaleHeight);

    paintTicks (g);
    paintBar (g, currentValue());
}

void MeterDisplaySmall::paintTicks (juce::Graphics& g) const
{
    g.setColour (tickColour);

    // Long marks on the top, centre and bottom, short ones at the quarters;
    // each has a piece left of the bar and a piece right of it.
    for (const int y : { scaleTop, (int) tickOffsets[1] + scaleTop, (int) tickOffsets[3] + scaleTop })
    {
        g.fillRect (4, y, 4, 1);
        g.fillRect (12, y, 4, 1);
    }

    for (const int y : { (int) tickOffsets[0] + scaleTop, (int) tickOffsets[2] + scaleTop })
    {
        g.fillRect (6, y, 2, 1);
        g.fillRect (12, y, 2, 1);
    }
}

void MeterDisplaySmall::paintBar (juce::Graphics& g, float v) const
{
    const float h = scaleHeight;
    const int centre = (int) tickOffsets[1] + scaleTop;
    const int bottom = (int) tickOffsets[3] + scaleTop;

    g.setColour (barColour);

    // Bars that grow upward take the ceiling of their height, bars that grow
    // downward truncate it; a 1-pixel mark shows where the bar starts.
    const auto mark = [&g] (int y)
    { g.fillRect (juce::Rectangle<float> ((float) barX, (float) y, (float) barWidth, 1.0f)); };

    switch (polarity)
    {
    case 0:
        if (v > 0.0f)
            g.fillRect (barX, scaleTop - (int) ((v - 1.0f) * h * 0.5f), barWidth, (int) std::ceil (h * v * 0.5f));
        else
            g.fillRect (barX, centre, barWidth, (int) (v * h * -0.5f));
        mark (centre);
        break;

    case 1:
        if (v >= 0.0f)
        {
            g.fillRect (barX, scaleTop - (int) ((v - 1.0f) * h), barWidth, (int) std::ceil (h * v));
            mark (bottom);
        }
        break;

    case 2:
        if (v <= 0.0f)
        {
            g.fillRect (barX, scaleTop, barWidth, (int) (-(v * h)));
            mark (scaleTop);
        }
        break;

    default:
        break;
    }
}
