#include "LookAndFeelFixture.h"
#include "Palette.h"

#include <cmath>

using namespace EditorTestBench;

namespace
{
// A rotary knob without a text box, so the knob fills the slider.
struct Knob : juce::Slider
{
    Knob (int width, int height, double minimum, double maximum, double value)
        : juce::Slider (juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox)
    {
        setRange (minimum, maximum);
        setValue (value, juce::dontSendNotification);
        setSize (width, height);
    }
};

// The pixel at a radius from the knob centre at an angle clockwise from 12 o'clock.
juce::Colour pixelAtAngle (const juce::Image& image, juce::Point<float> centre, float radius, float angle)
{
    return pixelAt (image, (int) std::floor (centre.x + radius * std::sin (angle)),
                    (int) std::floor (centre.y - radius * std::cos (angle)));
}

const float pi = juce::MathConstants<float>::pi;
const float nineOClock = 1.5f * pi, threeOClock = 2.5f * pi, sixOClock = pi;
} // namespace

TEST_F (LookAndFeelTest, KnobWedgesShowTheTravelAndTheValue)
{
    enum Wedge
    {
        none,
        track,
        value
    };
    struct Case
    {
        const char* name;
        double minimum, maximum, current;
        Wedge atNine, atThree;
    };
    const Case table[] = {
        { "half", 0.0, 1.0, 0.5, value, track },
        { "minimum", 0.0, 1.0, 0.0, track, track },
        { "maximum", 0.0, 1.0, 1.0, value, value },
        // Symmetric about zero: the value fills from the middle of the travel.
        { "symmetric-centre", -0.5, 0.5, 0.0, track, track },
        { "symmetric-max", -0.5, 0.5, 0.5, track, value },
        { "symmetric-min", -0.5, 0.5, -0.5, value, track },
        // Not symmetric (the sum is 0.1, or not exactly zero): from the start.
        { "almost-symmetric", -0.5, 0.6, 0.05, value, track },
        { "tiny-minimum", 0.0001, 1.0, 0.5, value, track },
    };

    const juce::Point<float> centre (20.0f, 20.0f);
    for (const auto& c : table)
    {
        Knob knob (40, 40, c.minimum, c.maximum, c.current);
        const auto image = snapshot (knob, juce::String ("knob-") + c.name);

        const auto expectWedge = [&] (float angle, Wedge wedge, const char* where)
        {
            // Between the body's outline (radius 16.5) and the knob's edge (18).
            const auto pixel = pixelAtAngle (image, centre, 17.5f, angle);
            const auto expected = wedge == value   ? juce::Colour (Palette::accent)
                                  : wedge == track ? juce::Colour (0x33000000)
                                                   : juce::Colours::transparentBlack;
            EXPECT_TRUE (colourNear (pixel, expected, 4)) << c.name << " at " << where;
        };
        expectWedge (nineOClock, c.atNine, "9 o'clock");
        expectWedge (threeOClock, c.atThree, "3 o'clock");
        expectWedge (sixOClock, none, "6 o'clock, outside the travel");
    }
}

TEST_F (LookAndFeelTest, LargeKnobBodyPointerAndCap)
{
    // 40 by 40: r 18, centre (20, 20), body (4, 4, 32, 32), pointer from
    // radius 10.5 to 16.5, cap radius 14 with its chord 8.4 from the centre.
    Knob knob (40, 40, 0.0, 1.0, 0.5); // pointer straight up
    const auto image = snapshot (knob, "knob-anatomy");
    snapshot (knob, "knob-anatomy-x8", 8.0f);

    // The body's gradient: light at the upper left, dark at the lower right.
    EXPECT_GT (pixelAt (image, 13, 13).getBrightness(), pixelAt (image, 27, 27).getBrightness() + 0.1f);
    // A thin rim outside the body shows the wedge, not the body.
    EXPECT_TRUE (colourNear (pixelAt (image, 2, 20), juce::Colour (Palette::accent), 4));

    // The black pointer runs up from above the cap's chord to near the rim:
    // it darkens the column at x 19..20 against the body just beside it.
    for (const int y : { 5, 7 })
    {
        const auto onPointer =
            juce::jmin (pixelAt (image, 19, y).getBrightness(), pixelAt (image, 20, y).getBrightness());
        EXPECT_LT (onPointer, pixelAt (image, 23, y).getBrightness() - 0.15f) << "y " << y;
    }
    // Below the chord the cap covers the body, and no pointer is drawn there.
    const auto underCap = pixelAt (image, 20, 16);
    EXPECT_GT (underCap.getBrightness(), 0.25f);

    // The cap is translucent over the body: the centre is darker than the
    // body's own colour there would be but keeps the gradient's light.
    const auto capped = pixelAt (image, 20, 20);
    EXPECT_LT (capped.getBrightness(), juce::Colour (0xffadbac7).getBrightness());
    EXPECT_EQ (capped.getAlpha(), 255);
}

