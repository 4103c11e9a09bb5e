/*
 * Checks the about panel in two ways: by building an About on its own and querying or painting it,
 * and by opening it by name inside a framed design area. The standalone tests need no host window,
 * so they cover text, link, label behaviour and drawing by themselves. The last test goes through
 * the fixture's window, whose recorded reports show whether the panel sent anything. Both drawing
 * tests run at scales 1 and 2 with positions given in unscaled design units.
 */
#include "OverlayTestSupport.h"

#include "overlays/About.h"

using namespace EditorTestBench;

namespace
{
using AboutTest = FrameTest;
}

TEST_F (AboutTest, VersionAndUpdateLink)
{
    About about;
    EXPECT_EQ (about.getBounds(), juce::Rectangle<int> (0, 0, 664, 400));
    EXPECT_EQ (about.getVersionLabel().getText(), "VERSION: 1.0.0");
    EXPECT_EQ (about.getUpdateLink().getButtonText(), "CHECK FOR UPDATES");

    const auto url = about.getUpdateLink().getURL();
    EXPECT_EQ (url.toString (true), About::updatePageUrl().toString (true));
    // Passing false leaves out the query, so the path really is the end of the string; with true
    // it would end in the version parameter.
    EXPECT_TRUE (url.toString (false).endsWith ("/tidewell/check_update.php")) << url.toString (false);
    EXPECT_EQ (url.getParameterNames(), juce::StringArray ("myversion"));
    EXPECT_EQ (url.getParameterValues(), juce::StringArray ("1.0.0"));
    EXPECT_TRUE (url.getScheme() == "https" || url.getScheme() == "http");
    // The address is handed to the system's browser launcher: plain URL characters only.
    EXPECT_TRUE (
        url.toString (true).containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789:/._-~?=&"))
        << url.toString (true);
}

TEST_F (AboutTest, LabelsCannotBeEdited)
{
    About about;
    for (auto* label : { &about.getVersionLabel(), &about.getCreditsLabel() })
    {
        // A JUCE label can be set to open its editor on a single or a double click, so both are
        // tried before the check.
        MouseEventSender mouse (*label);
        mouse.click ({ 5.0f, 5.0f });
        mouse.doubleClick ({ 5.0f, 5.0f });
        EXPECT_FALSE (label->isBeingEdited());
        EXPECT_EQ (label->findColour (juce::TextEditor::textColourId), juce::Colours::black);
        EXPECT_EQ (label->findColour (juce::TextEditor::backgroundColourId), juce::Colour (0x00000000));
    }
    EXPECT_TRUE (about.getCreditsLabel().getText().isNotEmpty());
}

TEST_F (AboutTest, MarksDividerAndTextsAsDrawn)
{
    About about;
    const juce::Colour panel (Palette::panelBackground);
    // The dim text colour is blended over the panel first, because the image holds the mixed
    // result and not the palette value.
    const auto dimText = blended (panel, juce::Colour (Palette::dimOverlayText));

    for (float scale : { 1.0f, 2.0f })
    {
        const auto image = paint (about, scale);
        // Turns design units into image pixels: at scale 2, (0, 60, 320, 70) becomes (0, 120, 640,
        // 140).
        const auto area = [scale] (float x, float y, float w, float h)
        { return (juce::Rectangle<float> (x, y, w, h) * scale).toNearestInt(); };
        const auto s = juce::String (scale);

        EXPECT_TRUE (pixelNear (image, (int) (10 * scale), (int) (10 * scale), panel, 0)) << s;
        EXPECT_TRUE (pixelNear (image, (int) (324 * scale), (int) (200 * scale), dimText, 2)) << s << ": divider";
        EXPECT_TRUE (pixelNear (image, (int) (323 * scale), (int) (200 * scale), panel, 0)) << s;
        EXPECT_TRUE (pixelNear (image, (int) (324 * scale), (int) (40 * scale), panel, 0)) << s << ": from y 42";

        // The word mark fills the width of (105, 85, 140, 26); the emblem the
        // height of (125, 160, 98, 137); both centred, in the dim text colour.
        const auto word = boundsOfPixelsDiffering (image, area (0, 60, 320, 70), panel, 6);
        // Dividing by the scale brings pixel bounds back to design units, so one set of numbers
        // serves both scales: right edge 105 + 140 = 245, centre 85 + 26 / 2 = 98. The searched
        // area ends at x 320, which keeps the divider at 324 out of the bounds.
        EXPECT_NEAR (word.getX() / scale, 105.0f, 1.0f) << s;
        EXPECT_NEAR (word.getRight() / scale, 245.0f, 1.0f) << s;
        EXPECT_NEAR (word.getCentreY() / scale, 98.0f, 1.0f) << s;
        EXPECT_TRUE (colourNear (mostDifferentPixel (image, word, panel), dimText, 4)) << s;

        const auto emblem = boundsOfPixelsDiffering (image, area (0, 140, 320, 180), panel, 6);
        // Here the height is the fixed side: 160 + 137 = 297, and the centre lies at 125 + 98 / 2
        // = 174.
        EXPECT_NEAR (emblem.getY() / scale, 160.0f, 1.0f) << s;
        EXPECT_NEAR (emblem.getBottom() / scale, 297.0f, 1.0f) << s;
        EXPECT_NEAR (emblem.getCentreX() / scale, 174.0f, 1.0f) << s;
        EXPECT_TRUE (colourNear (mostDifferentPixel (image, emblem, panel), dimText, 4)) << s;

        // The link's text in the accent colour.
        const auto link = boundsOfPixelsDiffering (image, area (328, 64, 104, 15), panel, 6);
        EXPECT_FALSE (link.isEmpty()) << s;
        EXPECT_TRUE (colourNear (mostDifferentPixel (image, link, panel), juce::Colour (Palette::accent), 30)) << s;
    }
}

TEST_F (AboutTest, OverTheDimmedWindow)
{
    FramedDesignArea area;
    area.open ("About", window);
    for (float scale : { 1.0f, 2.0f })
    {
        const auto image = snapshot (area, "overlay-about-x" + juce::String ((int) scale), scale);
        EXPECT_TRUE (
            pixelNear (image, (int) (170 * scale), (int) (90 * scale), juce::Colour (Palette::panelBackground), 0));
        // Black with alpha 0xbb (187 of 255) leaves roughly 27% of the panel colour showing.
        EXPECT_TRUE (pixelNear (image, (int) (100 * scale), (int) (300 * scale),
                                blended (juce::Colour (Palette::panelBackground), juce::Colour (0xbb000000))));
    }
    // Checked after the loop, so it covers opening the panel as well as both snapshots.
    EXPECT_TRUE (window.reports.empty()) << "the about panel sends nothing";
}
