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
// - curve: the message thread writes its points at a mouse release or a
//   preset load, under audioBlockLock (the host may save the state on another
//   thread under the same lock), and renders the touched part of its table
//   with single atomic stores; the audio thread only reads the table.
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
    // The processor's audio block lock: held only to put a loaded curve in place.
    const juce::CriticalSection* audioBlockLock = nullptr;
};
