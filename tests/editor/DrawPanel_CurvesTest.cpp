/*
 * Checks one lane's curve view: its sizes, its pixels, and what mouse gestures do to the curve and
 * to the step flags. The fixture gives the view a pointer to the curve and the address of the
 * voice's flags, so the result of a gesture can be read back from the curve or the voice as well
 * as from the view. A change made directly in the curve or the flags needs refresh() before the
 * view shows it. Painting is checked on images of the backdrop and needs no window, while mouse
 * tests need a display and skip without one. At zoom 0 a step starts at x = 8 + 64 * step.
 */
#include "CurveEditorFixture.h"
#include "LookAndFeelFixture.h"

#include "curve/DrawPanel_Curves.h"
#include "lookandfeel/Palette.h"

#include "WavetableSequencer2.h"

using namespace CurveFixture;
using namespace EditorTestBench;

namespace
{
const juce::Colour panelColour (Palette::panelBackground);
const juce::Colour accent (0xff4dc1eb);

// Gives the view a background of one known colour, so the pixel checks can compare with it and
// work out what a translucent white line should look like on it.
struct Backdrop : juce::Component
{
    void paint (juce::Graphics& g) override { g.fillAll (panelColour); }
};

// One lane's curve view as the lane panel shows it: the lane's curve and its
// curve voice, whose flags the strip switches.
struct CurveView : LookAndFeelTest
{
    // The curve is filled and rendered before the voice takes its table, and the view comes last
    // because it reads both. The default argument keeps the fixture default constructible, which
    // TEST_F requires.
    explicit CurveView (int segments = 8)
    {
        ModuleParams::setDefaultLaneCurve (curve);
        curve.renderAll();
        voice.setTable (curve.getTable());
        view = std::make_unique<DrawPanel_Curves> (&curve);
        view->setSegmentFlags (&voice.getStepFlags());
        view->setSegmentCount (segments);
        backdrop.addAndMakeVisible (*view);
        fitBackdrop();
    }

    // The backdrop does not follow the view by itself. Call this after a change of step count or
    // zoom that alters the view's size, or the image is cut off or has empty space.
    void fitBackdrop() { backdrop.setSize (view->getWidth(), view->getHeight()); }

    // Shows the view in a window; false without a display. A skip inside
    // this helper would end only the helper, so the test skips itself.
    bool show()
    {
        if (! hasDisplay())
            return false;
        host = std::make_unique<OnScreenHost> (backdrop);
        return true;
    }

    // The window goes before the backdrop and the view it shows. After a skipped test the host is
    // still null and the reset does nothing.
    void TearDown() override { host.reset(); }

    // Reads the voice's own flag, not the view's copy in getSegmentEnabled(), so a test can
    // compare the two.
    bool flag (int step) { return voice.getStepFlags()[(size_t) step].load(); }
    WaveformEditor& editor() { return *view->getEditor(); }

    // The strip's number of a step, in the panel's coordinates.
    juce::Point<float> numberOf (int step) const { return { 8.0f + 64.0f * (float) step + 32.0f, 148.0f }; }

    // The order matters: members are destroyed from the last to the first, so the view goes before
    // the flags and the curve it points to.
    CoreAudio::BezierCurveWavetable curve;
    CoreAudio::WavetableSequencer2 voice;
    Backdrop backdrop;
    std::unique_ptr<DrawPanel_Curves> view;
    std::unique_ptr<OnScreenHost> host;
};

// What the grid draws at a boundary line inside the drawing area, near its top.
juce::Colour boundaryAt (const juce::Image& image, int step)
{
    // Holds at zoom 0 and scale 1 only. Boundary 2, for example, is read at x = 8 + 128 = 136.
    return image.getPixelAt (8 + 64 * step, 10);
}
} // namespace

