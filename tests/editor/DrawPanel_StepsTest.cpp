#include "LookAndFeelFixture.h"

#include "lane/DrawPanel_Steps.h"
#include "lookandfeel/Palette.h"

#include "ParameterSequencer.h"

#include <cmath>
#include <map>
#include <optional>

using namespace EditorTestBench;

namespace
{
const juce::Colour panel (Palette::panelBackground);
const juce::Colour white (juce::Colours::white);
const juce::ColourGradient valueFill (juce::Colour (0xcb5bb8dc), 0.0f, 0.0f, juce::Colour (0x005bb8dc), 0.0f, 128.0f,
                                      false);

// The fill as it shows over the panel at a height of the view.
juce::Colour fillAt (float y)
{
    return blended (panel, valueFill.getColourAtPosition (y / 128.0f));
}

// A level line: white, and the bar's fill starting on the same row.
juce::Colour levelLineAt (int y)
{
    return blended (white, valueFill.getColourAtPosition (((float) y + 0.5f) / 128.0f));
}

// The row of the brightest pixel of a column: where a thin line crosses it.
int brightestRow (const juce::Image& image, int x, int fromY, int toY)
{
    int best = fromY;
    for (int y = fromY; y <= toY; ++y)
        if (image.getPixelAt (x, y).getBrightness() > image.getPixelAt (x, best).getBrightness())
            best = y;
    return best;
}

constexpr double untouched = 0.123; // a value no drag produces

// A step view on a real lane step voice, as the window wires it: the records
// attached and loaded, eight steps.
struct StepViewTest : LookAndFeelTest
{
    StepViewTest()
    {
        for (auto& record : records())
            record.value.store (untouched);
        view.setStepData (&records());
        view.loadStepValues();
        view.setNumSteps (8);
        view.setDrawMode (DrawPanel_Steps::drawSteps);
    }

    DrawPanel_Steps::StepRecords& records() { return voice.getStepValues(); }
    double valueOf (int step) { return records()[(size_t) step].value.load(); }
    bool enabled (int step) { return records()[(size_t) step].enabled.load(); }

    // The steps whose value is no longer the one the fixture stored.
    std::map<int, double> changedValues()
    {
        std::map<int, double> changed;
        for (int i = 0; i < 128; ++i)
            if (valueOf (i) != untouched)
                changed[i] = valueOf (i);
        return changed;
    }

    void setValues (const std::vector<double>& values)
    {
        for (size_t i = 0; i < values.size(); ++i)
            records()[i].value.store (values[i]);
        view.loadStepValues();
    }

    // What the lane plays on each step: its output while that step sounds.
    std::map<int, float> played()
    {
        voice.setSampleRate (48000.0);
        voice.setNumSteps (view.getNumSteps());
        voice.setInterpolation (view.getDrawMode() == DrawPanel_Steps::drawSlopes ? 1 : 0);
        std::map<int, float> outputs;
        double ppq = 0.0;
        for (int i = 0; i < 48000 * 60 && (int) outputs.size() < view.getNumSteps(); ++i, ppq += 1.0 / 24000.0)
        {
            const float out = voice.processSample (ppq, 120.0, 4.0);
            outputs.emplace (voice.getCurrentStep(), out);
        }
        return outputs;
    }

    juce::Image paintOnPanel (float scale = 1.0f)
    {
        Backdrop backdrop (view, panel);
        return paint (backdrop, scale);
    }

    juce::Image snapshotOnPanel (const juce::String& name, float scale = 1.0f)
    {
        Backdrop backdrop (view, panel);
        return snapshot (backdrop, name, scale);
    }

    CoreAudio::ParameterSequencer voice;
    DrawPanel_Steps view;
};
} // namespace

