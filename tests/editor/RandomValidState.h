#pragma once

#include "CurveEditorFixture.h"
#include "LaneParameterTable.h"
#include "TidewellAudioProcessor.h"

#include <juce_core/juce_core.h>

#include <vector>

// Seeded, varied states that a user or a host could have made, built through
// the processor's own setters: every lane parameter at a valid value (rates on
// and off their knob's grid, round host values, every step count), random
// steps and curves, each MIDI slot in one of its kinds of target, and a panel
// count. The same seed always gives the same state.
namespace RandomValidState
{
using Table = LaneParameterTable;
using Slot = CoreAudio::MidiOutputSlot;

// A value in lo..hi: on a knob's grid, a round number a host sends (eighths
// of the range) or anything in between.
inline float valueIn (juce::Random& random, float lo, float hi, float grid)
{
    const float span = hi - lo;
    switch (random.nextInt (3))
    {
    case 0:
        return lo + grid * (float) random.nextInt ((int) std::round (span / grid) + 1);
    case 1:
        return lo + span * (float) random.nextInt (9) / 8.0f;
    default:
        return lo + span * random.nextFloat();
    }
}

inline void setLaneParameters (const LaneParameterTable& table, juce::Random& random)
{
    const auto choose = [&] (int index, int lo, int hi)
    { table[index]->setIntValueNotifying (lo + random.nextInt (hi - lo + 1)); };
    const auto ranged = [&] (int index, float lo, float hi, float grid)
    { table[index]->setRangedValueNotifying (valueIn (random, lo, hi, grid)); };

    choose (Table::type, 1, 3);
    choose (Table::freqMode, 1, 3);
    // The SYNC knob's grid is 0.04; the FREE knob's 0.0001.
    table[Table::freq]->setValueNotifying (valueIn (random, 0.0f, 1.0f, random.nextBool() ? 0.04f : 0.0001f));
    // Whole ratios as the boxes list them, or a host's value between them.
    ranged (Table::ratioNum, 1.0f, 64.0f, 1.0f);
    ranged (Table::ratioDenum, 1.0f, 64.0f, 1.0f);
    ranged (Table::swing, -0.5f, 0.5f, 0.01f);
    choose (Table::numSteps, 1, 128);
    ranged (Table::offset, -0.5f, 0.5f, 0.01f);
    choose (Table::direction, 1, 5);
    choose (Table::retrig, 1, 3);
    ranged (Table::gain, -1.0f, 1.0f, 0.01f);
    choose (Table::gainOutMode, 1, 3);
    table[Table::active]->setBoolValueNotifying (random.nextBool());
    choose (Table::hzoom, -3, 3);
    choose (Table::vzoom, -5, 5);
    table[Table::snapGridH]->setBoolValueNotifying (random.nextBool());
    table[Table::snapGridV]->setBoolValueNotifying (random.nextBool());
    table[Table::slew]->setValueNotifying (valueIn (random, 0.0f, 1.0f, 0.01f));
}

// One segment over `span` columns from firstColumn: 2 to 6 points, the inner
// ones anywhere inside it, each handle inside the segment on its own side.
inline void addSegment (std::vector<ModuleParams::CurvePoint>& points, juce::Random& random, int firstColumn, int span)
{
    const int left = 64 * firstColumn, right = 64 * (firstColumn + span);
    std::vector<int> xs { left, right };
    for (int i = 2, count = 2 + random.nextInt (5); i < count; ++i)
        xs.push_back (left + 1 + random.nextInt (right - left - 1));
    std::sort (xs.begin(), xs.end());

    const auto between = [&] (int lo, int hi) { return lo + random.nextInt (hi - lo + 1); };
    for (size_t i = 0; i < xs.size(); ++i)
    {
        const int x = xs[i];
        auto p = CurveFixture::point (x, between (0, 128), between (left, x), between (0, 128), between (x, right),
                                      between (0, 128), firstColumn);
        if (i == 0)
            p.inHandleX = p.inHandleY = 0;
        if (i + 1 == xs.size())
            p.outHandleX = p.outHandleY = 0;
        points.push_back (p);
    }
}

// 1..128 columns (often more than the lane's steps) in segments of one to
// three columns; the last one may reach past the column count.
inline void setCurve (CoreAudio::BezierCurveWavetable& curve, juce::Random& random)
{
    const int columns = random.nextBool() ? 1 + random.nextInt (128) : 1 + random.nextInt (16);
    std::vector<ModuleParams::CurvePoint> points;
    for (int column = 0; column < columns && (int) points.size() + 6 <= curve.capacity;)
    {
        const int span = juce::jmin (1 + random.nextInt (3), 128 - column);
        addSegment (points, random, column, span);
        column += span;
    }
    CurveFixture::setPoints (curve, points, columns);
    curve.renderOverDefaultCurve();
}

inline void setSteps (SequencerLane& lane, juce::Random& random)
{
    for (auto& flag : lane.curveEngine->getStepFlags())
        flag = random.nextInt (4) != 0;
    for (auto& step : *lane.stepValues)
    {
        step.value = random.nextBool() ? random.nextDouble() : random.nextInt (9) / 8.0;
        step.enabled = random.nextInt (4) != 0;
    }
}

// The kinds of target a lane's MIDI output panel sets up.
enum TargetKind
{
    controlChange7,
    controlChange14,
    rpn,
    nrpn,
    systemExclusive,
    numTargetKinds
};

inline void setRange (ProcessorMidiOutput& midi, juce::Random& random, int slot, int maximum)
{
    const int high = random.nextInt (maximum + 1);
    midi.setSlotMaxValue (high, slot);
    midi.setSlotMinValue (random.nextInt (high + 1), slot);
}

inline void setTarget (ProcessorMidiOutput& midi, juce::Random& random, int slot, int kind)
{
    switch (kind)
    {
    case controlChange7:
    case controlChange14:
        midi.setSlotType (Slot::controlChange, slot);
        midi.setSlotController (random.nextInt (kind == controlChange7 ? 128 : 32), slot);
        if (kind == controlChange14)
            midi.setSlotLsbController (midi.getSlotController (slot) + 32, slot);
        setRange (midi, random, slot, kind == controlChange7 ? Slot::max7BitValue : Slot::max14BitValue);
        break;
    case rpn:
    case nrpn:
        midi.setSlotType (kind == rpn ? Slot::rpn : Slot::nrpn, slot);
        midi.setSlotController (random.nextInt (16384), slot);
        setRange (midi, random, slot, random.nextBool() ? Slot::max7BitValue : Slot::max14BitValue);
        break;
    default:
        midi.setSlotType (Slot::systemExclusive, slot);
        setRange (midi, random, slot, Slot::max7BitValue);
        break;
    }

    if (kind == systemExclusive || random.nextBool())
        midi.setSlotSysExTemplate ("f0 43 #t 10 " + juce::String::toHexString (random.nextInt (128)) + " xx ## f7",
                                   slot);
}

inline void setMidiOutput (TidewellAudioProcessor& processor, juce::Random& random)
{
    auto& midi = *processor.midiOutput;
    // MIDI CC, MIDI SYSEX or AUDIO CV; the targets keep their kinds in CV.
    const int mode = random.nextInt (3);
    processor.setOutputMode (mode);
    if (mode != CoreAudio::MidiOutputEngine::audioCv)
        processor.selectMidiDevice (random.nextInt (midi.getDeviceNames().size() + 1));
    midi.setChannel (1 + random.nextInt (16));
    midi.setMessageRate (7 + random.nextInt (494));

    for (int slot = 0; slot < CoreAudio::MidiOutputEngine::numSlots; ++slot)
    {
        const int kind = mode == CoreAudio::MidiOutputEngine::midiSysEx ? (int) systemExclusive
                         : mode == CoreAudio::MidiOutputEngine::midiCc  ? random.nextInt (systemExclusive)
                                                                        : random.nextInt (numTargetKinds);
        setTarget (midi, random, slot, kind);
        midi.setSlotName (random.nextBool() ? juce::String() : "LANE " + juce::String (random.nextInt (1000)), slot);
    }
}

inline void make (TidewellAudioProcessor& processor, juce::int64 seed)
{
    juce::Random random (seed);
    setMidiOutput (processor, random);
    for (int lane = 0; lane < TidewellAudioProcessor::numLanes; ++lane)
    {
        setLaneParameters (processor.laneParameters[(size_t) lane], random);
        setCurve (*processor.lanes[(size_t) lane].curve, random);
        setSteps (processor.lanes[(size_t) lane], random);
    }
    processor.numVisiblePanels = 1 + random.nextInt (4);
}
} // namespace RandomValidState