TEST_F (CurveView, SizesFollowTheSegmentCountAndTheZoom)
{
    // Eight steps need only 16 + 8 * 64 = 528 pixels, the width of the editor and the grid. The
    // view itself is wider, at its minimum of 777. Its height is 16 for the margins, 128 for the
    // drawing area and 10 for the rest of the strip.
    EXPECT_EQ (view->getBounds(), juce::Rectangle<int> (0, 0, 777, 154));
    EXPECT_EQ (editor().getBounds(), juce::Rectangle<int> (0, 0, 528, 144));
    EXPECT_EQ (view->getGrid().getBounds(), juce::Rectangle<int> (0, 0, 528, 154));
    EXPECT_EQ (view->getIndicator().getBounds(), juce::Rectangle<int> (8, 135, 528, 2));

    view->setHZoom (-1);
    // Each zoom step doubles or halves the column: at -1 it is 32 pixels wide, so eight steps take
    // 16 + 8 * 32 = 272.
    EXPECT_EQ (view->getWidth(), 272) << "zooming out does not keep the minimum width";
    EXPECT_EQ (editor().getWidth(), 272);

    view->setSegmentCount (128);
    view->setHZoom (2);
    EXPECT_EQ (view->getBounds(), juce::Rectangle<int> (0, 0, 16 + 256 * 128, 154));
    EXPECT_EQ (view->getGrid().getWidth(), 16 + 256 * 128);

    view->setVZoom (1);
    EXPECT_EQ (view->getHeight(), 16 + 256 + 10);
    EXPECT_EQ (view->getIndicator().getY(), 135) << "the bar stays where it is";
}

// The step is chosen by the press and switched by the release. The release may be over another
// column, but both ends must lie in the strip, which takes in the editor's bottom margin as well
// as the row of numbers. The cases run on one view without a reset, so steps 3, 0 and 6 have each
// been switched once by the end.
TEST_F (CurveView, TheStripSwitchesTheStepOfThePressOnceAndNothingElse)
{
    if (! show())
        GTEST_SKIP() << "needs a display";
    struct Case
    {
        const char* name;
        juce::Point<float> press, release;
        int toggledStep; // -1: nothing toggles
    };
    const Case table[] {
        { "press 3, release over 5", numberOf (3), numberOf (5), 3 },
        { "press and release on 0", numberOf (0), numberOf (0), 0 },
        { "the editor's bottom margin", { 8 + 64 * 6 + 10, 140 }, { 8 + 64 * 6 + 10, 140 }, 6 },
        { "release above the strip", numberOf (2), { 8 + 64 * 2 + 10, 100 }, -1 },
        { "press above, release in the strip", { 8 + 64 * 2 + 10, 100 }, numberOf (2), -1 },
        { "right of the last active column", { 8 + 64 * 8 + 20, 148 }, { 8 + 64 * 8 + 20, 148 }, -1 },
        { "the panel right of the grid", { 700, 148 }, { 700, 148 }, -1 },
    };

    for (const auto& c : table)
    {
        // Taken again for each case, since earlier cases have already switched flags. All 128 are
        // compared, so a press that switched a step beyond the eight shown would be noticed too.
        std::vector<bool> before;
        for (int i = 0; i < 128; ++i)
            before.push_back (flag (i));

        host->pressAt (*view, c.press);
        host->releaseAt (*view, c.release);

        for (int i = 0; i < 128; ++i)
        {
            EXPECT_EQ (flag (i), i == c.toggledStep ? ! before[(size_t) i] : before[(size_t) i])
                << c.name << ", step " << i;
            EXPECT_EQ (view->getSegmentEnabled()[(size_t) i], flag (i)) << c.name << ", mirror of step " << i;
        }
    }

    // A step switched off shows its number dim, the others in the accent.
    const auto image = snapshot (backdrop, "curve-view-strip-step-off");
    // Searches the whole number cell for the pixel furthest from the background, so the check does
    // not depend on where the digit's strokes fall.
    const auto numberColour = [&image] (int step) {
        return mostDifferentPixel (image, { 8 + 64 * step, 146, 64, 10 }, panelColour);
    };
    const auto dimNumber = numberColour (3);
    EXPECT_LT (std::abs (dimNumber.getBlue() - dimNumber.getRed()), 10) << "grey";
    // The number may be no brighter than white at alpha 0x3f over the panel, with 2 levels of
    // slack for rounding.
    EXPECT_LE (dimNumber.getRed(), blended (panelColour, juce::Colour (0x3fffffff)).getRed() + 2) << "dim";
    EXPECT_TRUE (colourNear (numberColour (4), accent, 12));
}

