/*
 * Checks the look and feel's colour table and its choice of typeface. The two colour tests
 * complement each other: one compares chosen ids with exact values, the other counts the
 * differences from a plain framework base, so a colour changed by accident shows up even when the
 * list lacks it. The font tests ask the look and feel directly, then go through the framework's
 * typeface cache, whose answers depend on the current default look and feel. The last test draws
 * both embedded faces into an image.
 */
#include "LookAndFeelFixture.h"
#include "Palette.h"

using namespace EditorTestBench;

// Values are 0xAARRGGBB, so the first byte is the alpha: 0x804dc1eb is the button's on colour
// 0xff4dc1eb at about half opacity. The rows kept from the base include ids of widgets that are
// otherwise restyled, such as TextButton's textColourOnId, where a careless change is most likely.
TEST_F (LookAndFeelTest, ColourTableChangesItsIdsAndKeepsTheBaseElsewhere)
{
    struct Case
    {
        int id;
        juce::uint32 expected;
    };
    const Case table[] = {
        // Changed by this table.
        { juce::TextButton::buttonColourId, 0xff3b3f44 },
        { juce::TextButton::buttonOnColourId, 0xff4dc1eb },
        { juce::TextButton::textColourOffId, 0xa8ffffff },
        { juce::ToggleButton::textColourId, 0xa8ffffff },
        { juce::TextEditor::backgroundColourId, 0x19ffffff },
        { juce::TextEditor::highlightColourId, 0x804dc1eb },
        { juce::TextEditor::shadowColourId, 0x00000000 },
        { juce::CaretComponent::caretColourId, 0xffffffff },
        { juce::Label::textColourId, 0xa8ffffff },
        { juce::ScrollBar::backgroundColourId, 0x37000000 },
        { juce::ScrollBar::thumbColourId, 0xff3b3f44 },
        { juce::PopupMenu::backgroundColourId, 0xfe3b3f44 },
        { juce::PopupMenu::headerTextColourId, 0x4dffffff },
        { juce::PopupMenu::highlightedBackgroundColourId, 0xbe4dc1eb },
        { juce::ComboBox::outlineColourId, 0x00485056 },
        { juce::ComboBox::backgroundColourId, 0xff3b3f44 },
        { juce::ListBox::outlineColourId, 0x00485056 },
        { juce::Slider::textBoxTextColourId, 0xa8ffffff },
        { juce::Slider::textBoxBackgroundColourId, 0x00000000 },
        // Kept from the base.
        { juce::TextButton::textColourOnId, 0xff000000 },
        { juce::ComboBox::arrowColourId, 0x99000000 },
        { juce::ComboBox::buttonColourId, 0xffbbbbff },
        { juce::Label::backgroundColourId, 0x00000000 },
        { juce::Label::outlineColourId, 0x00000000 },
        { juce::TooltipWindow::textColourId, 0xff000000 },
        { juce::BubbleComponent::backgroundColourId, 0xeeeeeebb },
        { juce::Slider::rotarySliderFillColourId, 0x7f0000ff },
        { juce::ToggleButton::tickColourId, 0xff000000 },
        { juce::TreeView::oddItemsColourId, 0x00000000 },
    };

    for (const auto& c : table)
        EXPECT_EQ (lookAndFeel.findColour (c.id).getARGB(), c.expected)
            << "colour id 0x" << juce::String::toHexString (c.id);
}

// An id counts only if the base knows it and the value differs; one set to the base's own value,
// or one the base lacks, is left out. Adding or dropping an override therefore usually changes the
// number expected here.
TEST_F (LookAndFeelTest, ExactlyTwentyNineColoursDifferFromTheBase)
{
    juce::LookAndFeel_V2 base;
    // The loop asks isColourSpecified first because findColour on an unregistered id trips a debug
    // assertion and returns a substitute colour.
    int differing = 0;

    // Every id the framework's table can hold lies in these ranges.
    for (int id = 0x1000000; id < 0x1010000; ++id)
        if (base.isColourSpecified (id) && base.findColour (id) != lookAndFeel.findColour (id))
            ++differing;

    EXPECT_EQ (differing, 29);
    EXPECT_FLOAT_EQ (lookAndFeel.fontHeight, 11.0f);
}

namespace
{
// Asks the look and feel itself rather than a Font, so typefaces cached by earlier lookups do not
// decide the answer. A null typeface becomes a readable name in the failure message instead of a
// crash.
juce::String faceNameFor (juce::LookAndFeel& lookAndFeel, const juce::Font& font)
{
    auto typeface = lookAndFeel.getTypefaceForFont (font);
    return typeface != nullptr ? typeface->getName() : juce::String ("<none>");
}
} // namespace

