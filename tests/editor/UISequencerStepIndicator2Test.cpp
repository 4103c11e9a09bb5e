/*
 * Checks which cell of a thin strip the step indicator lights, and which areas it asks to repaint
 * when the step or the zoom changes. The first test paints the strip and measures the lit pixels;
 * the second reads the recorded repaint areas.
 */
#include "LookAndFeelFixture.h"

#include "lookandfeel/Palette.h"
#include "widgets/UISequencerStepIndicator2.h"

using namespace EditorTestBench;

namespace
{
const juce::Colour accent (Palette::accent);

// An indicator as its view sets it up: a strip two pixels high, as wide as
// the grid of eight steps.
struct IndicatorTest : LookAndFeelTest
{
    IndicatorTest()
    {
        indicator.setStepWidth (64);
        indicator.setBounds (0, 0, 512, 2);
        // Unlit pixels must stay transparent, since litCell() finds the cell by its difference
        // from transparent black.
        indicator.setOpaque (false);
    }

    // The x range of accent pixels in the painted strip, as [first, end).
    juce::Range<int> litCell()
    {
        const auto image = paint (indicator);
        const auto lit = boundsOfPixelsDiffering (image, image.getBounds(), juce::Colours::transparentBlack);
        if (! lit.isEmpty())
        {
            EXPECT_EQ (lit.getY(), 0);
            EXPECT_EQ (lit.getHeight(), 2);
            EXPECT_TRUE (pixelNear (image, lit.getX(), 1, accent, 0));
        }
        return { lit.getX(), lit.getRight() };
    }

    UISequencerStepIndicator2 indicator;
};
} // namespace

TEST_F (IndicatorTest, TheCurrentStepsCellAtEveryZoom)
{
    struct Case
    {
        int zoomLevel, step;
        juce::Range<int> cell;
    };
    // A cell is 64 * 2^zoom wide and starts at step times that width: step 3 at zoom -1 covers 96
    // to 128.
    const Case table[] {
        { 0, 0, { 0, 64 } },   { 0, 7, { 448, 512 } }, { -1, 3, { 96, 128 } }, { 2, 1, { 256, 512 } },
        { -3, 5, { 40, 48 } }, { 1, 2, { 256, 384 } }, { 0, 8, { 0, 0 } }, // beyond the strip: clipped away
        { 0, -1, { 0, 0 } },
    };

    for (const auto& c : table)
    {
        indicator.setZoomLevel (c.zoomLevel);
        indicator.setCurrentStep (c.step);
        const auto cell = litCell();
        // Ranges compare by start and end, so an empty result is first brought to { 0, 0 }.
        EXPECT_EQ (cell.isEmpty() ? juce::Range<int>() : cell, c.cell) << "zoom " << c.zoomLevel << ", step " << c.step;
    }

    UISequencerStepIndicator2 fresh;
    EXPECT_EQ (fresh.getBounds(), juce::Rectangle<int> (0, 0, 600, 400));
    indicator.setZoomLevel (0);
    indicator.setCurrentStep (2);
    snapshot (indicator, "step-indicator-step-3", 2.0f);
}

TEST_F (IndicatorTest, RepaintsOnlyTheCellsThatChange)
{
    // JUCE ignores repaint requests from an invisible component.
    indicator.setVisible (true);
    auto& repaints = RepaintRecorder::attachTo (indicator);

    indicator.setCurrentStep (0);
    EXPECT_TRUE (repaints.areas.isEmpty()) << "the same step repaints nothing";

    indicator.setCurrentStep (2);
    indicator.setCurrentStep (1);
    indicator.setCurrentStep (9); // beyond the strip: clipped
    indicator.setZoomLevel (-1);
    using Area = juce::Rectangle<int>;
    // One area for each change, in order, reaching from the old cell to the new one with those
    // between. Step 0 to 2 gives 0 to 192; step 1 to 9 starts at 64 and is cut at 512, hence 448
    // wide. The zoom change repaints the whole strip.
    EXPECT_EQ (repaints.areas, (juce::Array<Area> { Area (0, 0, 192, 2), Area (64, 0, 128, 2), Area (64, 0, 448, 2),
                                                    Area (0, 0, 512, 2) }));
}
