#include "KV_LookAndFeel_V1.h"

#include "Palette.h"

namespace
{
// The knob's cap: a disc with the segment beyond a chord cut away on the
// pointer's side, drawn in a circle of radius 141.732 about the origin.
juce::Path createKnobCapPath()
{
    juce::Path cap;
    cap.startNewSubPath (-113.392f, -85.04f);
    cap.cubicTo (-131.186f, -61.352f, -141.732f, -31.909f, -141.732f, 0.0f);
    cap.cubicTo (-141.732f, 78.277f, -78.276f, 141.732f, 0.0f, 141.732f);
    cap.cubicTo (78.276f, 141.732f, 141.732f, 78.277f, 141.732f, 0.0f);
    cap.cubicTo (141.732f, -31.908f, 131.186f, -61.351f, 113.392f, -85.04f);
    cap.closeSubPath();
    cap.setUsingNonZeroWinding (true);
    return cap;
}

bool isHoveredAndEnabled (juce::Slider& slider)
{
    return slider.isEnabled() && slider.isMouseOverOrDragging();
}

bool isBarStyle (const juce::Slider& slider)
{
    const auto style = slider.getSliderStyle();
    return style == juce::Slider::LinearBar || style == juce::Slider::LinearBarVertical;
}
} // namespace

void KV_LookAndFeel_V1::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                          float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    const float radius = (float) juce::jmin (width / 2, height / 2) - 2.0f;
    const juce::Point<float> centre ((float) x + (float) width * 0.5f, (float) y + (float) height * 0.5f);
    const float angle = rotaryStartAngle + sliderPos * (rotaryEndAngle - rotaryStartAngle);
    const bool hover = isHoveredAndEnabled (slider);

    if (radius > 12.0f)
    {
        // A range symmetric about zero fills from the middle of the travel.
        float valueStart = rotaryStartAngle, valueEnd = angle;

        if (slider.getMinimum() + slider.getMaximum() == 0.0)
        {
            const float middle = rotaryStartAngle + (rotaryEndAngle - rotaryStartAngle) * 0.5f;
            valueStart = sliderPos > 0.5f ? middle : angle;
            valueEnd = sliderPos > 0.5f ? angle : middle;
        }

        drawLargeKnob (g, centre, radius, rotaryStartAngle, rotaryEndAngle, valueStart, valueEnd, angle);
    }
    else
    {
        drawSmallKnob (g, slider, centre, radius, angle, hover);
    }

    // The value text shows only while the pointer is over the knob. A changed
    // colour makes the slider build its text box anew (createSliderTextBox),
    // which follows the same rule, so this settles after one repaint.
    slider.setColour (juce::Slider::textBoxTextColourId,
                      hover ? findColour (juce::Slider::textBoxTextColourId) : juce::Colours::transparentBlack);
}

void KV_LookAndFeel_V1::drawLargeKnob (juce::Graphics& g, juce::Point<float> centre, float r, float startAngle,
                                       float endAngle, float valueStart, float valueEnd, float angle)
{
    const auto square = juce::Rectangle<float> (centre.x - r, centre.y - r, 2.0f * r, 2.0f * r);

    juce::Path track;
    track.addPieSegment (square, startAngle, endAngle, 0.0f);
    g.setColour (juce::Colour (0x33000000));
    g.fillPath (track);

    juce::Path value;
    value.addPieSegment (square, valueStart, valueEnd, 0.0f);
    g.setColour (juce::Colour (Palette::accent));
    g.fillPath (value);

    const auto body = square.reduced (2.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffadbac7), centre.x - 0.6f * r, centre.y - 0.6f * r,
                                             juce::Colour (0xff292c2e), centre.x + 0.6f * r, centre.y + 0.6f * r,
                                             false));
    g.fillEllipse (body);
    g.setColour (juce::Colour (0x40000000));
    g.drawEllipse (body, 1.0f);

    // Pointer and cap are drawn in knob coordinates: origin at the centre,
    // 12 o'clock towards negative y, then turned to the value.
    const auto toKnob = juce::AffineTransform::rotation (angle).translated (centre);

    juce::Path pointer;
    pointer.startNewSubPath (0.0f, -(0.5f * r + r / 12.0f));
    pointer.lineTo (0.0f, -(r - r / 12.0f));
    g.setColour (juce::Colours::black);
    g.strokePath (pointer, juce::PathStrokeType (1.0f), toKnob);

    static const juce::Path capShape = createKnobCapPath();
    const auto capArea = juce::Rectangle<float> (4.0f - r, 3.2f - 0.8f * r, 2.0f * r - 8.0f, 2.0f * r - 8.0f);
    const auto capFit = capShape.getTransformToScaleToFit (capArea, true, juce::Justification::centred);
    g.setColour (juce::Colour (0x80383c42));
    g.fillPath (capShape, capFit.followedBy (toKnob));
}