TEST_F (LookAndFeelTest, OnlyTheExactDisplayNameSelectsTheCondensedFace)
{
    const juce::String mono = "Bitstream Vera Sans Mono";
    const juce::String display = faceNameFor (lookAndFeel, juce::Font ("078MKS", 12.0f, juce::Font::plain));

    // If both names led to one face, the rows below could not tell a match from the fallback, so
    // the test stops here.
    ASSERT_NE (display, mono);
    EXPECT_EQ (display, "OSP-DIN");

    struct Case
    {
        juce::String typefaceName;
        int style;
        juce::String expectedFace;
    };
    // The match is exact: lower case or a trailing space already falls back to the mono face. The
    // style plays no part, as the bold and italic rows expect the same face as the plain ones.
    const Case table[] = {
        { "078MKS", juce::Font::plain, display },
        { "078MKS", juce::Font::bold, display },
        { "078MKS", juce::Font::bold | juce::Font::italic, display },
        { "078mks", juce::Font::plain, mono },
        { "078MKS ", juce::Font::plain, mono },
        { "Bitstream_Mono", juce::Font::plain, mono },
        { "Bitstream_Mono", juce::Font::bold, mono },
        { juce::Font::getDefaultSansSerifFontName(), juce::Font::plain, mono },
        { juce::Font::getDefaultMonospacedFontName(), juce::Font::plain, mono },
        { juce::Font::getDefaultSerifFontName(), juce::Font::italic, mono },
        { "DejaVu Sans", juce::Font::plain, mono },
        { "", juce::Font::plain, mono },
    };

    for (const auto& c : table)
        EXPECT_EQ (faceNameFor (lookAndFeel, juce::Font (c.typefaceName, 11.0f, c.style)), c.expectedFace)
            << "typeface name '" << c.typefaceName << "' style " << c.style;
}

TEST_F (LookAndFeelTest, FontsResolveToTheEmbeddedFacesOnlyWhileItIsTheDefault)
{
    // Fonts as widgets create them: resolved through the framework's cache.
    EXPECT_EQ (juce::Font (11.0f).getTypefacePtr()->getName(), "Bitstream Vera Sans Mono");
    EXPECT_EQ (juce::Font ("Bitstream_Mono", 11.0f, juce::Font::bold).getTypefacePtr()->getName(),
               "Bitstream Vera Sans Mono");
    EXPECT_EQ (juce::Font ("078MKS", 11.0f, juce::Font::plain).getTypefacePtr()->getName(), "OSP-DIN");

    // A monospaced face gives every character the same advance.
    const juce::Font mono (11.0f);
    EXPECT_FLOAT_EQ (mono.getStringWidthFloat ("iiii"), mono.getStringWidthFloat ("WWWW"));

    // Given null, the framework uses its own look and feel, which does not offer the embedded
    // faces.
    juce::Desktop::getInstance().setDefaultLookAndFeel (nullptr);
    // The cache keeps typefaces found earlier by name and style; without clearing it, the next
    // Font could still receive the embedded face.
    juce::Typeface::clearTypefaceCache();
    // A new Font is made for each check, because an existing one holds on to the typeface it has
    // already resolved.
    EXPECT_NE (juce::Font (11.0f).getTypefacePtr()->getName(), "Bitstream Vera Sans Mono");

    juce::Desktop::getInstance().setDefaultLookAndFeel (&lookAndFeel);
    // Cleared once more, or the system face cached by the check above could be served again.
    juce::Typeface::clearTypefaceCache();
    EXPECT_EQ (juce::Font (11.0f).getTypefacePtr()->getName(), "Bitstream Vera Sans Mono");
}

TEST_F (LookAndFeelTest, FontSamplesSnapshot)
{
    struct Samples : juce::Component
    {
        void paint (juce::Graphics& g) override
        {
            // An opaque background gives the checks one known colour, so a pixel that differs from
            // it must belong to text.
            g.fillAll (juce::Colour (Palette::panelBackground));
            g.setColour (juce::Colour (Palette::text));
            g.setFont (juce::Font ("Bitstream_Mono", 14.0f, juce::Font::plain));
            g.drawText ("Bitstream_Mono 0123 SEQ1", 4, 2, 300, 20, juce::Justification::left);
            g.setFont (juce::Font ("078MKS", 18.0f, juce::Font::plain));
            g.drawText ("078MKS TIDEWELL 0123", 4, 24, 300, 24, juce::Justification::left);
        }
    } samples;
    samples.setSize (310, 52);

    const auto image = snapshot (samples, "fonts");
    // The two areas are those passed to drawText, so each check covers one face. They show that
    // something was drawn, not that the glyphs are the right ones; the saved image is there for
    // the eye.
    EXPECT_TRUE (anyPixelDiffers (image, { 4, 2, 300, 20 }, juce::Colour (Palette::panelBackground)));
    EXPECT_TRUE (anyPixelDiffers (image, { 4, 24, 300, 24 }, juce::Colour (Palette::panelBackground)));
}
