#include "EditorTestBench.h"

#include "lane/DrawPanel_Steps.h"

#include "ParameterSequencer.h"

#include <atomic>
#include <cmath>
#include <thread>

using namespace EditorTestBench;

// The audio thread plays a lane's step voice while the message thread drags
// over the lane's step view, switches steps in its strip and reloads it, as a
// musician does during playback. Under ThreadSanitizer this shows that every
// write of the view and every read of the voice are single atomic accesses;
// everywhere it shows that the lane stays in range meanwhile.
TEST (StepViewRace, EditsWhileTheLanePlays)
{
    CoreAudio::ParameterSequencer voice;
    voice.setSampleRate (48000.0);
    voice.setNumSteps (16);

    DrawPanel_Steps view;
    view.setStepData (&voice.getStepValues());
    view.loadStepValues();
    view.setNumSteps (16);

    std::atomic<bool> running { true };
    std::atomic<long> samples { 0 };
    std::atomic<bool> inRange { true };
    std::thread audio (
        [&]
        {
            double ppq = 0.0;
            for (int i = 0; running.load(); ++i, ppq += 1.0 / 480.0)
            {
                voice.setInterpolation (i / 5000 % 2);
                const float out = voice.processSample (ppq, 120.0, 4.0);
                if (! std::isfinite (out) || std::abs (out) > 1.0f)
                    inRange = false;
                ++samples;
            }
        });

    MouseEventSender mouse (view);
    for (int round = 0; round < 400; ++round)
    {
        view.setDrawMode (round % 2 == 0 ? DrawPanel_Steps::drawSteps : DrawPanel_Steps::drawSlopes);
        view.setSnapGridH (round % 3 == 0);

        // A drag across the view, up and down.
        mouse.press ({ 12.0f, 60.0f });
        for (int x = 12; x < 16 * 64; x += 23)
            mouse.drag ({ (float) x, (float) ((x * 7 + round) % 160) });
        mouse.release ({ 1000.0f, 60.0f });

        // A strip click, pressed and released on different steps.
        const float step = (float) (round % 16);
        mouse.press ({ 20.0f + step * 64.0f, 141.0f });
        mouse.drag ({ 84.0f + step * 64.0f, 141.0f });
        mouse.release ({ 84.0f + step * 64.0f, 141.0f });

        if (round % 50 == 0)
            view.loadStepValues();
    }

    while (samples.load() < 100000)
        std::this_thread::yield();
    running = false;
    audio.join();

    EXPECT_TRUE (inRange.load());
    for (const auto& record : voice.getStepValues())
    {
        EXPECT_GE (record.value.load(), 0.0);
        EXPECT_LE (record.value.load(), 1.0);
    }
}
