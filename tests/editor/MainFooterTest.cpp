/*
 * Checks the footer bar at 988 by 22: its texts and layout, the messages its two buttons send, its
 * pixels at scales 1 and 2, and the switch that hides the view controls. The fixture registers
 * window as the footer's listener, and the click test reads what arrived there from
 * window.reports. That test needs a display because its clicks go through an on-screen host.
 */
#include "FrameTestSupport.h"

#include "ComponentMessages.h"
#include "Palette.h"
#include "frame/MainFooter.h"

using namespace EditorTestBench;

namespace
{
class MainFooterTest : public FrameTest
{
protected:
    MainFooterTest()
    {
        footer.setBounds (0, 0, 988, 22);
        footer.addListener (&window);
        footer.addListener (&window); // registered twice, called once
    }

    // As a member of the derived class the footer is destroyed before anything in FrameTest, so
    // the window it points to as listener outlives it.
    MainFooter footer;
};
} // namespace

TEST_F (MainFooterTest, VersionAndViewLabels)
{
    EXPECT_EQ (footer.getVersionLabel().getText(), "V1.0.0") << "the letter V right before the version";
    EXPECT_EQ (footer.getVersionLabel().getBounds(), juce::Rectangle<int> (4, 1, 128, 22));
    EXPECT_EQ (footer.getViewLabel().getText(), "VIEW\n");
    EXPECT_EQ (footer.getViewLabel().getBounds(), juce::Rectangle<int> (816, 1, 112, 22));
    EXPECT_EQ (footer.getDecreaseButton().getBounds(), juce::Rectangle<int> (928, 6, 11, 11));
    // The row has no slack on its left: the view label ends at 816 + 112 = 928, where the first
    // button starts. The second follows after a gap of 3, at 928 + 11 + 3 = 942.
    EXPECT_EQ (footer.getIncreaseButton().getBounds(), juce::Rectangle<int> (942, 6, 11, 11));
}

TEST_F (MainFooterTest, EachButtonAsksForOnePanelMoreOrFewerEveryTime)
{
    SKIP_WITHOUT_DISPLAY();
    OnScreenHost host (footer);

    // The footer knows no panel count: at one panel (or four) the window keeps
    // the count, but every click is still reported.
    for (int i = 0; i < 3; ++i)
        clickOnScreen (host, footer.getDecreaseButton());
    clickOnScreen (host, footer.getIncreaseButton());

    // Four clicks must give exactly four messages in click order. If the listener registered twice
    // were also called twice, there would be eight.
    EXPECT_EQ (window.messages(),
               juce::StringArray ({ "ViewNumPanelsDec", "ViewNumPanelsDec", "ViewNumPanelsDec", "ViewNumPanelsInc" }));
    for (const auto& r : window.reports)
    {
        EXPECT_EQ (r.source, &footer);
        EXPECT_EQ (r.index, 0);
    }

    // Emptied so that a report found below can only come from the clicks on the labels.
    window.reports.clear();
    clickOnScreen (host, footer.getVersionLabel());
    clickOnScreen (host, footer.getViewLabel());
    EXPECT_TRUE (window.reports.empty()) << "the labels are no buttons";
}

TEST_F (MainFooterTest, BarVersionAndChevronsAsDrawn)
{
    const juce::Colour bar (Palette::barBackground);
    for (float scale : { 1.0f, 2.0f })
    {
        const auto image = snapshot (footer, "footer-x" + juce::String ((int) scale), scale);
        // Turns design units into image pixels, so the same numbers serve both scales; at scale 2,
        // (4, 1, 128, 22) becomes (8, 2, 256, 44).
        const auto area = [scale] (int x, int y, int w, int h)
        { return (juce::Rectangle<float> ((float) x, (float) y, (float) w, (float) h) * scale).toNearestInt(); };
        const auto s = juce::String (scale);

        EXPECT_TRUE (colourNear (pixelAt (image, (int) (500 * scale), (int) (11 * scale)), bar, 0)) << s;

        // The version text at the left, in its dim grey.
        const auto version = boundsOfPixelsDiffering (image, area (0, 0, 300, 22), bar, 3);
        EXPECT_TRUE (area (4, 1, 128, 22).contains (version)) << s << " " << version.toString();
        EXPECT_TRUE (
            colourNear (mostDifferentPixel (image, version, bar), blended (bar, juce::Colour (Palette::dimCaption)), 8))
            << s;

        // Each chevron fills its 11 by 11 button, kept in proportion: 11 wide,
        // about 8 high, in the resting grey.
        for (auto* button : { &footer.getDecreaseButton(), &footer.getIncreaseButton() })
        {
            const auto b = button->getBounds();
            // The search area reaches one unit past the button on each side, so a chevron drawn
            // too wide is measured as such and not cut off at 11.
            const auto shape = boundsOfPixelsDiffering (image, area (b.getX() - 1, 0, 13, 22), bar, 3);
            EXPECT_NEAR (shape.getWidth() / scale, 11.0f, 1.0f) << s;
            // The shape's proportions are 14 by 10.4, so at a width of 11 it is 11 * 10.4 / 14,
            // about 8.2 high.
            EXPECT_NEAR (shape.getHeight() / scale, 11.0f * 10.4f / 14.0f, 1.0f) << s;
            EXPECT_NEAR (shape.getCentreY() / scale, 11.5f, 1.0f) << s;
            EXPECT_TRUE (
                colourNear (mostDifferentPixel (image, shape, bar), blended (bar, juce::Colour (Palette::dimScale)), 8))
                << s;
        }

        // Up on the left button, down on the right: the tip row is narrow,
        // the arm row wide.
        const auto widthOfRow = [&] (int buttonX, int designY)
        {
            // The high tolerance of 40 skips faint antialiased pixels, which would otherwise widen
            // the narrow row at the tip.
            const auto row = boundsOfPixelsDiffering (image, area (buttonX, designY, 11, 1), bar, 40);
            return row.getWidth();
        };
        // Centred on 11.5 and about 8 high, the shape runs from roughly y 7.4 to 15.6, so rows 8
        // and 14 lie near its two ends.
        EXPECT_LT (widthOfRow (928, 8), widthOfRow (928, 14)) << s << ": decrease points up";
        EXPECT_GT (widthOfRow (942, 8), widthOfRow (942, 14)) << s << ": increase points down";
    }
}

TEST_F (MainFooterTest, ViewControlsHideAndShowTogether)
{
    footer.setViewControlsVisible (false);
    EXPECT_FALSE (footer.getViewLabel().isVisible());
    EXPECT_FALSE (footer.getDecreaseButton().isVisible());
    EXPECT_FALSE (footer.getIncreaseButton().isVisible());
    EXPECT_TRUE (footer.getVersionLabel().isVisible());

    const auto image = paint (footer);
    // From x 700 to the right end the bar must be plain to the exact colour, which covers the
    // places of the view label and both buttons.
    EXPECT_FALSE (anyPixelDiffers (image, { 700, 0, 288, 22 }, juce::Colour (Palette::barBackground), 0));

    footer.setViewControlsVisible (true);
    EXPECT_TRUE (footer.getViewLabel().isVisible() && footer.getDecreaseButton().isVisible() &&
                 footer.getIncreaseButton().isVisible());
}
