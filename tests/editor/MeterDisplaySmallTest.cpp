/*
 * Checks a small level meter by pushing points into a history ring and reading the painted bar
 * back as runs of accent-coloured rows. The meter takes the newest point, and its polarity decides
 * where zero lies, which way the bar grows and what the three scale labels say. Further tests
 * cover the missing ring, wrap-around, values that are not finite, and the area repainted on each
 * timer tick.
 */
#include "widgets/MeterDisplaySmall.h"
#include "HistoryPoints.h"
#include "LookAndFeelFixture.h"
#include "Palette.h"

#include <limits>

using namespace EditorTestBench;

namespace
{
const juce::Colour accent (Palette::accent);

// A meter placed and laid out as the lane panel does, on a ring that takes a
// point every second sample.
class MeterDisplaySmallTest : public LookAndFeelTest
{
protected:
    MeterDisplaySmallTest()
    {
        history.setSampleRate (240.0);
        // The bounds come first: setting them runs resized, which puts the labels elsewhere and
        // would undo an earlier layoutScale.
        meter.setBounds (0, 0, 48, 152);
        meter.layoutScale();
    }

    // The rows of the bar column painted in the accent colour, as first..last
    // runs: "36-67 68" is a bar from 36 to 67 and the mark at 68.
    static juce::String accentRows (const juce::Image& image)
    {
        juce::StringArray runs;
        int start = -1;
        // Runs one step past the last row so that a bar touching the bottom edge is still closed
        // and recorded; the height test in lit keeps that step from reading a pixel.
        for (int y = 0; y <= image.getHeight(); ++y)
        {
            // Two columns of the bar have to match, so a stray pixel in one of them does not count
            // as a lit row.
            const bool lit = y < image.getHeight() && colourNear (pixelAt (image, 9, y), accent, 4) &&
                             colourNear (pixelAt (image, 11, y), accent, 4);
            if (lit && start < 0)
                start = y;
            if (! lit && start >= 0)
            {
                // A run of one row is written as a single number. A bar and a mark that touch
                // merge: rows 36 to 67 plus the mark at 68 give "36-68".
                runs.add (start == y - 1 ? juce::String (start) : juce::String (start) + "-" + juce::String (y - 1));
                start = -1;
            }
        }
        return runs.joinIntoString (" ");
    }

