/*
 * Checks how the look and feel paints text buttons and toggle buttons by rendering real widgets to
 * images and reading pixels back. The painting tests share a pattern: a table of cases, a fresh
 * widget set up for each row, an image of it, then probes for fill, text colour or text bounds.
 * Expected fills come from a rule written out here, apart from the drawing code, so the painting
 * is not compared with itself. Small tolerances absorb rounding and antialiasing.
 */
#include "LookAndFeelFixture.h"
#include "Palette.h"

using namespace EditorTestBench;

namespace
{
// The framework's V2 button rule, as a person would expect the fill to change.
juce::Colour expectedFill (juce::Colour colour, bool over, bool down)
{
    // Down is tested before over, so a pressed button under the mouse gets only the stronger
    // contrast of 0.2, not both.
    const auto base = colour.withMultipliedSaturation (0.9f);
    return down ? base.contrasting (0.2f) : over ? base.contrasting (0.1f) : base;
}

const juce::Point<int> fillProbe { 3, 10 }; // inside the fill, left of any text
} // namespace

TEST_F (LookAndFeelTest, TextButtonFillFollowsTheBaseColourRule)
{
    struct Case
    {
        const char* name;
        bool toggles, toggledOn, enabled;
        juce::Button::ButtonState state;
        juce::Colour expected;
    };
    const juce::Colour body (Palette::controlBody), accent (Palette::accent);
    const Case table[] = {
        { "plain", false, false, true, juce::Button::buttonNormal, expectedFill (body, false, false) },
        { "plain-hover", false, false, true, juce::Button::buttonOver, expectedFill (body, true, false) },
        { "plain-down", false, false, true, juce::Button::buttonDown, expectedFill (body, true, true) },
        { "plain-disabled", false, false, false, juce::Button::buttonNormal,
          expectedFill (body, false, false).withMultipliedAlpha (0.5f) },
        // A plain button showing its on state takes the on colour through the same rule.
        { "plain-on", false, true, true, juce::Button::buttonNormal, expectedFill (accent, false, false) },
        // A toggling button shows its on colour unchanged, whatever its state.
        { "toggling-off", true, false, true, juce::Button::buttonNormal, accent },
        { "toggling-on", true, true, true, juce::Button::buttonNormal, accent },
        { "toggling-hover", true, false, true, juce::Button::buttonOver, accent },
        { "toggling-down", true, true, true, juce::Button::buttonDown, accent },
        { "toggling-disabled", true, false, false, juce::Button::buttonNormal, accent },
    };

    for (const auto& c : table)
    {
        juce::TextButton button ("button", {});
        button.setButtonText ("GO");
        button.setSize (60, 20);
        button.setClickingTogglesState (c.toggles);
        button.setToggleState (c.toggledOn, juce::dontSendNotification);
        button.setEnabled (c.enabled);
        // The state is forced after the other settings, because a change of enablement makes the
        // framework work the state out again from the mouse.
        button.setState (c.state);

        // The name also becomes the image's file name, so each row needs its own.
        const auto image = snapshot (button, juce::String ("button-") + c.name);
        EXPECT_TRUE (pixelNear (image, fillProbe.x, fillProbe.y, c.expected, 3)) << c.name;
        // Flat: the same fill at the top and bottom, no outline at the edge.
        EXPECT_TRUE (pixelNear (image, 30, 1, c.expected, 3)) << c.name;
        // Row 19 is the last of the 20. Rows 1 and 19 lie outside the text rows 4 to 15, and x 30
        // is clear of the rounded ends, so only the fill can show at these points.
        EXPECT_TRUE (pixelNear (image, 30, 19, c.expected, 3)) << c.name;
    }
}

// A toggling button keeps the accent fill in each of these rows, so the text colour alone tells on
// from off. Disabled text has half the alpha of normal off text: 0xa8 / 2 = 0x54.
TEST_F (LookAndFeelTest, TextButtonTextColourTellsOnFromOff)
{
    struct Case
    {
        bool on, enabled;
        juce::uint32 textColour;
    };
    const Case table[] = {
        { false, true, Palette::text },
        { true, true, 0xff000000 },
        { false, false, 0x54ffffff },
    };

    for (const auto& c : table)
    {
        juce::TextButton button ("button", {});
        button.setButtonText ("HHHH");
        button.setSize (60, 20);
        button.setClickingTogglesState (true);
        button.setToggleState (c.on, juce::dontSendNotification);
        button.setEnabled (c.enabled);

        const auto image = paint (button);
        const auto fill = juce::Colour (Palette::accent);
        // The pixel farthest from the fill is one that a glyph covers fully, since antialiased
        // edges lie between the two colours. Translucent text is blended over the fill before
        // comparing, because the image holds the mixed colour.
        EXPECT_TRUE (colourNear (mostDifferentPixel (image, { 7, 4, 46, 12 }, fill),
                                 blended (fill, juce::Colour (c.textColour)), 12))
            << "on " << c.on << " enabled " << c.enabled;
    }
}