TEST_F (LookAndFeelTest, KnobSizeSelectsTheLargeOrTheSmallDrawing)
{
    struct Case
    {
        int width, height;
        bool large;
    };
    // r = min (w / 2, h / 2) - 2 in integers: 31 x 32 gives 13 (large), 28 x 28 gives 12 (small).
    const Case table[] = { { 40, 40, true }, { 31, 32, true }, { 28, 28, false }, { 60, 20, false } };

    for (const auto& c : table)
    {
        Knob knob (c.width, c.height, 0.0, 1.0, 1.0);
        const auto image = snapshot (knob, "knob-size-" + juce::String (c.width) + "x" + juce::String (c.height));
        const auto area = image.getBounds();

        const int accentPixels = countPixels (
            image, area, [] (juce::Colour p) { return colourNear (p, juce::Colour (Palette::accent), 4); });
        // The small knob uses the slider's fill colour (blue, at alpha 0.7 when not hovered).
        const int bluePixels = countPixels (
            image, area, [] (juce::Colour p) { return p.getBlue() > 200 && p.getRed() < 40 && p.getAlpha() > 150; });

        EXPECT_EQ (accentPixels > 0, c.large) << c.width << "x" << c.height;
        EXPECT_EQ (bluePixels > 0, ! c.large) << c.width << "x" << c.height;
    }
}

TEST_F (LookAndFeelTest, DisabledSmallKnobIsGrey)
{
    Knob knob (24, 24, 0.0, 1.0, 0.3);
    knob.setEnabled (false);
    const auto image = snapshot (knob, "knob-small-disabled");
    const auto strongest = mostDifferentPixel (image, image.getBounds(), juce::Colours::transparentBlack);
    EXPECT_TRUE (colourNear (strongest, juce::Colour (0x80808080), 4));
}

TEST_F (LookAndFeelTest, SliderTextBoxIsSetUpFromTheLookAndFeel)
{
    struct Case
    {
        juce::Slider::SliderStyle style;
        juce::Colour labelBackground, editorBackground;
    };
    const auto boxBackground = juce::Colour (0xff112233);
    const Case table[] = {
        { juce::Slider::RotaryVerticalDrag, boxBackground, boxBackground },
        { juce::Slider::LinearHorizontal, boxBackground, boxBackground },
        { juce::Slider::LinearBar, juce::Colours::transparentBlack, boxBackground.withAlpha (0.7f) },
        { juce::Slider::LinearBarVertical, juce::Colours::transparentBlack, boxBackground.withAlpha (0.7f) },
    };

    for (const auto& c : table)
    {
        juce::Slider slider (c.style, juce::Slider::TextBoxBelow);
        slider.setColour (juce::Slider::textBoxBackgroundColourId, boxBackground);
        // A panel's own text colours do not reach the text box.
        slider.setColour (juce::TextEditor::highlightedTextColourId, juce::Colours::red);

        std::unique_ptr<juce::Label> box (lookAndFeel.createSliderTextBox (slider));
        ASSERT_NE (dynamic_cast<KV_LookAndFeel_V1::SliderLabelComp*> (box.get()), nullptr);

        EXPECT_EQ (box->getFont().getTypefaceName(), "Bitstream_Mono");
        EXPECT_FLOAT_EQ (box->getFont().getHeight(), 11.0f);
        EXPECT_EQ (box->getJustificationType(), juce::Justification::centred);
        EXPECT_TRUE (box->getName().isEmpty() && box->getText().isEmpty());
        // Not hovered: the value is hidden.
        EXPECT_EQ (box->findColour (juce::Label::textColourId), juce::Colours::transparentBlack);
        EXPECT_EQ (box->findColour (juce::TextEditor::textColourId), juce::Colours::white);
        EXPECT_EQ (box->findColour (juce::Label::backgroundColourId), c.labelBackground);
        EXPECT_EQ (box->findColour (juce::TextEditor::backgroundColourId), c.editorBackground);
        EXPECT_EQ (box->findColour (juce::Label::outlineColourId), juce::Colour (0x00485056));
    }

    juce::Slider slider;
    EXPECT_TRUE (lookAndFeel.getSliderPopupFont (slider).isBold());
    EXPECT_FLOAT_EQ (lookAndFeel.getSliderPopupFont (slider).getHeight(), 10.0f);
    EXPECT_EQ (lookAndFeel.getSliderPopupPlacement (slider), juce::BubbleComponent::below);
}

TEST_F (LookAndFeelTest, SliderTextBoxShowsItsTextOnlyWhileThePointerIsOverIt)
{
    juce::Slider slider (juce::Slider::RotaryVerticalDrag, juce::Slider::TextBoxBelow);
    std::unique_ptr<juce::Label> box (lookAndFeel.createSliderTextBox (slider));
    MouseEventSender mouse (*box);

    struct Step
    {
        std::function<void()> action;
        juce::Colour expected;
    };
    const Step steps[] = {
        { [] {}, juce::Colours::transparentBlack },
        { [&] {
             mouse.hover ({ 2.0f, 2.0f });
         },
          juce::Colour (Palette::text) },
        { [&] { mouse.leave(); }, juce::Colours::transparentBlack },
        { [&] {
             mouse.hover ({ 3.0f, 3.0f });
         },
          juce::Colour (Palette::text) },
    };

    for (size_t i = 0; i < std::size (steps); ++i)
    {
        steps[i].action();
        EXPECT_EQ (box->findColour (juce::Label::textColourId), steps[i].expected) << "step " << i;
    }

    // The wheel belongs to the slider: the box ignores it.
    mouse.wheel ({ 2.0f, 2.0f }, 1.0f);
}