    // Lists the labels in child order as text@y, so one comparison covers wording, position and
    // order.
    juce::String labelTexts() const
    {
        juce::StringArray texts;
        for (auto* child : meter.getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
                texts.add (label->getText() + "@" + juce::String (label->getY()));
        return texts.joinIntoString (" ");
    }

    // Declared before the meter that is pointed at it, so the ring outlives the meter.
    OutputHistoryBuffer history;
    MeterDisplaySmall meter;
};

} // namespace

TEST_F (MeterDisplaySmallTest, BarsForEachPolarityAndValue)
{
    struct Case
    {
        int polarity;
        float value;
        const char* rows; // bar rows, then the 1-pixel mark
    };
    // The scale runs from row 4 to row 132. Polarity 0 has zero at 68 and 64 rows per unit, so 0.5
    // starts at 68 - 32 = 36. Polarity 1 grows up from 132 over 128 rows, so 0.5 starts at 68;
    // polarity 2 grows down from 4, so -0.5 fills 4 to 67. A value of the wrong sign for a
    // one-sided polarity, or an unknown polarity, paints neither bar nor mark.
    const Case table[] = {
        { 0, 1.0f, "4-68" },
        { 0, -1.0f, "68-131" },
        { 0, 0.0f, "68" },
        { 0, 0.3f, "48-68" },
        { 0, -0.3f, "68-86" },
        { 0, 0.5f, "36-68" },
        { 1, 0.5f, "68-132" },
        { 1, 1.0f, "4-132" },
        { 1, 0.0f, "132" },
        { 1, -0.2f, "" },
        { 2, -0.5f, "4-67" },
        { 2, -1.0f, "4-131" },
        { 2, 0.0f, "4" },
        { 2, 0.1f, "" },
        { 5, 0.5f, "" },
        { -1, -0.5f, "" },
        // Beyond the scale: drawn as its end.
        { 0, 3.7f, "4-68" },
        { 1, 3.7f, "4-132" },
        { 2, -3.7f, "4-131" },
    };

    meter.setSource (&history);
    for (const auto& c : table)
    {
        const auto name = "polarity " + juce::String (c.polarity) + " value " + juce::String (c.value);
        SCOPED_TRACE (name);
        meter.setPolarity (c.polarity);
        pushHistoryPoint (history, c.value);

        const auto image = snapshot (meter, "meter-" + name.replaceCharacter (' ', '-'));
        EXPECT_EQ (accentRows (image), c.rows);
        // The bar never leaves its column.
        EXPECT_EQ (boundsOfPixelsDiffering (image, { 0, 0, 8, 152 }, accent, 60).isEmpty(), false);
        // From column 12 rightwards no pixel may have the accent colour.
        EXPECT_EQ (countPixels (image, image.getBounds().withTrimmedLeft (12),
                                [] (juce::Colour p) { return colourNear (p, accent, 4); }),
                   0);
    }
}

TEST_F (MeterDisplaySmallTest, WithoutARingTheMeterShowsAHalfBar)
{
    const auto image = snapshot (meter, "meter-no-source");
    // The same rows as a value of 0.5 in polarity 0.
    EXPECT_EQ (accentRows (image), "36-68");

    // Empty column, marks and labels as a person sees them.
    EXPECT_TRUE (pixelNear (image, 9, 10, juce::Colour (0x4c000000)));
    // The ends and the middle of the scale have the longer marks, which reach columns 5 and 14.
    for (const int y : { 4, 68, 132 })
    {
        EXPECT_TRUE (pixelNear (image, 5, y, juce::Colour (0x4cffffff))) << y;
        EXPECT_TRUE (pixelNear (image, 14, y, juce::Colour (0x4cffffff))) << y;
    }
    // The quarter points, 32 rows from their neighbours, have marks one pixel shorter on each
    // side: columns 6 and 13 are drawn, 5 and 14 stay clear.
    for (const int y : { 36, 100 })
    {
        EXPECT_TRUE (pixelNear (image, 5, y, juce::Colours::transparentBlack)) << y;
        EXPECT_TRUE (pixelNear (image, 6, y, juce::Colour (0x4cffffff))) << y;
        EXPECT_TRUE (pixelNear (image, 13, y, juce::Colour (0x4cffffff))) << y;
        EXPECT_TRUE (pixelNear (image, 14, y, juce::Colours::transparentBlack)) << y;
    }
}

TEST_F (MeterDisplaySmallTest, ReadsTheNewestPointOfTheRing)
{
    meter.setSource (&history);
    meter.setPolarity (1);

    // Fill the ring once round: the write index is back at 0 and the newest
    // point sits in the last slot.
    for (int k = 0; k < OutputHistoryBuffer::capacity - 1; ++k)
        pushHistoryPoint (history, 0.1f);
    pushHistoryPoint (history, 0.75f);
    ASSERT_EQ (history.getWriteIndex(), 0);
    EXPECT_FLOAT_EQ (meter.currentValue(), 0.75f);
    // 0.75 of 128 rows is 96, and 132 - 96 = 36.
    EXPECT_EQ (accentRows (snapshot (meter, "meter-wrapped-ring")), "36-132");

    // The next point goes into slot 0, so the meter has to follow the ring across the seam.
    pushHistoryPoint (history, 0.25f);
    EXPECT_FLOAT_EQ (meter.currentValue(), 0.25f);
}

TEST_F (MeterDisplaySmallTest, NumbersThatAreNotFiniteShowAsZero)
{
    meter.setSource (&history);
    const float notFinite[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                -std::numeric_limits<float>::infinity() };
    for (const float value : notFinite)
    {
        pushHistoryPoint (history, value);
        // Infinity counts as zero too; it is not drawn as the end of the scale the way 3.7 is.
        EXPECT_EQ (meter.currentValue(), 0.0f) << value;

        meter.setPolarity (0);
        // Only the zero mark remains, at 68 here and at 132 in polarity 1.
        EXPECT_EQ (accentRows (paint (meter)), "68") << value;
        meter.setPolarity (1);
        EXPECT_EQ (accentRows (paint (meter)), "132") << value;
    }
}

TEST_F (MeterDisplaySmallTest, LabelsFollowThePolarity)
{
    // Until a polarity is set the labels show bare signs. Each sits 5 pixels above its mark: 132 -
    // 5 = 127, 4 - 5 = -1 and 68 - 5 = 63.
    EXPECT_EQ (labelTexts(), "-@127 +@-1 0@63");
    for (auto* child : meter.getChildren())
    {
        auto* label = dynamic_cast<juce::Label*> (child);
        ASSERT_NE (label, nullptr);
        EXPECT_EQ (label->getName(), "new label");
        EXPECT_EQ (label->getFont().getTypefaceName(), "Bitstream_Mono");
        EXPECT_FLOAT_EQ (label->getFont().getHeight(), 9.0f);
        EXPECT_EQ (label->findColour (juce::Label::textColourId), juce::Colour (0x4cffffff));
        EXPECT_EQ (label->getJustificationType(), juce::Justification (juce::Justification::centredLeft));
    }

    struct Case
    {
        int mode;
        const char* texts; // bottom, top, middle
    };
    // The order of the rows matters: 5 is no known polarity and has to leave the texts of the row
    // before it in place. Returning to 0 gives numbers, not the bare signs shown at the start.
    const Case table[] = {
        { 1, "0.0@127 +1.0@-1 +0.5@63" },
        { 5, "0.0@127 +1.0@-1 +0.5@63" }, // kept
        { 2, "-1.0@127 0.0@-1 -0.5@63" },
        { 0, "-1.0@127 +1.0@-1 0.0@63" },
    };
    meter.setSource (&history);
    for (const auto& c : table)
    {
        meter.setPolarity (c.mode);
        EXPECT_EQ (labelTexts(), c.texts) << "mode " << c.mode;
    }

    // Before the panel lays the scale out the labels sit where resized puts them.
    MeterDisplaySmall unplaced;
    // Runs resized but not layoutScale, so these are the provisional positions, listed as bottom,
    // top, middle.
    unplaced.setBounds (0, 0, 48, 152);
    juce::StringArray ys;
    for (auto* child : unplaced.getChildren())
        ys.add (juce::String (child->getY()));
    EXPECT_EQ (ys.joinIntoString (" "), "39 -1 19");
}

TEST_F (MeterDisplaySmallTest, SnapshotsOfTheThreePolaritiesOnTheLanePanel)
{
    // The meter draws no background of its own: show it on the panel's.
    struct PanelBehind : juce::Component
    {
        // Fills the background so that the meter's translucent marks and labels mix with the panel
        // colour.
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (Palette::panelBackground)); }
    } panel;
    panel.setSize (48, 152);
    panel.addAndMakeVisible (meter);
    meter.setSource (&history);

    struct Case
    {
        int mode;
        float value;
    };
    // Each value has a sign its polarity can show, as the others would paint no bar.
    const Case table[] = { { 0, 0.6f }, { 0, -0.3f }, { 0, 0.0f },  { 1, 0.6f }, { 1, 1.0f },
                           { 1, 0.0f }, { 2, -0.6f }, { 2, -1.0f }, { 2, 0.0f } };
    for (const auto& c : table)
    {
        meter.setPolarity (c.mode);
        pushHistoryPoint (history, c.value);
        const auto name = "meter-on-panel-polarity-" + juce::String (c.mode) + "-value-" + juce::String (c.value);
        const auto image = snapshot (panel, name);
        snapshot (panel, name + "-x2", 2.0f);

        // The scale labels read on the panel to the right of the column.
        EXPECT_TRUE (anyPixelDiffers (image, { 14, 0, 34, 10 }, juce::Colour (Palette::panelBackground), 16)) << name;
        // Looks at a strip right of the bar column, level with the bottom label; the check before
        // it does the same at the top.
        EXPECT_TRUE (anyPixelDiffers (image, { 14, 128, 34, 10 }, juce::Colour (Palette::panelBackground), 16)) << name;
    }
}

TEST_F (MeterDisplaySmallTest, EachTickRepaintsOnlyTheBarColumn)
{
    EXPECT_TRUE (meter.isTimerRunning());
    // In milliseconds, so 25 ticks a second.
    EXPECT_EQ (meter.getTimerInterval(), 40);

    // A component starts out invisible, and repaint requests on an invisible one are dropped
    // before the recorder could see them.
    meter.setVisible (true);
    auto& recorder = RepaintRecorder::attachTo (meter);
    // Called by hand, so the test gets exactly one tick without waiting for the timer.
    meter.timerCallback();
    ASSERT_EQ (recorder.areas.size(), 1);
    // Columns 8 to 11 and rows 4 to 132: the 128 rows of the scale plus one for the mark at its
    // lower end.
    EXPECT_EQ (recorder.areas[0], juce::Rectangle<int> (8, 4, 4, 129));
    // Detaches the recorder from the meter, so this has to stay after the last read of its areas.
    meter.setCachedComponentImage (nullptr);
}
