#include "../StateTestSupport.h"
#include "TemporaryHome.h"

#include "PresetFiles.h"
#include "StateDocument.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <set>
#include <thread>

namespace
{
// A lane curve whose every point carries the same mark in its y.
void markCurve (ModuleParams::BezierCurveParameter& curve, int mark)
{
    curve.setNumPoints (ModuleParams::BezierCurveParameter::laneCurveCapacity);
    curve.setNumSegments (ModuleParams::BezierCurveParameter::maxNumSegments);
    for (int i = 0; i < curve.getNumPoints(); ++i)
    {
        auto& p = curve.points[i];
        p = {};
        p.x = i * 2;
        p.y = mark;
        p.valid = true;
        p.segment = juce::jmin (127, i / 25);
    }
}

// The marks a saved lane curve holds: one of them when the save took a whole curve.
std::set<int> marksIn (const juce::XmlElement& document, int laneIndex)
{
    ModuleParams::BezierCurveParameter saved;
    if (auto* seq = document.getChildByName ("SEQ" + juce::String (laneIndex + 1)))
        saved.readFromXml (*seq);

    std::set<int> marks;
    for (int i = 0; i < saved.getNumUsablePoints(); ++i)
        marks.insert (saved.points[i].y);
    return marks;
}
} // namespace

// The window writes a curve's points back at a mouse release, under the
// curve's points lock, while the host saves the state on another thread: every
// save holds a whole curve, never part of two.
TEST (StateSavingStress, SavesNeverHoldAHalfWrittenCurve)
{
    TemporaryHome home;
    auto processor = createTestProcessor();
    auto& curve = *processor->lanes[2].curve;

    ModuleParams::BezierCurveParameter edits[2];
    markCurve (edits[0], 10);
    markCurve (edits[1], 90);
    curve.copyPointsFrom (edits[0]);

    std::atomic<bool> done { false };
    std::thread window (
        [&]
        {
            for (int i = 0; ! done.load(); ++i)
            {
                const juce::ScopedLock asTheWindowWrites (curve.getPointsLock());
                curve.copyPointsFrom (edits[i % 2]);
            }
        });

    int mixed = 0;
    for (int save = 0; save < 40; ++save)
        if (marksIn (*StateDocument::create (*processor), 2).size() != 1)
            ++mixed;

    done = true;
    window.join();
    EXPECT_EQ (mixed, 0);
}

namespace
{
// Two states that differ in every part a load rewrites, each in the form an
// instance with the same devices saves it again.
std::array<std::string, 2> twoDifferentStates()
{
    std::array<std::string, 2> saved;
    for (int i = 0; i < 2; ++i)
    {
        auto source = createTestProcessor ({ "Synth A", "Synth B" });
        juce::Random random (i + 5);
        randomiseState (*source, random);
        source->midiOutput->setChannel (i + 3);
        source->numVisiblePanels = i + 1;

        auto reloaded = createTestProcessor ({ "Synth A", "Synth B" });
        loadStateBytes (*reloaded, stateBytes (*source));
        saved[(size_t) i] = stateBytes (*reloaded);
    }
    return saved;
}
} // namespace

// While blocks run, a host thread loads one state after the other and the
// menu loads presets on the message thread; meanwhile presets are saved and
// the host saves too. Every save holds one whole state, never the MIDI output
// and parameters of one with the curves of the other, and the instance ends
// with one whole state.
TEST (StateSavingStress, SavesWhileStatesAreLoadedHoldOneWholeState)
{
    TemporaryHome home;
    const auto states = twoDifferentStates();
    ASSERT_NE (states[0], states[1]);

    auto processor = createTestProcessor ({ "Synth A", "Synth B" });
    ProcessorTestHost host (*processor, 48000.0, 64);
    host.playHead.play (120.0, 1.0);
    loadStateBytes (*processor, states[0]);

    const auto presetFile = home.getHome().getChildFile ("chosen/second.kvpre");
    {
        auto second = createTestProcessor ({ "Synth A", "Synth B" });
        loadStateBytes (*second, states[1]);
        ASSERT_TRUE (PluginPresetFile::write (presetFile, *second));
    }

    std::atomic<bool> running { true };
    std::thread audio (
        [&]
        {
            while (running)
                host.runBlock (64);
        });
    std::thread hostLoads (
        [&]
        {
            while (running)
                loadStateBytes (*processor, states[0]);
        });
    std::thread presetLoads (
        [&]
        {
            while (running)
                PluginPresetFile::load (presetFile, *processor);
        });

    const auto isWhole = [&] (const std::string& saved) { return saved == states[0] || saved == states[1]; };
    const auto savedPreset = home.getHome().getChildFile ("chosen/saved.kvpre");
    int mixedSaves = 0, mixedPresets = 0;
    for (int save = 0; save < 100; ++save)
    {
        if (! isWhole (stateBytes (*processor)))
            ++mixedSaves;

        PluginPresetFile::write (savedPreset, *processor);
        const auto preset = PluginPresetFile::readState (savedPreset);
        if (! preset || ! isWhole (std::string (static_cast<const char*> (preset->getData()), preset->getSize())))
            ++mixedPresets;
    }

    running = false;
    audio.join();
    hostLoads.join();
    presetLoads.join();

    EXPECT_EQ (mixedSaves, 0);
    EXPECT_EQ (mixedPresets, 0);
    EXPECT_TRUE (isWhole (stateBytes (*processor)));
}