// The press belongs to the state shown at that moment, so a release after a load must not switch
// the loaded flag. In the first round no refresh comes between press and release, so the release
// cannot rely on one to cancel the click.
TEST_F (CurveView, AStripClickAcrossALoadSwitchesNoStepOfTheLoadedState)
{
    if (! show())
        GTEST_SKIP() << "needs a display";

    // A host loads a curve and its flags, all on, between the press and the
    // release; the window may or may not have shown the load by then.
    for (bool shownBeforeRelease : { false, true })
    {
        SCOPED_TRACE (shownBeforeRelease ? "the load shown before the release" : "released before it is shown");
        host->pressAt (*view, numberOf (5));
        CoreAudio::BezierCurveWavetable loaded;
        ModuleParams::setDefaultLaneCurve (loaded);
        loaded.renderAll();
        curve.replaceWith (loaded);
        // With every flag on, a click that wrongly went through would leave step 5 off, which the
        // check after the release would catch.
        for (auto& f : voice.getStepFlags())
            f.exchange (true);
        if (shownBeforeRelease)
            view->refresh();
        host->releaseAt (*view, numberOf (5));

        EXPECT_TRUE (flag (5));
        view->refresh();
        EXPECT_TRUE (view->getSegmentEnabled()[5]);
    }

    host->clickAt (*view, numberOf (5));
    EXPECT_FALSE (flag (5)) << "a click after the load switches the step";
    EXPECT_FALSE (view->getSegmentEnabled()[5]);
}

TEST_F (CurveView, RefreshReadsTheLayoutAndAllOneHundredTwentyEightFlags)
{
    // Step 100 lies far beyond the steps shown, so this fails if refresh() copies only the flags
    // of visible columns.
    voice.getStepFlags()[100].exchange (false);
    voice.getStepFlags()[3].exchange (false);
    std::vector<CurvePoint> points;
    addLine (points, 0, 3, 0, 128);
    addLine (points, 3, 1, 10, 20);
    addLine (points, 4, 1, 10, 20);
    // A point's segment is the column where its segment starts. The first one spans columns 0 to
    // 2, so the next two start at 3 and 4, and columns 1 and 2 have a span of 0.
    for (size_t i = 2; i < points.size(); ++i)
        points[i].segment = i < 4 ? 3 : 4;
    setPoints (curve, points, 5);

    view->refresh();
    EXPECT_EQ (editor().getSegmentSpans(), (std::vector<int> { 3, 0, 0, 1, 1 }));
    EXPECT_EQ (view->getWidth(), 777);
    EXPECT_FALSE (view->getSegmentEnabled()[100]);
    EXPECT_FALSE (view->getSegmentEnabled()[3]);
    EXPECT_TRUE (view->getSegmentEnabled()[99]);

    // The boundaries inside the merged segment are dimmed; after a split by
    // double-click the dimming follows at once.
    auto image = snapshot (backdrop, "curve-view-merged-segment");
    const auto dim = blended (panelColour, juce::Colour (0x26ffffff));
    const auto bright = blended (panelColour, juce::Colour (0x80ffffff));
    EXPECT_TRUE (colourNear (boundaryAt (image, 1), dim, 3));
    EXPECT_TRUE (colourNear (boundaryAt (image, 2), dim, 3));
    EXPECT_TRUE (colourNear (boundaryAt (image, 3), bright, 3));

    if (! show())
        GTEST_SKIP() << "needs a display";
    // Three pixels right of boundary 2, close enough to count as a double-click on the boundary.
    // It splits the span of 3 into 2 and 1, so boundary 1 stays dim and boundary 2 turns bright
    // without a refresh().
    host->doubleClickAt (editor(), { 8 + 128 + 3, 60 });
    EXPECT_EQ (editor().getSegmentSpans(), (std::vector<int> { 2, 0, 1, 1, 1 }));
    image = paint (backdrop);
    EXPECT_TRUE (colourNear (boundaryAt (image, 1), dim, 3));
    EXPECT_TRUE (colourNear (boundaryAt (image, 2), bright, 3));
}

