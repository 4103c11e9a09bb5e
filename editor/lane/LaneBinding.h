#pragma once

#include "BezierCurveWavetable.h"
#include "OutputHistoryBuffer.h"
#include "ProcessorMidiOutput.h"
#include "StepValue.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <vector>

// One lane's engine data as its panel reaches it: plain, non-owning pointers
// into the processor, which outlives every window. Who writes what:
// - curve: the message thread writes its points and renders the touched part
//   of its table at an edit or a preset load, a host thread replaces them at a
//   state load, both under the curve's points lock (see BezierCurveWavetable);
//   the table takes single atomic stores, and the audio thread only reads it.
// - curveStepFlags, stepValues: the message thread writes each flag or value
//   with one atomic exchange or store; the audio thread reads them.
// - outputHistory: the audio thread writes; the message thread reads.
// - midiOutput: the message thread sets the lane's slot through the engine's
//   atomic setters and template swap; the audio thread reads the slot.
struct LaneBinding
{
    int laneIndex = -1;
    CoreAudio::BezierCurveWavetable* curve = nullptr;
    std::vector<std::atomic<bool>>* curveStepFlags = nullptr;
    std::vector<CoreAudio::StepValue>* stepValues = nullptr;
    OutputHistoryBuffer* outputHistory = nullptr;
    ProcessorMidiOutput* midiOutput = nullptr;
};