//==============================================================================
TEST_F (StepViewTest, SizeFollowsStepsAndZoomAndTheGridAndBarFollow)
{
    DrawPanel_Steps fresh;
    EXPECT_EQ (fresh.getBounds(), juce::Rectangle<int> (0, 0, 8192, 154)) << "before the first step count";

    struct Case
    {
        int steps, hZoom, vZoom;
        int width, height;
    };
    const Case table[] {
        { 8, 0, 0, 528, 154 },     { 128, 0, 0, 8208, 154 }, { 8, -1, 0, 272, 154 },
        { 16, 2, 0, 4112, 154 },   { 8, 0, 1, 528, 282 },    { 0, 0, 0, 80, 154 }, // a damaged preset's 0: one step
        { -7, 0, 0, 80, 154 },     { 129, 0, 0, 8208, 154 }, { 1000, 0, 0, 8208, 154 }, // at most 128
        { 128, 3, 0, 65552, 154 }, { 8, 12, 0, 16400, 154 },                            // zoom levels end at 5
    };

    for (const auto& c : table)
    {
        DrawPanel_Steps v;
        v.setNumSteps (c.steps);
        v.setHZoom (c.hZoom);
        v.setVZoom (c.vZoom);
        const auto where =
            std::to_string (c.steps) + " steps, zoom " + std::to_string (c.hZoom) + "/" + std::to_string (c.vZoom);

        EXPECT_EQ (v.getNumSteps(), juce::jlimit (1, 128, c.steps)) << where;
        EXPECT_EQ (v.getBounds(), juce::Rectangle<int> (0, 0, c.width, c.height)) << where;
        ASSERT_EQ (v.getNumChildComponents(), 2) << where;
        EXPECT_EQ (v.getChildComponent (0)->getBounds(), v.getLocalBounds()) << where << ": the grid covers the view";
        // The bar keeps its place under the drawing area at every vertical zoom.
        EXPECT_EQ (v.getChildComponent (1)->getBounds(), juce::Rectangle<int> (8, 135, c.width, 2)) << where;
    }
}

//==============================================================================
TEST_F (StepViewTest, DragSetsTheValueUnderThePointerAndTheLanePlaysIt)
{
    struct Case
    {
        const char* name;
        int mode;
        bool snap;
        int hZoom, vZoom;
        int x, y;
        int step; // -1: no step
        double value;
    };
    const int S = DrawPanel_Steps::drawSteps, P = DrawPanel_Steps::drawSlopes;
    const Case table[] {
        { "middle", S, false, 0, 0, 75, 69, 1, 0.5 },
        { "cell under x - 3", S, false, 0, 0, 74, 69, 0, 0.5 },
        { "left of the first cell", S, false, 0, 0, 10, 69, -1, 0 },
        { "right of the last cell", S, false, 0, 0, 523, 69, -1, 0 },
        { "snapped to the 0.75 line", S, true, 0, 0, 100, 30, 1, 0.75 },
        { "just outside the capture", S, true, 0, 0, 100, 28, 1, 1.0 - 23.0 / 128.0 },
        { "snapped to the middle", S, true, 0, 0, 100, 69, 1, 0.5 },
        { "capture measured from y + 4", S, true, 0, 0, 100, 60, 1, 1.0 - 55.0 / 128.0 },
        { "above the area", S, false, 0, 0, 100, 4, 1, 1.0 },
        { "above the area, snap on", S, true, 0, 0, 100, 4, 1, 1.0 },
        { "top edge", S, false, 0, 0, 100, 5, 1, 1.0 },
        { "bottom edge", S, false, 0, 0, 100, 133, 1, 0.0 },
        { "below the area", S, true, 0, 0, 100, 134, 1, 0.0 },
        { "down in the strip", S, false, 0, 0, 100, 150, 1, 0.0 },
        { "SLOPES: short of half a cell right of point 1", P, false, 0, 0, 106, 69, 1, 0.5 },
        { "SLOPES: half a cell right of point 1", P, false, 0, 0, 107, 69, 2, 0.5 },
        { "SLOPES: left of point 0", P, false, 0, 0, 0, 69, 0, 0.5 },
        { "SLOPES: half a cell left of point 0", P, false, 0, 0, -22, 69, -1, 0 },
        { "SLOPES: half a cell right of the last point", P, false, 0, 0, 491, 69, -1, 0 },
        { "STEPS at the same x", S, false, 0, 0, 107, 69, 1, 0.5 },
        { "zoom -1", S, false, -1, 0, 43, 69, 1, 0.5 },
        { "zoom 2", S, false, 2, 0, 266, 69, 0, 0.5 },
        { "zoom 2, next cell", S, false, 2, 0, 267, 69, 1, 0.5 },
        { "vertical zoom 1, snapped", S, true, 0, 1, 100, 130, 1, 0.5 },
        { "vertical zoom 1", S, false, 0, 1, 100, 130, 1, 1.0 - 125.0 / 256.0 },
        { "vertical zoom 1, below", S, false, 0, 1, 100, 262, 1, 0.0 },
    };

    for (const auto& c : table)
    {
        for (auto& record : records())
            record.value.store (untouched);
        view.loadStepValues();
        view.setDrawMode (c.mode);
        view.setSnapGridH (c.snap);
        view.setHZoom (c.hZoom);
        view.setVZoom (c.vZoom);

        MouseEventSender mouse (view);
        mouse.press ({ (float) c.x, 60.0f });
        mouse.drag ({ (float) c.x, (float) c.y });
        mouse.release ({ (float) c.x, (float) c.y });

        const auto expected = c.step < 0 ? std::map<int, double>() : std::map<int, double> { { c.step, c.value } };
        EXPECT_EQ (changedValues(), expected) << c.name;
    }

    // The lane plays what was drawn.
    view.setHZoom (0);
    view.setVZoom (0);
    view.setSnapGridH (true);
    view.setDrawMode (S);
    setValues (std::vector<double> (8, 0.0));
    MouseEventSender mouse (view);
    mouse.press ({ 140.0f, 50.0f });
    mouse.drag ({ 140.0f, 30.0f }); // step 2 to 0.75
    mouse.release ({ 140.0f, 30.0f });
    const auto outputs = played();
    ASSERT_EQ (outputs.size(), 8u);
    EXPECT_EQ (outputs.at (2), 0.5f);
    EXPECT_EQ (outputs.at (1), -1.0f);
}

