// The window's sizes, layout and scaling on a real processor: what the stored
// scale, the panel count, the host, the corner resizer and the hosting product
// make of it, and how it looks.

#include "EditorWindowFixture.h"
#include "FrameTestSupport.h"

#include "ComponentMessages.h"

namespace
{
const juce::Rectangle<int> largeDisplay (0, 0, 2560, 1600);

// Counts the window's re-layouts.
struct ResizeCounter : juce::ComponentListener
{
    int resizes = 0;
    void componentMovedOrResized (juce::Component&, bool, bool wasResized) override { resizes += wasResized ? 1 : 0; }
};
} // namespace

TEST_F (EditorWindowTest, AStoredScaleOfOneAndAHalfOpensFourPanelsAt1482By1210)
{
    const ScopedDisplays large (largeDisplay);
    storeScale (1.5f);
    makeProcessor().numVisiblePanels = 4;
    open();
    EXPECT_EQ (sizeOf (*editor), juce::Point<int> (1482, 1210));
    EXPECT_FLOAT_EQ (editor->getUiScale(), 1.5f);
    EXPECT_EQ (editor->getScaledContent().getTransform(), juce::AffineTransform::scale (1.5f));
}

TEST_F (EditorWindowTest, MinimumSizesFollowThePanelCountAndTheMaximumNeverFallsBelow)
{
    struct Case
    {
        std::optional<juce::Rectangle<int>> display;
        int panels, minWidth, minHeight, maxWidth, maxHeight;
    };
    // No display at all: a fixed maximum; a narrow one: the minimum.
    for (const auto& c :
         { Case { largeDisplay, 1, 494, 126, 2560, 1440 }, Case { largeDisplay, 4, 494, 403, 2560, 1440 },
           Case { juce::Rectangle<int> (0, 0, 400, 300), 4, 494, 403, 494, 403 },
           Case { std::nullopt, 4, 494, 403, EditorWindowGeometry::fallbackMaxWidth,
                  EditorWindowGeometry::fallbackMaxHeight } })
    {
        SCOPED_TRACE (c.panels);
        const ScopedDisplays displays (c.display);
        editor.reset();
        makeProcessor().numVisiblePanels = c.panels;
        open();
        auto& limits = editor->getWindowConstrainer();
        EXPECT_EQ (limits.getMinimumWidth(), c.minWidth);
        EXPECT_EQ (limits.getMinimumHeight(), c.minHeight);
        EXPECT_EQ (limits.getMaximumWidth(), c.maxWidth);
        EXPECT_EQ (limits.getMaximumHeight(), c.maxHeight);
        EXPECT_NEAR (limits.getFixedAspectRatio(), 988.0 / (622.0 + (c.panels - 3) * 185.0), 1e-6);
    }
}

// On a 2560 by 1600 display the window may be 2560 by 1440 at the most.
TEST_F (EditorWindowTest, AStoredScaleOpensAtTheLargestSizeWithinTheDisplayAndTheFileIsLeftAlone)
{
    const ScopedDisplays large (largeDisplay);
    struct Case
    {
        float stored;
        int panels;
        juce::Point<int> size;
    };
    for (const auto& c :
         { Case { 2.0f, 3, { 1976, 1244 } }, Case { 2.0f, 4, { 1764, 1440 } }, Case { 2.6f, 3, { 2288, 1440 } },
           Case { 2.6f, 1, { 2560, 652 } }, Case { 100.0f, 3, { 2288, 1440 } }, Case { 3.0e9f, 4, { 1764, 1440 } } })
    {
        SCOPED_TRACE (testing::Message() << c.stored << " with " << c.panels << " panels");
        editor.reset();
        storeScale (c.stored);
        makeProcessor().numVisiblePanels = c.panels;
        open();
        EXPECT_EQ (sizeOf (*editor), c.size);
        EXPECT_FLOAT_EQ (editor->getUiScale(), (float) c.size.x / 988.0f);
        EXPECT_EQ (editor->getNumVisiblePanels(), c.panels);
        EXPECT_FLOAT_EQ (storedScale(), c.stored);
    }
}