TEST_F (CurveView, PaintsTheCurveItsFillTheEndPointsAndTheCurrentStep)
{
    view->setCurrentStep (2);
    const auto image = snapshot (backdrop, "curve-view-current-step-2");

    // Segment 1 of the default curve: from (64, 38) to (128, 96), drawn from
    // the point centres (72, 46) to (136, 104).
    EXPECT_TRUE (colourNear (mostDifferentPixel (image, { 73, 44, 4, 5 }, panelColour), juce::Colours::white, 90))
        << "the curve line";
    // Both pixels lie under the line, one near its high end and one just above the drawing area's
    // bottom. The second is at y 134 because the current-step bar starts at 135.
    const auto fillHigh = image.getPixelAt (76, 60), fillLow = image.getPixelAt (130, 134);
    EXPECT_GT (fillHigh.getBlue() - fillHigh.getRed(), 25) << "the fill under the curve";
    EXPECT_GT (fillHigh.getBlue(), fillLow.getBlue()) << "the fill fades downwards";
    EXPECT_TRUE (colourNear (image.getPixelAt (100, 20), panelColour, 3)) << "nothing above the curve";
    // The start point's triangle points right, the end point's left.
    EXPECT_TRUE (colourNear (image.getPixelAt (64 + 8 + 2, 38 + 8), juce::Colours::white, 40));
    EXPECT_TRUE (colourNear (image.getPixelAt (128 + 8 - 2, 96 + 8), juce::Colours::white, 40));
    // The current-step bar under step 2.
    EXPECT_TRUE (colourNear (image.getPixelAt (8 + 128 + 30, 136), accent, 3));
    EXPECT_FALSE (colourNear (image.getPixelAt (8 + 64 + 30, 136), accent, 30));
}

TEST_F (CurveView, ASegmentReachingPastTheStepCountIsShownCutWhereTheLaneStops)
{
    // Columns 6 to 9 form one segment rising from the bottom to the top; the
    // lane has 8 steps, so it plays (and shows) only columns 6 and 7 of it.
    const auto points = segmentPastEightSteps (128, 0);
    // The curve keeps ten columns while the view is set to eight after the refresh, which takes
    // the count from the curve. The span at column 6 is therefore shown as 2 instead of 4.
    setPoints (curve, points, 10);
    curve.renderAll();
    view->refresh();
    view->setSegmentCount (8);
    fitBackdrop();

    const auto image = snapshot (backdrop, "curve-view-segment-cut-at-the-step-count");
    EXPECT_EQ (editor().getSegmentSpans(), (std::vector<int> { 1, 1, 1, 1, 1, 1, 2, 0 }));
    EXPECT_TRUE (colourNear (boundaryAt (image, 7), blended (panelColour, juce::Colour (0x26ffffff)), 3))
        << "the boundary before step 8 lies inside the segment";
    EXPECT_GT (mostDifferentPixel (image, { 8 + 7 * 64, 8, 64, 128 }, panelColour).getBrightness(), 0.6f)
        << "the curve runs on through step 8";
    // The search starts 8 pixels past the last boundary, to leave out the half of a point or
    // handle centred on it, and ends at y 144, above the numbers.
    EXPECT_FALSE (anyPixelDiffers (image, { 8 + 8 * 64 + 8, 0, image.getWidth() - 8 - 8 * 64 - 8, 144 }, panelColour))
        << "nothing of it is drawn past the last step";
    EXPECT_TRUE (samePoints (pointsOf (curve), points)) << "and nothing was written";
}

TEST_F (CurveView, SnapshotsOfTheDefaultCurveAtEveryCountZoomAndScale)
{
    for (int segments : { 8, 16, 128 })
        for (int zoom : { -1, 0, 2 })
        {
            view->setSegmentCount (segments);
            view->setHZoom (zoom);
            fitBackdrop();
            for (float scale : { 1.0f, 2.0f })
            {
                // What a viewport shows of the view: at most 1040 pixels of it.
                const juce::Rectangle<int> visible (0, 0, std::min (backdrop.getWidth(), 1040), backdrop.getHeight());
                // The cut keeps the images small: 128 steps at zoom 2 are 32784 pixels wide, and
                // twice that at scale 2.
                const auto image = backdrop.createComponentSnapshot (visible, true, scale);
                saveSnapshot (image, juce::String::formatted ("curve-view-default-%d-segments-zoom%d-scale%d", segments,
                                                              zoom, (int) scale));
                // Width of one column in image pixels, for example 64 * 4 * 2 = 512 at zoom 2 and
                // scale 2. The check covers the left margin and the first column, where something
                // must be drawn at each setting.
                const int column = (int) (64 * std::pow (2.0, zoom) * scale);
                EXPECT_TRUE (
                    anyPixelDiffers (image, { 0, 0, 8 * (int) scale + column, image.getHeight() }, panelColour))
                    << segments << " " << zoom << " " << scale;
            }
        }
}

