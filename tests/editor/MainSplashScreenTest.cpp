/*
 * Checks the overlay that dims the window and frames one of two content panels, picked by a mode
 * string. Content messages and the CLOSE button both reach the overlay's listeners with the
 * overlay as source, and a listener may delete the overlay during that call. The remaining tests
 * measure the centring of the frame and the colours of the dimmed window behind it.
 */
#include "OverlayTestSupport.h"

#include "ComponentMessages.h"
#include "overlays/About.h"
#include "overlays/AudioCVSettings.h"

using namespace EditorTestBench;

namespace
{
using MainSplashScreenTest = FrameTest;
}

TEST_F (MainSplashScreenTest, TheModeChoosesTheContentExactly)
{
    struct Case
    {
        const char* mode;
        const char* content; // "About", "AudioCVSettings" or none
    };
    // The comparison is exact: "about" differs only in case, and "AudioCVSettings" is the name of
    // the class, not of the mode. Both give an overlay without content.
    const Case table[] = {
        { "About", "About" }, { "AudioCVSetting", "AudioCVSettings" }, { "about", nullptr },
        { "", nullptr },      { "AudioCVSettings", nullptr },          { "Close", nullptr },
    };
    for (const auto& c : table)
    {
        MainSplashScreen overlay (c.mode);
        overlay.setBounds (0, 0, 988, 622);
        auto* content = overlay.getContent();

        // Stays empty when there is no content, as dynamic_cast turns a null pointer into null.
        juce::String kind;
        if (dynamic_cast<About*> (content) != nullptr)
            kind = "About";
        else if (dynamic_cast<AudioCVSettings*> (content) != nullptr)
            kind = "AudioCVSettings";
        EXPECT_EQ (kind, c.content != nullptr ? c.content : "") << c.mode;

        // The frame and CLOSE are there in every mode; the content keeps its
        // own bounds inside the frame.
        ASSERT_NE (content == nullptr ? overlay.getCloseButton().getParentComponent() : content->getParentComponent(),
                   nullptr);
        EXPECT_EQ (overlay.getCloseButton().getButtonText(), "CLOSE") << c.mode;
        // In overlay coordinates: right-aligned with the frame, 162 + 664 - 112 = 714, and 8 below
        // its bottom edge, 80 + 400 + 8 = 488.
        EXPECT_EQ (overlay.getCloseButton().getBounds(), juce::Rectangle<int> (714, 488, 112, 18)) << c.mode;
        if (content != nullptr)
        {
            // Relative to the holder, which is what carries the offset to the centre: (988 - 664)
            // / 2 = 162.
            EXPECT_EQ (content->getBounds(), juce::Rectangle<int> (0, 0, 664, 400)) << c.mode;
            EXPECT_EQ (content->getParentComponent()->getBounds(), juce::Rectangle<int> (162, 80, 664, 400)) << c.mode;
            EXPECT_TRUE (content->isVisible());
        }
    }
}

// Resizes a single overlay several times, so each new width has to be laid out afresh. The holder
// sits at (width - 664) / 2 in whole numbers: 665 gives 0, and 600 gives -32, where the frame
// overhangs both sides.
TEST_F (MainSplashScreenTest, FrameCentresInAnyWidth)
{
    MainSplashScreen overlay ("About");
    struct Case
    {
        int width, holderX;
    };
    for (const auto& c : { Case { 988, 162 }, Case { 664, 0 }, Case { 1000, 168 }, Case { 665, 0 }, Case { 600, -32 } })
    {
        overlay.setSize (c.width, 622);
        EXPECT_EQ (overlay.getContent()->getParentComponent()->getX(), c.holderX) << c.width;
        // 552 is 664 - 112, which keeps the button flush with the right edge of the frame.
        EXPECT_EQ (overlay.getCloseButton().getX(), c.holderX + 552) << c.width;
    }
}