// A window at its stored scale 2.0 with three panels gets a fourth: the scale
// shrinks so that the window stays within the display, and removing the
// panel again keeps the smaller width. The stored scale stays.
TEST_F (EditorWindowTest, MorePanelsShrinkTheScaleToStayWithinTheDisplay)
{
    const ScopedDisplays large (largeDisplay);
    storeScale (2.0f);
    open();
    ASSERT_EQ (sizeOf (*editor), juce::Point<int> (1976, 1244));

    editor->componentMessage (&editor->getFooter(), 0, ComponentMessages::viewNumPanelsInc);
    EXPECT_EQ (sizeOf (*editor), juce::Point<int> (1764, 1440));
    EXPECT_EQ (editor->getWindowConstrainer().getMaximumHeight(), 1440);
    editor->componentMessage (&editor->getFooter(), 0, ComponentMessages::viewNumPanelsDec);
    EXPECT_EQ (sizeOf (*editor), juce::Point<int> (1764, 1110));
    EXPECT_FLOAT_EQ (storedScale(), 2.0f);

    // A state with four panels, loaded into a window that opened at 2.0.
    editor.reset();
    open();
    processor->numVisiblePanels = 4;
    processor->stateJustLoaded = true;
    editor->runTimerTick();
    EXPECT_EQ (sizeOf (*editor), juce::Point<int> (1764, 1440));
    EXPECT_FLOAT_EQ (storedScale(), 2.0f);

    // The hosting product's scale is its own: not fitted here.
    editor.reset();
    makeProcessor();
    enterHostedMode (2.0f, true);
    processor->numVisiblePanels = 4;
    open();
    EXPECT_EQ (sizeOf (*editor), juce::Point<int> (1976, 1566));
}

// A user area 540 pixels high shows three panels at 0.87 at the most: RESET UI
// SCALE shows that, and still stores the design size.
TEST_F (EditorWindowTest, ResetUiScaleOnASmallDisplayFitsTheWindowAndStoresTheDesignSize)
{
    const ScopedDisplays small (juce::Rectangle<int> (0, 0, 1280, 600));
    storeScale (1.5f);
    open();
    ASSERT_EQ (sizeOf (*editor), juce::Point<int> (859, 540));
    editor->getMenuBar().performMenuItem (MainMenuBar::resetUiScaleItem);
    EXPECT_EQ (sizeOf (*editor), juce::Point<int> (859, 540));
    EXPECT_FLOAT_EQ (storedScale(), 1.0f);
}

TEST_F (EditorWindowTest, AHostWidthOf741ScalesEveryChildByThreeQuarters)
{
    open();
    const auto designBounds = editor->getViewport().getBounds();
    editor->setSize (741, 466);
    EXPECT_FLOAT_EQ (editor->getUiScale(), 0.75f);
    EXPECT_EQ (editor->getScaledContent().getTransform(), juce::AffineTransform::scale (0.75f));
    EXPECT_EQ (editor->getViewport().getBounds(), designBounds);
    EXPECT_EQ (editor->getViewport().getScreenBounds().getWidth(), 741);
    // Not stored: only the corner resizer's drag stores the scale.
    EXPECT_FALSE (settingsFileExists());
}

TEST_F (EditorWindowTest, AnOddWidthStaysWhenThePanelCountIsAppliedAgain)
{
    open();
    for (int width = 989; width <= 1023; ++width)
    {
        SCOPED_TRACE (width);
        editor->setSize (width, 630);
        editor->setNumVisiblePanels (3);
        EXPECT_EQ (editor->getWidth(), width);
        editor->setNumVisiblePanels (4);
        EXPECT_EQ (editor->getWidth(), width);
        EXPECT_EQ (editor->getHeight(), (int) ((float) width / 988.0f * 807.0f));
    }
    // A new scale still gives the design size's multiple.
    editor->getMenuBar().performMenuItem (MainMenuBar::resetUiScaleItem);
    EXPECT_EQ (sizeOf (*editor), juce::Point<int> (988, 622));
}

TEST_F (EditorWindowTest, LayoutInDesignUnitsInNormalAndHostedMode)
{
    struct Expected
    {
        juce::Rectangle<int> outputBar, viewport, footer, resizer;
        int contentHeight;
    };
    auto check = [&] (const Expected& e)
    {
        EXPECT_EQ (editor->getMidiSelector().getBounds(), e.outputBar);
        EXPECT_EQ (editor->getViewport().getBounds(), e.viewport);
        EXPECT_EQ (editor->getFooter().getBounds(), e.footer);
        EXPECT_EQ (editor->getResizer().getBounds(), e.resizer);
        EXPECT_EQ (editor->getMenuBar().getBounds(), juce::Rectangle<int> (0, 0, 988, 24));
        EXPECT_EQ (editor->getScaledContent().getBounds(), juce::Rectangle<int> (0, 0, 988, e.contentHeight));
    };

    open();
    check ({ { 0, 24, 988, 23 }, { 0, 46, 988, 555 }, { 0, 600, 988, 22 }, { 976, 610, 12, 12 }, 622 });
    editor->setNumVisiblePanels (1);
    check ({ { 0, 24, 988, 23 }, { 0, 46, 988, 185 }, { 0, 230, 988, 22 }, { 976, 240, 12, 12 }, 252 });
    EXPECT_TRUE (editor->getMenuBarBackground().isVisible());

    editor.reset();
    makeProcessor();
    enterHostedMode (1.0f, true);
    processor->numVisiblePanels = 4;
    open();
    ASSERT_TRUE (editor->isHostedMode());
    check ({ { 0, 0, 988, 23 }, { 0, 22, 988, 740 }, { 0, 759, 988, 23 }, { 976, 795, 12, 12 }, 807 });
    EXPECT_EQ (sizeOf (*editor), juce::Point<int> (988, 783));
    EXPECT_FALSE (editor->getMenuBarBackground().isVisible());
    EXPECT_TRUE (editor->getFooter().getIncreaseButton().isVisible());
}