TEST_F (CurveView, AScriptedSeriesOfEditsIsPlayedAsItIsShown)
{
    if (! show())
        GTEST_SKIP() << "needs a display";
    const auto table = tableOf (curve);

    // Step 1's start point up, step 2's end point down, a point inserted in step 4.
    const auto dragBy = [this] (CurveHandlePoint& p, int dy)
    {
        // Read once before the press, because the point moves during the drag and its position
        // would no longer give the place of the press.
        const auto from = p.getPosition().toFloat() + juce::Point<float> (8.0f, 8.0f);
        host->pressAt (editor(), from);
        host->dragTo (editor(), from + juce::Point<float> (0.0f, (float) dy));
        host->releaseAt (editor(), from + juce::Point<float> (0.0f, (float) dy));
    };
    dragBy (*editor().getColumn (1).points[0].point, -30);
    dragBy (*editor().getColumn (2).points[1].point, 20);
    // Thirty pixels into the column, away from any boundary, a double-click inserts a point. The
    // ones below, 3 pixels from a boundary, merge or split.
    host->doubleClickAt (editor(), { 8 + 64 * 4 + 30, 8 + 20 });
    host->doubleClickAt (editor(), { 8 + 64 * 6 + 3, 60 }); // merge 6 into 5
    host->doubleClickAt (editor(), { 8 + 64 * 6 + 3, 60 }); // and split it again
    host->doubleClickAt (editor(), { 8 + 64 * 3 + 3, 60 }); // merge 3 into 2
    host->pressAt (*view, numberOf (7));
    host->releaseAt (*view, numberOf (7));
    host.reset();

    snapshot (backdrop, "curve-view-after-edits");
    snapshot (backdrop, "curve-view-after-edits-scale2", 2.0f);

    EXPECT_EQ (editor().getSegmentSpans(), (std::vector<int> { 1, 1, 2, 0, 1, 1, 1, 1 }));
    EXPECT_FALSE (flag (7));
    EXPECT_TRUE (layoutHolds (editor(), curve));
    const auto after = tableOf (curve);
    // Each step has 256 samples, so index 256 is the first of step 1. Its point moved from y 38 to
    // 8, and y 0 plays as 1 while y 128 plays as -1, which gives 2 * 0.9375 - 1 = 0.875.
    EXPECT_EQ (after[256], 2.0 * (1.0 - 8.0 / 128.0) - 1.0) << "step 1 starts 30 higher";
    EXPECT_TRUE (changesOnlyInside (table, after, 1, 6)) << "steps 0 and 7 play as before";
    // The phase runs over 128 steps, so 7.5 / 128 is the middle of step 7, sample 7 * 256 + 128.
    EXPECT_EQ (voice.readTable (7.5 / 128.0), table[7 * 256 + 128]) << "the table under a switched-off step stays";
}

TEST_F (CurveView, AWheelTurnOverTheCurveScrollsTheLanesViewportSideways)
{
    if (! hasDisplay())
        GTEST_SKIP() << "needs a display";

    // As in the lane panel: a plain viewport with only its horizontal bar.
    view->setSegmentCount (128);
    backdrop.removeChildComponent (view.get());
    juce::Viewport viewport;
    viewport.setScrollBarsShown (false, true);
    // The false leaves ownership with the fixture's unique_ptr; otherwise the viewport would
    // delete the view as well.
    viewport.setViewedComponent (view.get(), false);
    // The bar's thickness is added so that all 154 pixels of the view fit above it. Nothing is
    // left to scroll vertically, and the turn can only move the view sideways.
    viewport.setSize (777, 154 + viewport.getScrollBarThickness());
    OnScreenHost wheelHost (viewport);

    const auto before = pointsOf (curve);
    wheelHost.wheelAt (editor(), { 300.0f, 60.0f }, -0.5f);
    EXPECT_GT (viewport.getViewPositionX(), 0) << "the editor does not keep the wheel to itself";
    EXPECT_EQ (viewport.getViewPositionY(), 0);
    EXPECT_TRUE (samePoints (pointsOf (curve), before));
}
