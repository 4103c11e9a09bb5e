#include "AppDataFiles.h"

namespace AppDataFiles
{
namespace
{
/** On Linux the framework puts an options record's folder straight into the
    home directory. Users and their backups expect application data below
    ~/.config (the framework's user application-data folder), so there the
    folder is given as an absolute path inside that folder, which the
    framework takes as it stands. Other platforms already start from the
    application-data folder. */
juce::String folderBelowAppData (const juce::String& folderName)
{
#if JUCE_LINUX || JUCE_BSD
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
        .getChildFile (folderName)
        .getFullPathName();
#else
    return folderName;
#endif
}

juce::PropertiesFile::Options makeOptions (const char* applicationName, const char* suffix, const char* folderName)
{
    juce::PropertiesFile::Options options;
    options.applicationName = applicationName;
    options.filenameSuffix = suffix;
    options.folderName = folderBelowAppData (folderName);
    options.osxLibrarySubFolder = "Application Support";
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    options.ignoreCaseOfKeyNames = true;
    options.millisecondsBeforeSaving = 3000;
    return options;
}
} // namespace

juce::PropertiesFile::Options getCustomSettingsOptions()
{
    return makeOptions ("TDWL", "xml", "Korvale/Tidewell");
}

juce::PropertiesFile::Options getSegmentPresetOptions()
{
    return makeOptions ("SegmentPresets", "xml", "Korvale/Tidewell/");
}

juce::PropertiesFile::Options getPluginPresetOptions()
{
    return makeOptions ("PluginPreset", "kvpre", "Korvale/Tidewell/Presets/");
}

juce::PropertiesFile::Options getSequencePresetOptions()
{
    return makeOptions ("SequencePreset", "kvcur", "Korvale/Tidewell/SequencePresets/");
}

juce::File locate (const juce::PropertiesFile::Options& options)
{
    juce::ApplicationProperties properties;
    properties.setStorageParameters (options);

    if (auto* userSettings = properties.getUserSettings())
        return userSettings->getFile();

    return {};
}
} // namespace AppDataFiles