TEST_F (EditorWindowTest, HostedWithoutItsExternalWindowShowsThreePanelsAndNoLaneCountControls)
{
    makeProcessor();
    enterHostedMode (1.0f, false);
    processor->numVisiblePanels = 1;
    open();
    EXPECT_EQ (editor->getNumVisiblePanels(), 3);
    EXPECT_EQ (editor->getMenuBar().getMenuLabel().getText(), "> MENU (TW4)");
    EXPECT_FALSE (editor->getFooter().getIncreaseButton().isVisible());
    EXPECT_FALSE (editor->getFooter().getDecreaseButton().isVisible());

    // RESET UI SCALE belongs to the host there.
    editor->getMenuBar().performMenuItem (MainMenuBar::resetUiScaleItem);
    EXPECT_FALSE (settingsFileExists());
}

// There the window always shows three panels and offers no lane count: the
// SETTINGS and ABOUT overlays open over those three and leave the count the
// user keeps for the external window and a normal host as it is.
TEST_F (EditorWindowTest, HostedWithoutItsExternalWindowTheOverlaysKeepTheStoredPanelCount)
{
    for (int item : { (int) MainMenuBar::aboutItem, (int) MainMenuBar::settingsItem })
    {
        SCOPED_TRACE (item);
        editor.reset();
        makeProcessor();
        enterHostedMode (1.0f, false);
        processor->numVisiblePanels = 4;
        const auto size = sizeOf (open());

        editor->getMenuBar().performMenuItem (item);
        editor->runTimerTick();

        EXPECT_NE (editor->getOverlay(), nullptr);
        EXPECT_EQ (editor->getNumVisiblePanels(), 3);
        EXPECT_EQ (sizeOf (*editor), size);
        EXPECT_EQ (processor->numVisiblePanels.load(), 4);
    }
}

TEST_F (EditorWindowTest, TheHostedScaleIsPinnedWithoutReLayingOutOnEveryTick)
{
    makeProcessor();
    enterHostedMode (1.37f, true);
    open();
    const auto pinned = sizeOf (*editor);
    EXPECT_EQ (pinned, juce::Point<int> ((int) (1.37f * 988), (int) (1.37f * 622 - 24 * 1.37f)));

    ResizeCounter counter;
    editor->getScaledContent().addComponentListener (&counter);
    // The framework lays the window out again (as when it is shown), and the
    // host's state meanwhile holds another panel count, which the hosted
    // window does not apply: ticks at the pinned size change nothing at all.
    processor->numVisiblePanels = 2;
    editor->resized();
    counter.resizes = 0;
    for (int tick = 0; tick < 5; ++tick)
        editor->runTimerTick();
    EXPECT_EQ (counter.resizes, 0);
    EXPECT_EQ (processor->numVisiblePanels.load(), 2);
    EXPECT_EQ (sizeOf (*editor), pinned);

    // A host resize is undone on the next tick.
    editor->setSize (800, 500);
    editor->runTimerTick();
    EXPECT_EQ (sizeOf (*editor), pinned);
    editor->getScaledContent().removeComponentListener (&counter);

    // The product asks for a new scale.
    processor->uiScaleParameter->setRangedValueNotifying (0.8f);
    editor->runTimerTick();
    EXPECT_EQ (editor->getWidth(), (int) (0.8f * 988));
}

TEST_F (EditorWindowTest, AHostedScaleOfZeroStillShowsTheWindowAtHalfSize)
{
    makeProcessor();
    enterHostedMode (0.0f, true);
    open();
    EXPECT_EQ (editor->getWidth(), 494);
    EXPECT_GT (editor->getHeight(), 0);
    EXPECT_NE (editor->getScaledContent().getTransform().getDeterminant(), 0.0f);

    // Also when the product moves to 0 later.
    processor->uiScaleParameter->setRangedValueNotifying (1.0f);
    editor->runTimerTick();
    processor->uiScaleParameter->setRangedValueNotifying (0.0f);
    editor->runTimerTick();
    EXPECT_EQ (editor->getWidth(), 494);
    EXPECT_FLOAT_EQ (editor->getUiScale(), 0.5f);
}