TEST_F (StepViewTest, OnlyDragEventsSetValuesOneStepEach)
{
    MouseEventSender mouse (view);
    mouse.click ({ 100.0f, 50.0f });
    EXPECT_TRUE (changedValues().empty()) << "a click without moving";

    // A fast drag sets only the step under each event.
    mouse.press ({ 20.0f, 50.0f });
    mouse.drag ({ 400.0f, 69.0f });
    mouse.drag ({ 300.0f, 5.0f });
    mouse.release ({ 300.0f, 5.0f });
    EXPECT_EQ (changedValues(), (std::map<int, double> { { 6, 0.5 }, { 4, 1.0 } }));
}

//==============================================================================
TEST_F (StepViewTest, StripTogglesThePressedStep)
{
    struct Case
    {
        const char* name;
        int mode;
        juce::Point<float> press, release;
        int toggled; // -1: none
    };
    const int S = DrawPanel_Steps::drawSteps, P = DrawPanel_Steps::drawSlopes;
    const Case table[] {
        { "press number 3, release over number 5", S, { 168, 141 }, { 296, 141 }, 2 },
        { "release above the strip", S, { 168, 141 }, { 296, 100 }, -1 },
        { "first strip row", S, { 168, 137 }, { 168, 137 }, 2 },
        { "last drawing row is no strip", S, { 168, 136 }, { 168, 141 }, -1 },
        { "below the strip, in the margin", S, { 168, 152 }, { 168, 152 }, 2 },
        { "right of the last step", S, { 525, 141 }, { 525, 141 }, -1 },
        { "SLOPES picks the cell under x - 3 too", P, { 108, 141 }, { 108, 141 }, 1 },
    };

    for (const auto& c : table)
    {
        for (auto& record : records())
        {
            record.enabled.store (true);
            record.value.store (untouched);
        }
        view.setStepData (&records());
        view.setDrawMode (c.mode);

        MouseEventSender mouse (view);
        mouse.press (c.press);
        mouse.drag (c.release);
        mouse.release (c.release);

        for (int i = 0; i < 128; ++i)
            EXPECT_EQ (enabled (i), i != c.toggled) << c.name << ", step " << i;
        if (c.press.y > 136)
        {
            EXPECT_TRUE (changedValues().empty()) << c.name << ": dragging after a strip press sets no value";
        }
    }

    // The strip shows it: number 3 dims, number 2 stays in the accent colour.
    for (auto& record : records())
        record.enabled.store (true);
    view.setStepData (&records());
    MouseEventSender mouse (view);
    mouse.click ({ 168.0f, 141.0f });
    const auto image = paintOnPanel();
    EXPECT_TRUE (colourNear (mostDifferentPixel (image, { 140, 138, 56, 10 }, panel),
                             blended (panel, juce::Colour (0x3fffffff)), 12));
    EXPECT_TRUE (colourNear (mostDifferentPixel (image, { 76, 138, 56, 10 }, panel),
                             blended (panel, juce::Colour (Palette::accent)), 12));

    // ... and the lane is silent on it.
    setValues (std::vector<double> (8, 1.0));
    const auto outputs = played();
    EXPECT_EQ (outputs.at (2), 0.0f);
    EXPECT_EQ (outputs.at (1), 1.0f);
}