// The corner is half the shorter side, and an indent is 2 plus half the corner, or plus a quarter
// of it on a connected edge. For 60 by 10 the corner is 5, so integer division gives 2 + 5 / 2 = 4
// on both sides and leaves 52 of the width; 30 % of the height takes 3 rows above and below and
// leaves 4.
TEST_F (LookAndFeelTest, TextButtonTextStaysInsideItsIndents)
{
    struct Case
    {
        int width, height, connectedEdges;
        juce::Rectangle<int> textArea;
    };
    const int left = juce::Button::ConnectedOnLeft, right = juce::Button::ConnectedOnRight;
    const Case table[] = {
        { 60, 20, 0, { 7, 4, 46, 12 } },    // corner 10: indents 2 + 5
        { 60, 20, left, { 4, 4, 49, 12 } }, // 2 + 10 / 4 on the connected side
        { 60, 20, left | right, { 4, 4, 52, 12 } },
        { 80, 40, 0, { 11, 4, 58, 32 } }, // 2 + 10 capped at int (fontHeight)
        { 60, 10, 0, { 4, 3, 52, 4 } },   // yIndent 30 % of the height
    };

    for (const auto& c : table)
    {
        juce::TextButton button ("button", {});
        button.setButtonText ("A TEXT FAR TOO LONG FOR ITS BUTTON");
        button.setSize (c.width, c.height);
        button.setConnectedEdges (c.connectedEdges);

        const auto image = paint (button);
        const auto fill = expectedFill (juce::Colour (Palette::controlBody), false, false);
        const auto inner = juce::Rectangle<int> (3, 0, c.width - 6, c.height); // clear of the corners
        const auto text = boundsOfPixelsDiffering (image, inner, fill, 6);

        // Stops when no text was found, as empty bounds would say nothing about the indents.
        ASSERT_FALSE (text.isEmpty());
        // Squeezed onto one line, the text reaches close to both indents.
        EXPECT_GE (text.getX(), c.textArea.getX()) << c.width << "x" << c.height << " edges " << c.connectedEdges;
        EXPECT_LE (text.getRight(), c.textArea.getRight());
        // The slack of 3 pixels allows for the blank space around glyphs: at 60 by 20 without
        // connected edges the text must start from 7 to 10 and end from 50 to 53.
        EXPECT_LE (text.getX(), c.textArea.getX() + 3);
        EXPECT_GE (text.getRight(), c.textArea.getRight() - 3);
    }
}

// The heights lie on both sides of 11, so a font that grew with the button or was capped by it
// would fail here.
TEST_F (LookAndFeelTest, TextButtonFontIgnoresTheButtonHeight)
{
    juce::TextButton button;
    for (const int height : { 10, 20, 60 })
    {
        const auto font = lookAndFeel.getTextButtonFont (button, height);
        EXPECT_FLOAT_EQ (font.getHeight(), 11.0f);
        EXPECT_FALSE (font.isBold());
        EXPECT_EQ (font.getTypefaceName(), juce::Font::getDefaultSansSerifFontName());
    }
}

// The lamp has a fixed size and place, so the same probes serve heights of 30 and 9. The third row
// expects a disabled toggle to keep its lit lamp while its text fades.
TEST_F (LookAndFeelTest, ToggleLampSitsTopLeftAndLightsWhenTicked)
{
    struct Case
    {
        bool ticked, enabled;
        int height;
    };
    const Case table[] = { { true, true, 30 }, { false, true, 30 }, { true, false, 30 }, { true, true, 9 } };

    for (const auto& c : table)
    {
        juce::ToggleButton toggle ("SNAP H");
        toggle.setSize (100, c.height);
        toggle.setToggleState (c.ticked, juce::dontSendNotification);
        toggle.setEnabled (c.enabled);

        // The height is part of the name because two rows are both ticked and enabled and would
        // otherwise write the same file.
        const auto image = snapshot (toggle, juce::String ("toggle-") + (c.ticked ? "on" : "off") +
                                                 (c.enabled ? "" : "-disabled") + "-h" + juce::String (c.height));
        const auto centre = pixelAt (image, 5, 4);

        if (c.ticked)
            EXPECT_TRUE (colourNear (centre, juce::Colour (Palette::accent)));
        else
            EXPECT_LT (centre.getBrightness(), 0.2f) << "an unticked lamp has a dark centre";

        // The ring's gradient: dark at the upper left, lighter at the lower right.
        EXPECT_LT (pixelAt (image, 2, 1).getBrightness(), pixelAt (image, 8, 7).getBrightness());
        // The lamp keeps to the top rows, whatever the height.
        if (c.height > 12)
        {
            // At height 30 this reads (5, 20), where nothing is painted and the image stays
            // transparent. At height 9 it would read row 9, past the last row 8, hence the
            // condition.
            EXPECT_EQ (pixelAt (image, 5, c.height / 2 + 5).getAlpha(), 0);
        }

        // The text starts at x 14 and is centred vertically.
        const auto text = boundsOfPixelsDiffering (image, { 10, 0, 90, c.height }, juce::Colours::transparentBlack, 0);
        ASSERT_FALSE (text.isEmpty());
        EXPECT_GE (text.getX(), 14);
        EXPECT_NEAR (text.getCentreY(), c.height / 2, 2);

        const auto textAlpha = mostDifferentPixel (image, text, juce::Colours::transparentBlack).getAlpha();
        // Disabled text is drawn at half of full opacity, 0x80, rather than at half of its normal
        // alpha, which would be 0x54.
        EXPECT_NEAR (textAlpha, c.enabled ? 0xa8 : 0x80, 8);
    }
}
