#include "FuzzEntries.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

namespace
{
struct ReplayedTarget
{
    const char* name;
    FuzzEntry entry;
};

const ReplayedTarget targets[] = {
    { "settings", FuzzEntries::customSettingsFile },
    { "memory_block_text", FuzzEntries::memoryBlockText },
    { "segment_presets", FuzzEntries::segmentPresetFile },
    { "sequence_preset", FuzzEntries::sequencePresetFile },
    { "host_state", FuzzEntries::hostState },
    { "plugin_preset", FuzzEntries::pluginPresetFile },
};

/** Every committed seed and every input that once made a fuzzer fail, run
    through the target's entry in this build (sanitizers included). */
TEST (FuzzReplay, SeedsAndRegressionInputsRunCleanly)
{
    const juce::File fuzzFolder (TIDEWELL_FUZZ_DIR);

    for (const auto& target : targets)
    {
        int numInputs = 0;

        for (auto kind : { "corpus", "regressions" })
            for (const auto& input : fuzzFolder.getChildFile (kind)
                                         .getChildFile (target.name)
                                         .findChildFiles (juce::File::findFiles, false))
            {
                if (input.getFileName().startsWithChar ('.'))
                    continue;

                SCOPED_TRACE (input.getFullPathName().toStdString());
                juce::MemoryBlock bytes;
                ASSERT_TRUE (input.loadFileAsData (bytes));
                target.entry (static_cast<const uint8_t*> (bytes.getData()), bytes.getSize());
                ++numInputs;
            }

        EXPECT_GT (numInputs, 0) << target.name << " has no seeds";
    }
}
} // namespace