//==============================================================================
// Through the window's own dispatch: events land on the grid, which covers the
// view, or on the view itself where nothing covers it. Either way a strip
// click toggles exactly once.
TEST_F (StepViewTest, RealClicksToggleOnceAndRealDragsDraw)
{
    if (! hasDisplay())
        GTEST_SKIP() << "needs a display";

    OnScreenHost host (view);
    auto& grid = *view.getChildComponent (0);

    for (const bool onTheViewItself : { false, true })
    {
        for (int i = 0; i < view.getNumChildComponents(); ++i)
            view.getChildComponent (i)->setInterceptsMouseClicks (! onTheViewItself, false);

        host.clickAt (view, { 168.0f, 141.0f });
        EXPECT_FALSE (enabled (2)) << (onTheViewItself ? "on the view" : "on the grid");
        host.clickAt (grid, { 168.0f, 141.0f });
        EXPECT_TRUE (enabled (2)) << (onTheViewItself ? "on the view" : "on the grid");
    }

    // Press number 3, release over number 5.
    host.pressAt (view, { 168.0f, 141.0f });
    host.dragTo (view, { 296.0f, 141.0f });
    host.releaseAt (view, { 296.0f, 141.0f });
    EXPECT_FALSE (enabled (2));
    EXPECT_TRUE (enabled (4));

    // A drag over three cells, each move setting the cell under it.
    for (int i = 0; i < view.getNumChildComponents(); ++i)
        view.getChildComponent (i)->setInterceptsMouseClicks (true, false);
    host.pressAt (view, { 80.0f, 69.0f });
    host.dragTo (view, { 208.0f, 69.0f }, 2);
    host.releaseAt (view, { 208.0f, 69.0f });
    EXPECT_EQ (changedValues(), (std::map<int, double> { { 2, 0.5 }, { 3, 0.5 } }));
    EXPECT_TRUE (pixelNear (paintOnPanel(), 140, 72, levelLineAt (72), 3)) << "the new level shows";
}

// The view hears the events of its children, and its own where none covers
// it, once each: registered as its own nested listener it would get its own
// events twice.
TEST_F (StepViewTest, EveryEventArrivesOnceWhereverItLands)
{
    if (! hasDisplay())
        GTEST_SKIP() << "needs a display";

    struct CountingView : DrawPanel_Steps
    {
        void mouseDown (const juce::MouseEvent& e) override
        {
            ++downs;
            DrawPanel_Steps::mouseDown (e);
        }
        void mouseUp (const juce::MouseEvent& e) override
        {
            ++ups;
            DrawPanel_Steps::mouseUp (e);
        }
        int downs = 0, ups = 0;
    } counting;
    counting.setNumSteps (8);
    OnScreenHost host (counting);

    for (const bool onTheViewItself : { false, true })
    {
        for (int i = 0; i < counting.getNumChildComponents(); ++i)
            counting.getChildComponent (i)->setInterceptsMouseClicks (! onTheViewItself, false);
        counting.downs = counting.ups = 0;

        host.clickAt (counting, { 168.0f, 141.0f }); // the strip
        host.clickAt (counting, { 100.0f, 60.0f });  // the drawing area
        host.clickAt (counting, { 100.0f, 135.0f }); // the indicator's row
        EXPECT_EQ (counting.downs, 3) << (onTheViewItself ? "on the view" : "on its children");
        EXPECT_EQ (counting.ups, 3) << (onTheViewItself ? "on the view" : "on its children");
    }
}

//==============================================================================
// The window attaches the records before the view is used; until then, or
// with too few records, nothing is read or written outside them.
TEST_F (StepViewTest, WithoutRecordsNothingIsReadOrWritten)
{
    DrawPanel_Steps bare;
    bare.setNumSteps (8);
    bare.loadStepValues();
    MouseEventSender mouse (bare);
    mouse.press ({ 100.0f, 50.0f });
    mouse.drag ({ 100.0f, 30.0f });
    mouse.release ({ 100.0f, 30.0f });
    mouse.click ({ 100.0f, 141.0f });
    EXPECT_FALSE (paint (bare).isNull());

    DrawPanel_Steps::StepRecords few (3);
    bare.setStepData (&few);
    bare.loadStepValues();
    mouse.press ({ 400.0f, 50.0f });
    mouse.drag ({ 400.0f, 30.0f });
    mouse.release ({ 400.0f, 30.0f });
    mouse.click ({ 400.0f, 141.0f });
    mouse.press ({ 100.0f, 50.0f });
    mouse.drag ({ 100.0f, 69.0f });
    mouse.release ({ 100.0f, 69.0f });
    mouse.click ({ 100.0f, 141.0f });
    EXPECT_EQ (few[1].value.load(), 0.5);
    EXPECT_FALSE (few[1].enabled.load());
}

