#include "CustomSettingsFile.h"
#include "ProcessorTestHost.h"
#include "TemporaryHome.h"
#include "TidewellAudioProcessorEditor.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <malloc.h>
#include <sys/resource.h>

namespace
{
using Table = LaneParameterTable;

// The framework's message thread and desktop for the whole run; left in place
// at exit, when the benchmark library's own statics go in no known order.
void initialiseFramework()
{
    static auto* framework = new juce::ScopedJuceInitialiser_GUI();
    juce::ignoreUnused (framework);
}

// Paints the whole window into an image of its size, as the screen shows it.
void paintWindow (juce::Component& window)
{
    juce::Image image (juce::Image::ARGB, window.getWidth(), window.getHeight(), true);
    juce::Graphics g (image);
    window.paintEntireComponent (g, true);
    benchmark::DoNotOptimize (image.getPixelAt (1, 1));
}

size_t heapInUse()
{
    const auto info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Opening the window with the default state: construction, the first timer
// tick and the first paint, at the scale `range(0)` / 10 stored in the
// settings file.
void openWindow (benchmark::State& state)
{
    initialiseFramework();
    TemporaryHome home;
    saveUiScale ((float) state.range (0) / 10.0f);
    auto processor = createTestProcessor ({ "Synth A" });

    for (auto _ : state)
    {
        auto editor = std::make_unique<TidewellAudioProcessorEditor> (*processor);
        editor->runTimerTick();
        paintWindow (*editor);
        state.PauseTiming();
        editor.reset();
        state.ResumeTiming();
    }
}

// One timer tick between state loads, with four lanes active and playing.
void timerTick (benchmark::State& state)
{
    initialiseFramework();
    TemporaryHome home;
    auto processor = createTestProcessor ({ "Synth A" });
    for (auto& table : processor->laneParameters)
        table[Table::active]->setBoolValueNotifying (true);
    ProcessorTestHost host (*processor, 48000.0, 512);
    host.playHead.play (120.0, 0.0);
    auto editor = std::make_unique<TidewellAudioProcessorEditor> (*processor);
    editor->runTimerTick();

    for (auto _ : state)
    {
        host.midi.clear();
        host.runBlock (512); // the lanes move on, as between two real ticks
        const auto start = std::chrono::steady_clock::now();
        editor->runTimerTick();
        state.SetIterationTime (std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count());
    }
}

// The window's heap in the worst view: four panels at scale 2, every lane
// with 128 steps at zoom level 3, after the first paint filled every cache.
void editorMemoryWorstView (benchmark::State& state)
{
    initialiseFramework();
    TemporaryHome home;
    saveUiScale (2.0f);
    auto processor = createTestProcessor ({ "Synth A" });
    processor->numVisiblePanels = 4;
    for (auto& table : processor->laneParameters)
    {
        table[Table::numSteps]->setIntValueNotifying (128);
        table[Table::hzoom]->setIntValueNotifying (3);
    }

    double megabytes = 0.0;
    for (auto _ : state)
    {
        const auto before = heapInUse();
        auto editor = std::make_unique<TidewellAudioProcessorEditor> (*processor);
        editor->runTimerTick();
        paintWindow (*editor);
        // Scrolled through both views of every lane, so that every cache fills.
        for (int lane = 0; lane < 4; ++lane)
        {
            auto& panel = editor->getPanel (lane);
            if (panel.getHZoomLevel() != 3 || panel.stepsView->getNumSteps() != 128)
                state.SkipWithError ("the worst view was not reached");
            for (auto* view : { panel.stepsViewport.get(), panel.curvesViewport.get() })
                for (int x = 0; x < view->getViewedComponent()->getWidth(); x += view->getViewWidth())
                {
                    view->setViewPosition (x, 0);
                    paintWindow (*editor);
                }
        }
        megabytes = (double) (heapInUse() - before) / (1024.0 * 1024.0);
        state.PauseTiming();
        editor.reset();
        state.ResumeTiming();
    }
    state.counters["editor_heap_MB"] = megabytes;
    rusage usage {};
    getrusage (RUSAGE_SELF, &usage);
    state.counters["process_peak_rss_MB"] = (double) usage.ru_maxrss / 1024.0;
}
} // namespace

BENCHMARK (openWindow)->ArgName ("scaleX10")->Arg (10)->Arg (20)->Unit (benchmark::kMillisecond);
BENCHMARK (timerTick)->UseManualTime()->Unit (benchmark::kMicrosecond);
BENCHMARK (editorMemoryWorstView)->Iterations (1)->Unit (benchmark::kMillisecond);