void KV_LookAndFeel_V1::drawSmallKnob (juce::Graphics& g, juce::Slider& slider, juce::Point<float> centre, float r,
                                       float angle, bool hover)
{
    // The framework's V2 small knob: a ring with a line from the centre.
    const float rw = 2.0f * r;

    if (slider.isEnabled())
        g.setColour (slider.findColour (juce::Slider::rotarySliderFillColourId).withAlpha (hover ? 1.0f : 0.7f));
    else
        g.setColour (juce::Colour (0x80808080));

    juce::Path ring;
    ring.addEllipse (-0.4f * rw, -0.4f * rw, 0.8f * rw, 0.8f * rw);

    juce::Path knob;
    juce::PathStrokeType (rw * 0.1f).createStrokedPath (knob, ring);
    knob.addLineSegment (juce::Line<float> (0.0f, 0.0f, 0.0f, -r), rw * 0.2f);

    g.fillPath (knob, juce::AffineTransform::rotation (angle).translated (centre));
}

juce::Label* KV_LookAndFeel_V1::createSliderTextBox (juce::Slider& slider)
{
    auto* label = new SliderLabelComp();

    label->setFont (juce::Font (monoFaceName, 11.0f, juce::Font::plain));
    label->setJustificationType (juce::Justification::centred);
    label->setKeyboardType (juce::TextInputTarget::decimalKeyboard);

    // Text colours come from this look and feel, not from the slider: the
    // slider's own text colour is the hover switch of drawRotarySlider.
    const auto textColour = findColour (juce::Slider::textBoxTextColourId);
    label->setColour (juce::Label::textColourId,
                      isHoveredAndEnabled (slider) ? textColour : juce::Colours::transparentBlack);
    label->setColour (juce::TextEditor::textColourId, findColour (juce::TextEditor::highlightedTextColourId));

    const auto background = slider.findColour (juce::Slider::textBoxBackgroundColourId);
    const auto outline = slider.findColour (juce::Slider::textBoxOutlineColourId);
    label->setColour (juce::Label::backgroundColourId,
                      isBarStyle (slider) ? juce::Colours::transparentBlack : background);
    label->setColour (juce::Label::outlineColourId, outline);
    label->setColour (juce::TextEditor::backgroundColourId, background.withAlpha (isBarStyle (slider) ? 0.7f : 1.0f));
    label->setColour (juce::TextEditor::outlineColourId, outline);
    label->setColour (juce::TextEditor::highlightColourId, slider.findColour (juce::Slider::textBoxHighlightColourId));

    return label;
}

juce::Font KV_LookAndFeel_V1::getSliderPopupFont (juce::Slider&)
{
    return juce::Font (10.0f, juce::Font::bold);
}

int KV_LookAndFeel_V1::getSliderPopupPlacement (juce::Slider&)
{
    return juce::BubbleComponent::below;
}

void KV_LookAndFeel_V1::drawLabel (juce::Graphics& g, juce::Label& label)
{
    g.setColour (label.findColour (juce::Label::backgroundColourId));
    g.fillRoundedRectangle (label.getLocalBounds().toFloat(), 6.0f);

    // While the label is edited only the background shows behind its editor;
    // a label never draws an outline.
    if (label.isBeingEdited())
        return;

    const float alpha = label.isEnabled() ? 1.0f : 0.5f;
    const auto font = getLabelFont (label);
    const auto area = getLabelBorderSize (label).subtractedFrom (label.getLocalBounds());

    g.setColour (label.findColour (juce::Label::textColourId).withMultipliedAlpha (alpha));
    g.setFont (font);
    g.drawFittedText (label.getText(), area, label.getJustificationType(),
                      juce::jmax (1, (int) ((float) area.getHeight() / font.getHeight())),
                      label.getMinimumHorizontalScale());
}