TEST_F (MainSplashScreenTest, CloseGoesToTheWindowWhichMayDeleteTheOverlayAtOnce)
{
    SKIP_WITHOUT_DISPLAY();
    FramedDesignArea area;
    OnScreenHost host (area);

    for (const char* mode : { "About", "AudioCVSetting" })
    {
        RecordingListener first, editor;
        area.open (mode, first);
        area.overlay->addListener (&editor);
        area.overlay->addListener (&editor); // once only
        // Kept because area.overlay is empty after the click. From then on the pointer serves only
        // as an address to compare with the reported source.
        auto* overlay = area.overlay.get();

        // The window is called first (registered last) and deletes the overlay
        // on "Close"; the walk must stop there, without touching the freed
        // overlay.
        editor.onReport = [&] (const RecordingListener::Report& r)
        {
            // Deletes the overlay from inside its own notification, so nothing of the overlay may
            // be used once this listener returns.
            if (r.text == ComponentMessages::close)
                area.overlay.reset();
        };
        clickOnScreen (host, overlay->getCloseButton());

        // One report although the listener was added twice.
        ASSERT_EQ (editor.reports.size(), 1u) << mode;
        EXPECT_EQ (editor.reports[0].text, "Close") << mode;
        EXPECT_EQ (editor.reports[0].index, 0) << mode;
        EXPECT_EQ (editor.reports[0].source, overlay) << mode;
        EXPECT_EQ (area.overlay, nullptr) << mode;
        EXPECT_TRUE (first.reports.empty()) << mode << ": the walk ended with the deleted overlay";

        // What remains is the undimmed editor.
        EXPECT_TRUE (pixelNear (paint (area), 500, 300, juce::Colour (Palette::panelBackground), 0)) << mode;
    }
}

TEST_F (MainSplashScreenTest, ContentMessagesGoOnUnderTheOverlaysName)
{
    MainSplashScreen overlay ("AudioCVSetting");
    overlay.addListener (&window);
    // A null listener has to be ignored; the message below is sent with this call already made.
    overlay.addListener (nullptr);

    // Plays the content by calling the overlay's callbacks directly. The 7 goes in and has to come
    // out as 0, with the overlay as the source.
    overlay.componentMessage (overlay.getContent(), 7, "audio_cv_enable");
    overlay.componentParamChanged (overlay.getContent(), 2, 1.0f);
    overlay.componentParamGestureBegin (overlay.getContent(), 1);
    overlay.componentParamGestureEnd (overlay.getContent(), 1);

    ASSERT_EQ (window.reports.size(), 1u) << "only messages are passed on";
    EXPECT_EQ (window.reports[0].operation, "message");
    EXPECT_EQ (window.reports[0].text, "audio_cv_enable");
    EXPECT_EQ (window.reports[0].index, 0) << "the content's value is not passed on";
    EXPECT_EQ (window.reports[0].source, &overlay);
}

TEST_F (MainSplashScreenTest, EmptyOverlayDimsTheWholeWindow)
{
    FramedDesignArea area;
    // Lower case matches no mode, so the frame has no content to cover the dimmed panel.
    area.open ("about", window);
    const auto image = snapshot (area, "overlay-empty-x1");

    // Black with alpha 0xbb, or 187 of 255, which leaves 68 / 255 of the colour beneath, a little
    // over a quarter.
    const juce::Colour dim (0xbb000000);
    // A point and the colour found there before the overlay dims it.
    struct Probe
    {
        int x, y;
        std::uint32_t under;
    };
    // The points lie on the top bar, the panel and the lower bar; (987, 621) is the very last
    // pixel of a 988 by 622 area, so the dimming has to reach the corner.
    for (const auto& p : { Probe { 200, 12, Palette::barBackground }, Probe { 500, 300, Palette::panelBackground },
                           Probe { 5, 617, Palette::barBackground }, Probe { 987, 621, Palette::barBackground },
                           Probe { 500, 610, Palette::barBackground } })
        EXPECT_TRUE (pixelNear (image, p.x, p.y, blended (juce::Colour (p.under), dim), 2)) << p.x << "," << p.y;

    // The frame stays empty: only CLOSE is drawn at full strength.
    EXPECT_TRUE (pixelNear (image, 400, 250, blended (juce::Colour (Palette::panelBackground), dim)));
    // The searched strip starts at row 480, where the frame ends, so the button is the only thing
    // expected to stand out from the dimmed panel.
    const auto button = boundsOfPixelsDiffering (image, { 600, 480, 388, 40 },
                                                 blended (juce::Colour (Palette::panelBackground), dim), 3);
    EXPECT_EQ (button, juce::Rectangle<int> (714, 488, 112, 18));
}
