#include "EditorTestBench.h"
#include "KV_LookAndFeel_V1.h"
#include "OutputHistoryBuffer.h"
#include "Palette.h"
#include "widgets/MeterDisplaySmall.h"

#include <atomic>
#include <cmath>
#include <limits>
#include <thread>

using namespace EditorTestBench;

// The audio thread fills the lane's history as a block does while the meter
// reads and paints it on the message thread, without a lock. Every painted
// bar must stay inside the column and match a value the ring can hold.
TEST (MeterDisplaySmallRace, PaintsWhileTheAudioThreadWritesTheHistory)
{
    KV_LookAndFeel_V1 lookAndFeel;
    ScopedDefaultLookAndFeel asDefault (lookAndFeel);

    OutputHistoryBuffer history;
    history.setSampleRate (240.0); // a point every second sample: the index runs round fast
    MeterDisplaySmall meter;
    meter.setBounds (0, 0, 48, 152);
    meter.layoutScale();
    meter.setSource (&history);

    std::atomic<bool> stop { false };
    std::thread audio (
        [&]
        {
            // Values of every kind a lane could leave: in range, beyond it and
            // not numbers at all.
            const float values[] = { 0.25f,
                                     -0.75f,
                                     1.0f,
                                     -1.0f,
                                     3.7f,
                                     -8.0f,
                                     std::numeric_limits<float>::quiet_NaN(),
                                     std::numeric_limits<float>::infinity() };
            for (int n = 0; ! stop.load (std::memory_order_relaxed); ++n)
                history.process (values[n % 8]);
        });

    const juce::Colour accent (Palette::accent);
    const auto isAccent = [&] (juce::Colour p) { return colourNear (p, accent, 4); };
    int paints = 0;
    // Sanitizer builds paint slowly: a number of paints, within a time cap.
    const auto until = juce::Time::getMillisecondCounter() + 20000;
    for (int polarity = 0; paints < 150 && juce::Time::getMillisecondCounter() < until;
         polarity = (polarity + 1) % 3, ++paints)
    {
        meter.setPolarity (polarity);
        const float value = meter.currentValue();
        ASSERT_TRUE (std::isfinite (value));
        ASSERT_LE (std::abs (value), 1.0f);

        meter.timerCallback();
        const auto image = paint (meter);
        // Nothing in the accent colour beside the bar column.
        ASSERT_EQ (countPixels (image, { 0, 0, 8, 152 }, isAccent), 0);
        ASSERT_EQ (countPixels (image, { 12, 0, 4, 152 }, isAccent), 0);
    }

    stop = true;
    audio.join();
    EXPECT_GE (paints, 20);
}
