#pragma once

#include "BezierCurveWavetable.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

/** The user's preset files, saved and loaded wherever the user chooses:

    - a plug-in preset (kvpre) holds the whole state, the very bytes a host
      stores in its project, as the framework's memory-block text;
    - a sequence preset (kvcur) holds one lane's curve.

    The four operations ask for the file with a modal chooser on the message
    thread; the document work itself takes a file, so it runs without one. */

/** The main menu's SAVE PRESET and LOAD PRESET. */
void savePluginPreset (juce::AudioProcessor& processor);
void loadPluginPreset (juce::AudioProcessor& processor);

/** A lane panel's save and load buttons. Loading replaces the whole curve
    and renders all of it. */
void saveSequencePreset (const CoreAudio::BezierCurveWavetable& curve);
void loadSequencePreset (CoreAudio::BezierCurveWavetable& curve);

namespace PluginPresetFile
{
/** Where the choosers open: Korvale/Tidewell/Presets/PluginPreset.kvpre. */
juce::File startFile();

/** The preset document of the state bytes. */
std::unique_ptr<juce::XmlElement> createDocument (const juce::MemoryBlock& state);

/** Writes the processor's current state into the file. */
bool write (const juce::File& file, juce::AudioProcessor& processor);

/** The state bytes of a preset file; nothing for a file that is missing,
    does not parse or is no plug-in preset. */
std::optional<juce::MemoryBlock> readState (const juce::File& file);

/** Hands the file's state bytes to the processor, exactly as a host restore
    would. A file that is no plug-in preset changes nothing. */
void load (const juce::File& file, juce::AudioProcessor& processor);
} // namespace PluginPresetFile

namespace SequencePresetFile
{
/** Where the choosers open: Korvale/Tidewell/SequencePresets/SequencePreset.kvcur. */
juce::File startFile();

/** Writes a curve that no other thread changes meanwhile. */
bool write (const juce::File& file, const ModuleParams::BezierCurveParameter& curve);

/** Writes a lane's curve, copied under its points lock. */
bool write (const juce::File& file, const CoreAudio::BezierCurveWavetable& laneCurve);

/** Replaces the curve by the file's, mended where it is damaged, and
    renders all of it over the default curve; a file that is missing, does
    not parse or is no sequence preset changes nothing (false). The new curve
    is put in place under the curve's points lock, as a state load does. */
bool load (const juce::File& file, CoreAudio::BezierCurveWavetable& curve);

/** The lane panel's modal choosers; an empty File when the user cancels. */
juce::File chooseForLoading();
juce::File chooseForSaving();
} // namespace SequencePresetFile