// Hover is the framework's own state, tracked from the system pointer: this
// needs a window on a display.
TEST_F (LookAndFeelTest, KnobValueShowsWhileThePointerIsOverTheKnob)
{
    if (! hasDisplay())
        GTEST_SKIP() << "needs a display";

    juce::Component content;
    content.setSize (120, 120);
    juce::Slider knob (juce::Slider::RotaryVerticalDrag, juce::Slider::TextBoxBelow);
    knob.setRange (0.0, 1.0, 0.01);
    knob.setValue (0.42, juce::dontSendNotification);
    knob.setBounds (10, 10, 60, 80);
    content.addAndMakeVisible (knob);

    OnScreenHost host (content);
    const auto textBox = [&] { return dynamic_cast<juce::Label*> (knob.getChildComponent (0)); };

    paint (content);
    ASSERT_NE (textBox(), nullptr);
    EXPECT_EQ (textBox()->findColour (juce::Label::textColourId), juce::Colours::transparentBlack);
    juce::Component::SafePointer<juce::Label> boxBefore (textBox());

    host.moveMouseTo (knob, { 30.0f, 25.0f });
    ASSERT_TRUE (knob.isMouseOver());
    auto image = snapshot (content, "knob-hover");
    paint (content); // the rebuilt text box paints with the same state
    EXPECT_EQ (textBox()->findColour (juce::Label::textColourId), juce::Colour (Palette::text));
    EXPECT_EQ (boxBefore, nullptr) << "the text box is built anew on the colour change";
    EXPECT_EQ (textBox()->getText(), "0.42");

    host.moveMouseAway();
    image = snapshot (content, "knob-no-hover");
    paint (content);
    EXPECT_EQ (textBox()->findColour (juce::Label::textColourId), juce::Colours::transparentBlack);
}

TEST_F (LookAndFeelTest, LabelDrawing)
{
    struct Case
    {
        const char* name;
        juce::String text;
        juce::Colour background;
        bool enabled;
        int expectedTextAlpha; // -1: nothing drawn at all
    };
    const Case table[] = {
        { "empty-transparent", {}, juce::Colours::transparentBlack, true, -1 },
        { "text", "LABEL", juce::Colours::transparentBlack, true, 0xa8 },
        { "text-disabled", "LABEL", juce::Colours::transparentBlack, false, 0x54 },
    };

    for (const auto& c : table)
    {
        juce::Label label ("label", c.text);
        label.setSize (80, 20);
        label.setEnabled (c.enabled);
        label.setColour (juce::Label::backgroundColourId, c.background);
        label.setColour (juce::Label::outlineColourId, juce::Colours::red); // never drawn

        const auto image = snapshot (label, juce::String ("label-") + c.name);
        const auto strongest = mostDifferentPixel (image, image.getBounds(), juce::Colours::transparentBlack);

        if (c.expectedTextAlpha < 0)
            EXPECT_EQ (strongest, juce::Colours::transparentBlack) << c.name;
        else
            EXPECT_NEAR (strongest.getAlpha(), c.expectedTextAlpha, 6) << c.name;

        EXPECT_EQ (
            countPixels (image, image.getBounds(), [] (juce::Colour p) { return p.getRed() > p.getGreen() + 40; }), 0)
            << c.name << ": a label shows no outline";
    }
}

TEST_F (LookAndFeelTest, LabelBackgroundIsARoundedRectangle)
{
    juce::Label label ("label", {});
    label.setSize (60, 20);
    label.setColour (juce::Label::backgroundColourId, juce::Colour (Palette::controlBody));
    const auto image = snapshot (label, "label-background");

    EXPECT_TRUE (pixelNear (image, 30, 10, juce::Colour (Palette::controlBody)));
    EXPECT_TRUE (pixelNear (image, 30, 0, juce::Colour (Palette::controlBody)));
    EXPECT_LT (pixelAt (image, 0, 0).getAlpha(), 0x40) << "corner size 6 leaves the corner pixel clear";
}

TEST_F (LookAndFeelTest, BubbleLeavesItsAreaUntouched)
{
    struct Bubble : juce::BubbleComponent
    {
        void getContentSize (int& w, int& h) override { w = h = 10; }
        void paintContent (juce::Graphics&, int, int) override {}
    } bubble;

    juce::Image image (juce::Image::ARGB, 40, 40, true);
    {
        juce::Graphics g (image);
        g.fillAll (juce::Colours::green);
        lookAndFeel.drawBubble (g, bubble, { 20.0f, 0.0f }, { 5.0f, 5.0f, 30.0f, 30.0f });
    }
    EXPECT_FALSE (anyPixelDiffers (image, image.getBounds(), juce::Colours::green, 0));
}
