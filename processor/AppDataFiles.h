#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** Where the plug-in's own files live: every one of them is found through the
    framework's application-properties helper, with one options record per
    file, below "Korvale/Tidewell" in the user's application-data folder.

    Only the helper's file location is used; its key/value store never is:
    the callers read and write their XML documents themselves. */
namespace AppDataFiles
{
/** The custom-settings file: Korvale/Tidewell/TDWL.xml. */
juce::PropertiesFile::Options getCustomSettingsOptions();

/** The segment-preset file: Korvale/Tidewell/SegmentPresets.xml. */
juce::PropertiesFile::Options getSegmentPresetOptions();

/** Start file of the plug-in preset choosers: Korvale/Tidewell/Presets/PluginPreset.kvpre. */
juce::PropertiesFile::Options getPluginPresetOptions();

/** Start file of the sequence preset choosers:
    Korvale/Tidewell/SequencePresets/SequencePreset.kvcur. */
juce::PropertiesFile::Options getSequencePresetOptions();

/** The user settings file that the options record leads to; an empty File
    when the platform has no application-data folder. */
juce::File locate (const juce::PropertiesFile::Options& options);
} // namespace AppDataFiles
