/*
 * Checks the paths AppDataFiles derives from its four options records, the framework settings
 * those records carry, and that working out a path leaves the disk alone. The tests that locate
 * files first put a TemporaryHome in place, so the paths resolve below that folder.
 */
#include "AppDataFiles.h"
#include "TemporaryHome.h"

#include <gtest/gtest.h>

namespace
{
struct LocatedFile
{
    // Called in the test's loop, after the temporary home has been set up.
    juce::PropertiesFile::Options (*options)();
    const char* pathBelowHome;
};

TEST (AppDataFiles, EveryFileLiesBelowTheConfigFolder)
{
    TemporaryHome home;
    const LocatedFile cases[] = {
        { AppDataFiles::getCustomSettingsOptions, ".config/Korvale/Tidewell/TDWL.xml" },
        { AppDataFiles::getSegmentPresetOptions, ".config/Korvale/Tidewell/SegmentPresets.xml" },
        { AppDataFiles::getPluginPresetOptions, ".config/Korvale/Tidewell/Presets/PluginPreset.kvpre" },
        { AppDataFiles::getSequencePresetOptions, ".config/Korvale/Tidewell/SequencePresets/SequencePreset.kvcur" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (AppDataFiles::locate (c.options()), home.getHome().getChildFile (c.pathBelowHome))
            << c.pathBelowHome;
}

TEST (AppDataFiles, OptionsRecordsCarryTheFrameworkSettings)
{
    for (auto options : { AppDataFiles::getCustomSettingsOptions(), AppDataFiles::getSegmentPresetOptions(),
                          AppDataFiles::getPluginPresetOptions(), AppDataFiles::getSequencePresetOptions() })
    {
        EXPECT_EQ (options.storageFormat, juce::PropertiesFile::storeAsXML);
        EXPECT_TRUE (options.ignoreCaseOfKeyNames);
        EXPECT_EQ (options.millisecondsBeforeSaving, 3000);
        EXPECT_EQ (options.osxLibrarySubFolder, "Application Support");
    }
}

TEST (AppDataFiles, LocatingCreatesNothing)
{
    TemporaryHome home;
    AppDataFiles::locate (AppDataFiles::getPluginPresetOptions());
    AppDataFiles::locate (AppDataFiles::getCustomSettingsOptions());
    // All four expected paths begin with .config, so its absence shows that neither a file nor one
    // of its parent folders was made.
    EXPECT_FALSE (home.getHome().getChildFile (".config").exists());
}
} // namespace
