// The plug-in's window as a Linux host shows it: embedded into an X11 window
// of the test host's own, kept running by the host's idle calls, and judged by
// pictures of the real window read back from the display server.
#include "CustomSettingsFile.h"
#include "HeapInUse.h"
#include "PluginWindowFixture.h"
#include "WindowPicture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <iostream>
#include <string>
#include <thread>

using tidewell_test::PluginWindowTest;
using tidewell_test::snapshotFile;
using tidewell_test::VstTestHost;

namespace
{
using Clock = std::chrono::steady_clock;

constexpr int parametersPerLane = 18;
// The parameters a host automates, by their place in a lane's list.
constexpr int automatableInLane[] = { 1, 5, 6, 8, 10, 12, 17 };
constexpr int slewOfFirstLane = 17;

double millisecondsSince (Clock::time_point start)
{
    return std::chrono::duration<double, std::milli> (Clock::now() - start).count();
}

/** Blocks on a thread of their own, as a host's audio thread runs them, with
    the transport playing; and host automation of the lanes other than the
    first on another thread. Both can pause, so that the memory in use can be
    counted while nothing is under way. */
class BlocksAndAutomation
{
public:
    explicit BlocksAndAutomation (VstTestHost& h) : host (h)
    {
        host.start();
        host.setPlaying (true);
        audio = std::thread ([this] { run (0, [this] { playBlock(); }); });
        automation = std::thread ([this] { run (1, [this] { automate(); }); });
    }

    ~BlocksAndAutomation()
    {
        running = false;
        audio.join();
        automation.join();
    }

    /** Returns once both threads wait. */
    void pause()
    {
        paused = true;
        while (! (waiting[0] && waiting[1]))
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }

    void resume() { paused = false; }

    std::atomic<int> blocks { 0 }, automatedValues { 0 };

private:
    void run (int thread, const std::function<void()>& work)
    {
        while (running)
        {
            waiting[thread] = paused.load();
            if (waiting[thread])
                std::this_thread::sleep_for (std::chrono::milliseconds (1));
            else
                work();
        }
    }

    void playBlock()
    {
        host.processBlock();
        host.sent.clear(); // keep the record of sent MIDI from growing
        ++blocks;
        std::this_thread::sleep_for (std::chrono::milliseconds (2));
    }

    void automate()
    {
        for (int lane = 1; lane < 4; ++lane)
            for (int p : automatableInLane)
                host.effect->setParameter (host.effect, lane * parametersPerLane + p, random.nextFloat());
        automatedValues += 3 * (int) std::size (automatableInLane);
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }

    VstTestHost& host;
    juce::Random random { 16 };
    std::atomic<bool> running { true }, paused { false };
    std::atomic<bool> waiting[2] { { false }, { false } };
    std::thread audio, automation;
};

/** The share of the small picture's pixels whose colour the large one shows
    at twice the coordinates, give or take a little. */
double shareOfPixelsShownTwiceAsLarge (const juce::Image& small, const juce::Image& large)
{
    const juce::Image::BitmapData smallData (small, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData largeData (large, juce::Image::BitmapData::readOnly);
    const auto distance = [] (juce::Colour a, juce::Colour b)
    {
        return std::abs (a.getRed() - b.getRed()) + std::abs (a.getGreen() - b.getGreen()) +
               std::abs (a.getBlue() - b.getBlue());
    };
    int matching = 0;
    for (int y = 0; y < small.getHeight(); ++y)
        for (int x = 0; x < small.getWidth(); ++x)
            matching += distance (smallData.getPixelColour (x, y), largeData.getPixelColour (2 * x, 2 * y)) < 24;
    return matching / (double) (small.getWidth() * small.getHeight());
}

struct MemoryInUse
{
    size_t heap, resident;
};

/** The memory in use once blocks and automation pause and the plug-in's own
    message thread has taken what they sent it (the window is closed). */
MemoryInUse memoryAtRest (BlocksAndAutomation& load)
{
    load.pause();
    std::this_thread::sleep_for (std::chrono::milliseconds (200));
    const MemoryInUse memory { tidewell_test::heapBytesInUse(), tidewell_test::residentBytes() };
    load.resume();
    return memory;
}
} // namespace

// The window's size follows the scale stored in the settings file; the
// pictures go to the build tree's snapshots.
TEST_F (PluginWindowTest, ShowsTheWindowAtScaleOneAndTwo)
{
    juce::Image pictures[2];
    for (int i = 0; i < 2; ++i)
    {
        const int scale = i + 1;
        saveUiScale ((float) scale);
        ASSERT_TRUE (window.open());
        EXPECT_EQ (window.bounds(), juce::Rectangle<int> (988 * scale, 622 * scale)) << "three lane panels";
        pictures[i] = window.captureSteady();
        window.close();

        ASSERT_TRUE (pictures[i].isValid());
        EXPECT_FALSE (tidewell_test::isUniform (pictures[i])) << "nothing was drawn";
        const auto file = snapshotFile ("plugin-window-x" + juce::String (scale));
        EXPECT_TRUE (tidewell_test::writePng (pictures[i], file)) << file.getFullPathName();
    }

    // The larger window shows the same: most pixels of the small one match
    // the corresponding pixel of the large one (text edges differ).
    EXPECT_GT (shareOfPixelsShownTwiceAsLarge (pictures[0], pictures[1]), 0.9);
}

// A state the host loads while the window is open: the window shows its four
// lane panels, asks the host for the taller size, and the host's window
// follows, showing the footer moved down by one panel.
TEST_F (PluginWindowTest, GrowsTheHostWindowForAStateWithFourPanels)
{
    auto chunk = host.chunk();
    const std::string threePanels = "UINumSeqView=\"3\"";
    const auto at = chunk.find (threePanels);
    ASSERT_NE (at, std::string::npos);
    chunk.replace (at, threePanels.size(), "UINumSeqView=\"4\"");

    const auto footer = [] (const juce::Image& picture) {
        return picture.getClippedImage ({ 0, picture.getHeight() - 22, 494, 22 }).createCopy();
    };
    ASSERT_TRUE (window.open());
    const auto threePanelFooter = footer (window.captureSteady());
    host.setChunk (chunk);
    const auto fourPanelPicture = window.captureWhen (
        [&] (const juce::Image& picture)
        { return picture.getHeight() == 807 && tidewell_test::samePixels (footer (picture), threePanelFooter); });
    window.close();

    tidewell_test::writePng (fourPanelPicture, snapshotFile ("plugin-window-four-panels"));
    ASSERT_EQ (fourPanelPicture.getBounds(), juce::Rectangle<int> (988, 807));
    EXPECT_TRUE (tidewell_test::samePixels (footer (fourPanelPicture), threePanelFooter))
        << "the footer's left half at the window's bottom edge";
}

// Fifty times open, show, close in one instance while blocks run and host
// automation arrives: each time the window shows the value the first lane's
// slew had when it opened, and the heap does not grow with the repetition.
TEST_F (PluginWindowTest, OpensAndClosesFiftyTimesWhileBlocksRunAndAutomationArrives)
{
    // Where the window shows the slew: the pixels that change with it alone,
    // found while nothing else moves.
    constexpr float slews[2] = { 0.2f, 0.8f };
    juce::Image shows[2];
    for (int i = 0; i < 2; ++i)
    {
        setParameter (slewOfFirstLane, slews[i]);
        shows[i] = steadyPicture();
        ASSERT_TRUE (shows[i].isValid());
    }
    const auto slewArea = tidewell_test::differingArea (shows[0], shows[1]);
    ASSERT_FALSE (slewArea.isEmpty()) << "the window does not show the slew";
    EXPECT_LT (slewArea.getWidth() * slewArea.getHeight(), shows[0].getWidth() * shows[0].getHeight() / 20)
        << "the slew changes more than its own control: " << slewArea.toString();

    constexpr int cycles = 50, warmUpCycles = 20;
    MemoryInUse afterWarmUp {}, afterAll {};
    double longestCycle = 0.0, totalOpenClose = 0.0, totalCycle = 0.0;
    {
        BlocksAndAutomation load (host);
        for (int cycle = 0; cycle < cycles; ++cycle)
        {
            const int which = cycle % 2;
            setParameter (slewOfFirstLane, slews[which]); // while the window is closed

            const auto start = Clock::now();
            ASSERT_TRUE (window.open()) << "cycle " << cycle;
            const double opening = millisecondsSince (start);
            const auto shown =
                window.captureWhen ([&] (const juce::Image& picture)
                                    { return tidewell_test::samePixels (picture, shows[which], slewArea); });
            const auto closing = Clock::now();
            window.close();
            const double cycleTime = millisecondsSince (start);
            totalOpenClose += opening + millisecondsSince (closing);
            totalCycle += cycleTime;
            longestCycle = std::max (longestCycle, cycleTime);

            if (! tidewell_test::samePixels (shown, shows[which], slewArea))
            {
                tidewell_test::writePng (shown, snapshotFile ("plugin-window-cycle-" + juce::String (cycle)));
                FAIL() << "cycle " << cycle << ": the window does not show the slew set while it was closed";
            }
            if (cycle + 1 == warmUpCycles)
                afterWarmUp = memoryAtRest (load);
            if (cycle + 1 == cycles)
                afterAll = memoryAtRest (load);
        }
        EXPECT_GT (load.blocks.load(), cycles) << "blocks ran all along";
        EXPECT_GT (load.automatedValues.load(), cycles);
    }

    std::cout << "the first lane's slew shows in " << slewArea.toString() << "\n"
              << "open and close: " << totalOpenClose / cycles << " ms on average; a whole cycle until the window "
              << "shows the value: " << totalCycle / cycles << " ms on average, " << longestCycle << " ms at most\n"
              << "heap in use after " << warmUpCycles << " cycles " << afterWarmUp.heap / 1024 << " KiB, after "
              << cycles << " cycles " << afterAll.heap / 1024 << " KiB; resident " << afterWarmUp.resident / 1024
              << " KiB, then " << afterAll.resident / 1024 << " KiB\n";
    // Counted once the caches of the first cycles are full. A window, a lane
    // panel or a picture left behind by each cycle would add hundreds of
    // kilobytes; the allocator's thread caches vary by less.
    const double growth = (double) afterAll.heap - (double) afterWarmUp.heap;
    EXPECT_LT (growth / (cycles - warmUpCycles), 64.0 * 1024) << "bytes kept per open and close";
}
