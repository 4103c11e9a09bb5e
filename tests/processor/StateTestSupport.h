#pragma once

#include "ProcessorTestHost.h"
#include "StateDocument.h"

#include <juce_core/juce_core.h>

#include <string>

/** The state bytes as a string, which gtest compares and prints. */
inline std::string stateBytes (TidewellAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block.isEmpty() ? std::string() : std::string (static_cast<const char*> (block.getData()), block.getSize());
}

/** Where two state texts first differ, with some context, for a failure
    message that stays readable; empty when they are equal. */
inline std::string firstDifference (const std::string& a, const std::string& b)
{
    if (a == b)
        return {};

    // The wrapper's header holds the text's length: look for the text that differs.
    size_t i = 8;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;

    const auto from = i > 60 ? i - 60 : 0;
    return "at byte " + std::to_string (i) + ":\n  " + a.substr (from, 140) + "\n  " + b.substr (from, 140);
}

inline void loadStateBytes (TidewellAudioProcessor& processor, const std::string& bytes)
{
    processor.setStateInformation (bytes.data(), (int) bytes.size());
}

/** Loads a document the way a host hands it over: in the state wrapper. */
inline void loadDocument (TidewellAudioProcessor& processor, const juce::XmlElement& document)
{
    juce::MemoryBlock block;
    StateDocument::pack (document, block);
    processor.setStateInformation (block.getData(), (int) block.getSize());
}

inline void loadDocumentText (TidewellAudioProcessor& processor, const juce::String& text)
{
    auto document = juce::parseXML (text);
    jassert (document != nullptr);
    loadDocument (processor, *document);
}

/** Gives every part of the state that the document stores a random value:
    every lane parameter, each lane's curve, step values and both kinds of step
    flag, each MIDI slot, the output settings and the panel count. */
inline void randomiseState (TidewellAudioProcessor& processor, juce::Random& random)
{
    auto& midi = *processor.midiOutput;
    const auto deviceNames = midi.getDeviceNames();
    processor.selectMidiDevice (random.nextInt (deviceNames.size() + 1));
    processor.setOutputMode (random.nextInt (3));
    midi.setChannel (1 + random.nextInt (16));
    midi.setMessageRate (7 + random.nextInt (494));

    for (int slot = 0; slot < CoreAudio::MidiOutputEngine::numSlots; ++slot)
    {
        midi.setSlotType (1 + random.nextInt (4), slot);
        midi.setSlotController (random.nextInt (128), slot);
        midi.setSlotLsbController (random.nextBool() ? -1 : random.nextInt (128), slot);
        const int maximum = random.nextInt (16384);
        midi.setSlotMinValue (random.nextInt (maximum + 1), slot);
        midi.setSlotMaxValue (maximum, slot);
        midi.setSlotSysExTemplate (
            random.nextBool() ? "f0 43 #t 10 " + juce::String::toHexString (random.nextInt (128)) + " xx ## f7" : "",
            slot);
        midi.setSlotName ("LANE " + juce::String (random.nextInt (1000)) + " > \"&<'", slot);
        midi.setSlotActive (random.nextBool() ? 1.0f : 0.0f, slot);
    }

    // The two global parameters belong to the sibling host, which sets them
    // itself: they are stored but never read back.
    for (auto* parameter : processor.getParameters())
        if (parameter != processor.uiScaleParameter && parameter != processor.extWindowParameter)
            parameter->setValue (random.nextFloat());

    for (auto& lane : processor.lanes)
    {
        auto& curve = *lane.curve;
        const int numSegments = 1 + random.nextInt (128);
        int numPoints = 0;
        for (int s = 0; s < numSegments; ++s)
            for (int p = 0, n = 2 + random.nextInt (3); p < n; ++p)
            {
                const int x = 64 * s + (64 * p) / (n - 1);
                const int y = random.nextInt (129);
                curve.points[numPoints++] = {
                    x, y, juce::jmax (0, x - 10), random.nextInt (129), x + 10, random.nextInt (129), true, s
                };
            }
        curve.setNumPoints (numPoints);
        curve.setNumSegments (numSegments);
        curve.renderAll();

        for (auto& flag : lane.curveEngine->getStepFlags())
            flag = random.nextBool();

        for (auto& step : *lane.stepValues)
        {
            step.value = random.nextDouble();
            step.enabled = random.nextBool();
        }
    }

    processor.numVisiblePanels = 1 + random.nextInt (4);
}