TEST_F (StepViewTest, LoadingReadsEveryRecordAlsoBeyondTheStepCount)
{
    records()[100].value.store (0.25);
    records()[100].enabled.store (false);
    records()[3].value.store (1.0);
    view.loadStepValues();
    view.setNumSteps (128);

    const auto image = paintOnPanel();
    // Step 100's level line at int(128 * 0.75) + 8 = 104, its number dimmed.
    const int x = 8 + 100 * 64 + 8;
    EXPECT_TRUE (pixelNear (image, x, 104, levelLineAt (104), 3));
    EXPECT_TRUE (pixelNear (image, x, 103, panel, 0));
    EXPECT_TRUE (colourNear (mostDifferentPixel (image, { 6412, 138, 56, 10 }, panel),
                             blended (panel, juce::Colour (0x3fffffff)), 12));
    EXPECT_TRUE (pixelNear (image, 8 + 3 * 64 + 8, 8, levelLineAt (8), 3)) << "a full step reaches the top";
}

//==============================================================================
TEST_F (StepViewTest, StepsModeBarsAndTheirFadingFill)
{
    setValues ({ 0.25, 1.0, 0.0, 0.5, 0.75, 0.5, 0.5, 0.5 });
    records()[3].enabled.store (false); // drawn as any other step
    view.setStepData (&records());
    view.setCurrentStep (5);
    const auto image = snapshotOnPanel ("step-view-probes-steps");

    // Level lines at int(128 * (1 - v)) + 8, one pixel high, as wide as the cell.
    struct Bar
    {
        int step, top;
    };
    for (const auto bar : { Bar { 0, 104 }, Bar { 1, 8 }, Bar { 3, 72 }, Bar { 4, 40 } })
    {
        const int x = 8 + bar.step * 64;
        EXPECT_TRUE (pixelNear (image, x + 8, bar.top, levelLineAt (bar.top), 3)) << "step " << bar.step;
        EXPECT_TRUE (pixelNear (image, x + 63, bar.top, levelLineAt (bar.top), 3))
            << "step " << bar.step << ", right end";
        if (bar.top > 8)
        {
            EXPECT_TRUE (pixelNear (image, x + 8, bar.top - 1, panel, 0)) << "step " << bar.step;
        }
        // The bar, its fill fading with the height in the view.
        EXPECT_TRUE (pixelNear (image, x + 8, bar.top + 3, fillAt ((float) bar.top + 3.5f), 3)) << bar.step;
        EXPECT_TRUE (pixelNear (image, x + 8, 135, fillAt (135.5f), 3)) << "step " << bar.step << ", bottom row";
        EXPECT_TRUE (pixelNear (image, x + 8, 136, panel, 0)) << "step " << bar.step << ", below the area";
    }
    EXPECT_GT (pixelAt (image, 80, 20).getBlue(), pixelAt (image, 80, 120).getBlue()) << "the fill fades downwards";

    // Step 2 (value 0) has its line on the bottom edge and no bar.
    EXPECT_TRUE (pixelNear (image, 8 + 2 * 64 + 8, 136, white, 0));
    EXPECT_TRUE (pixelNear (image, 8 + 2 * 64 + 8, 120, panel, 0));

    // The bar marks step 5 under the drawing area.
    EXPECT_TRUE (pixelNear (image, 8 + 5 * 64 + 1, 135, juce::Colour (Palette::accent), 0));
    EXPECT_TRUE (pixelNear (image, 8 + 5 * 64 + 62, 136, juce::Colour (Palette::accent), 0));
    EXPECT_FALSE (colourNear (pixelAt (image, 8 + 4 * 64 + 62, 136), juce::Colour (Palette::accent), 40));
}