//==============================================================================
TEST_F (EditorWindowTest, EveryWindowSharesOneDefaultLookAndFeelUntilTheLastCloses)
{
    open();
    auto second = std::make_unique<TidewellAudioProcessorEditor> (*processor);

    auto* shared = &editor->getLookAndFeel();
    EXPECT_EQ (&second->getLookAndFeel(), shared);
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), shared);

    // The first window closes: the other still resolves fonts through its look
    // and feel, with the embedded faces.
    editor.reset();
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), shared);
    EXPECT_EQ (&second->getLookAndFeel(), shared);
    juce::Typeface::clearTypefaceCache();
    const juce::Font mono ("Bitstream_Mono", 11.0f, juce::Font::plain);
    EXPECT_EQ (mono.getTypefacePtr()->getName(), shared->getTypefaceForFont (mono)->getName());

    second.reset();
    EXPECT_NE (&juce::LookAndFeel::getDefaultLookAndFeel(), shared);
    EXPECT_EQ (dynamic_cast<KV_LookAndFeel_V1*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);
}

//==============================================================================
// At scale 2 the framework's own resizer would move the corner at half the
// pointer's speed.
TEST_F (EditorWindowTest, TheCornerResizerFollowsThePointerAtScaleTwoAndStoresTheScale)
{
    SKIP_WITHOUT_DISPLAY();
    const ScopedDisplays large (largeDisplay);
    storeScale (2.0f);
    makeProcessor().numVisiblePanels = 1;
    open();
    ASSERT_EQ (sizeOf (*editor), juce::Point<int> (1976, 504));
    // The host resizes the window without touching the stored scale.
    editor->setSize (1482, 378);
    EXPECT_FLOAT_EQ (storedScale(), 2.0f);
    editor->setSize (1976, 504);

    EditorTestBench::OnScreenHost screen (*editor);
    auto& corner = editor->getResizer();
    const juce::Point<float> grip (10.0f, 10.0f);
    screen.moveMouseTo (corner, grip);
    screen.pressAt (corner, grip);
    ASSERT_TRUE (corner.isMouseButtonDown());
    // Half the size on the screen, along the window's diagonal (a drag across
    // it keeps the aspect ratio by the larger side).
    const auto target = editor->getLocalPoint (&corner, grip) - juce::Point<float> (988.0f, 252.0f);
    screen.dragTo (*editor, target, 8);
    EXPECT_NEAR (editor->getWidth(), 988, 2);
    EXPECT_FLOAT_EQ (storedScale(), 2.0f); // not before the button goes up
    screen.releaseAt (*editor, target);
    EXPECT_NEAR (storedScale(), 1.0f, 0.003f);
    EXPECT_FLOAT_EQ (storedScale(), editor->getUiScale());
}

//==============================================================================
// The whole window as a person sees it, written into the build tree.
TEST_F (EditorWindowTest, SnapshotsOfTheWholeWindow)
{
    const ScopedDisplays large (largeDisplay);
    const juce::Colour panelGrey (0xff303336);

    struct Case
    {
        const char* name;
        int panels;
        float scale;
        const char* overlay;
    };
    for (const auto& c : { Case { "window_1_panel", 1, 1.0f, nullptr }, Case { "window_3_panels", 3, 1.0f, nullptr },
                           Case { "window_4_panels", 4, 1.0f, nullptr }, Case { "window_scale_0.5", 3, 0.5f, nullptr },
                           Case { "window_scale_2", 3, 2.0f, nullptr }, Case { "window_about", 3, 1.0f, "About" },
                           Case { "window_audio_cv_settings", 3, 1.0f, "AudioCVSetting" } })
    {
        SCOPED_TRACE (c.name);
        editor.reset();
        storeScale (c.scale);
        makeProcessor().numVisiblePanels = c.panels;
        open();
        if (c.overlay != nullptr)
            editor->componentMessage (&editor->getMenuBar(), 0, c.overlay);

        const auto image = EditorTestBench::snapshot (*editor, c.name);
        ASSERT_EQ (image.getWidth(), (int) (c.scale * 988));
        ASSERT_EQ (image.getHeight(), (int) (c.scale * (622 + (c.panels - 3) * 185)));
        // The footer's bottom edge reaches the window's bottom: nothing below it
        // shows the bare editor colour across the width.
        const int bottom = image.getHeight() - 1;
        EXPECT_TRUE (EditorTestBench::anyPixelDiffers (image, { 0, bottom, image.getWidth(), 1 }, panelGrey, 0));
    }

    editor.reset();
    makeProcessor();
    enterHostedMode (1.0f, false);
    open();
    const auto hosted = EditorTestBench::snapshot (*editor, "window_hosted");
    EXPECT_EQ (hosted.getHeight(), 598);
}
