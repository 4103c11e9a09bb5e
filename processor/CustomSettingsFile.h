#pragma once

#include <juce_core/juce_core.h>

/** The custom-settings file: two settings that hold for every instance of the
    plug-in on the computer, outside every host project (the audio-CV output
    switch and the editor's UI scale). Each call locates the file anew, reads
    the whole document and, when saving, writes the whole document back. */

/** The audio-CV output switch; off when the file or the setting is missing. */
bool loadAudioCVState();
void saveAudioCVState (bool enable);

/** The editor's UI scale: 1.0 when the file or the setting is missing, at
    least 0.5 when the setting is there but its value is unusable or small. */
float loadUiScale();
void saveUiScale (float scale);

/** The same operations on a given file, for callers and tests that do not go
    through the application-data folder. */
namespace CustomSettingsFile
{
juce::File locate();

bool readAudioCVState (const juce::File& file);
void writeAudioCVState (const juce::File& file, bool enable);
float readUiScale (const juce::File& file);
void writeUiScale (const juce::File& file, float scale);
} // namespace CustomSettingsFile