TEST_F (StepViewTest, SlopesModePointsLinesAndFill)
{
    setValues ({ 0.5, 1.0, 0.0, 0.5, 0.5, 0.5, 0.5, 0.25 });
    view.setDrawMode (DrawPanel_Steps::drawSlopes);
    const auto image = snapshotOnPanel ("step-view-probes-slopes");

    // Points on the cells' left edges: step 1 (value 1) at (72, 8); above the
    // slopes its ring shows white.
    EXPECT_TRUE (pixelNear (image, 72, 6, white, 8));
    EXPECT_TRUE (pixelNear (image, 72, 3, panel, 0));
    // The slope from step 0 at (8, 72) up to step 1 crosses x 44 at y 35.5,
    // with the fill below it and none above.
    EXPECT_NEAR (brightestRow (image, 44, 25, 50), 35, 1);
    EXPECT_GT (pixelAt (image, 44, brightestRow (image, 44, 25, 50)).getRed(), 0xa0);
    EXPECT_TRUE (pixelNear (image, 44, 60, fillAt (60.5f), 4));
    EXPECT_TRUE (pixelNear (image, 44, 20, panel, 0));
    // The last step slopes to the right end at step 0's height: from
    // (456, 104) to (520, 72), through y 85.75 at x 492.
    EXPECT_NEAR (brightestRow (image, 492, 75, 100), 85, 1);
    EXPECT_TRUE (pixelNear (image, 492, 78, panel, 0));
    EXPECT_TRUE (pixelNear (image, 492, 120, fillAt (120.5f), 4));

    // One step: a level line across its cell.
    view.setNumSteps (1);
    const auto one = paintOnPanel();
    EXPECT_NEAR (brightestRow (one, 50, 60, 80), 71, 1);
    EXPECT_TRUE (pixelNear (one, 50, 80, fillAt (80.5f), 4));
    EXPECT_TRUE (pixelNear (one, 50, 60, panel, 0));
}

// The fill fades over the unzoomed height from the view's top edge, so at
// vertical zoom 1 the lower half of the drawing area shows no fill.
TEST_F (StepViewTest, VerticalZoomStretchesTheAreaButNotTheFill)
{
    setValues (std::vector<double> (8, 1.0));
    view.setVZoom (1);
    view.setCurrentStep (0);
    const auto image = snapshotOnPanel ("step-view-vzoom1");

    EXPECT_TRUE (pixelNear (image, 16, 8, levelLineAt (8), 3));
    EXPECT_TRUE (pixelNear (image, 16, 60, fillAt (60.5f), 3));
    EXPECT_TRUE (pixelNear (image, 16, 200, panel, 1));
    EXPECT_TRUE (pixelNear (image, 16, 135, juce::Colour (Palette::accent), 0)) << "the bar stays at y 135";
    EXPECT_TRUE (pixelNear (image, 16, 263, panel, 1));
}

//==============================================================================
// The step view as a musician sees it, with a test pattern: a rising and
// falling wave, every fifth step off.
TEST_F (StepViewTest, Snapshots)
{
    for (int i = 0; i < 128; ++i)
    {
        records()[(size_t) i].value.store (0.5 + 0.45 * std::sin (i * juce::MathConstants<double>::twoPi / 16.0));
        records()[(size_t) i].enabled.store (i % 5 != 4);
    }
    view.setStepData (&records());
    view.loadStepValues();
    view.setCurrentStep (2);

    for (const int mode : { (int) DrawPanel_Steps::drawSteps, (int) DrawPanel_Steps::drawSlopes })
        for (const int steps : { 16, 128 })
            for (const int zoom : { -1, 0, 2 })
                for (const float scale : { 1.0f, 2.0f })
                {
                    view.setDrawMode (mode);
                    view.setNumSteps (steps);
                    view.setHZoom (zoom);
                    const auto name =
                        juce::String ("step-view-") + (mode == DrawPanel_Steps::drawSteps ? "steps" : "slopes") + "-" +
                        juce::String (steps) + "-zoom" + juce::String (zoom) + "-scale" + juce::String ((int) scale);
                    const auto image = snapshotOnPanel (name, scale);

                    const double cell = 64.0 * std::ldexp (1.0, zoom);
                    EXPECT_EQ (image.getWidth(), (int) ((16 + cell * steps) * scale)) << name;
                    // Step 4 (value 0.95): its level line at y int(128 * 0.05) + 8 = 14
                    // in STEPS, its point around y 14.4 in SLOPES; nothing above.
                    const bool bars = mode == DrawPanel_Steps::drawSteps;
                    const int x = (int) ((8 + 4 * cell + 1) * scale);
                    const auto top = pixelAt (image, x, (int) ((bars ? 14 : 12) * scale));
                    EXPECT_TRUE (colourNear (top, bars ? levelLineAt (14) : white, bars ? 6 : 40)) << name;
                    EXPECT_TRUE (pixelNear (image, x, (int) (10 * scale), panel, 1)) << name;
                }
}
