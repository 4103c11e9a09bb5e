#include "FuzzEntries.h"
#include "ReusedProcessors.h"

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

/** A target's committed seeds and the inputs that once made its fuzzer fail. */
juce::Array<juce::File> inputsOf (const char* targetName)
{
    const juce::File fuzzFolder (TIDEWELL_FUZZ_DIR);
    juce::Array<juce::File> inputs;

    for (auto kind : { "corpus", "regressions" })
        for (const auto& input :
             fuzzFolder.getChildFile (kind).getChildFile (targetName).findChildFiles (juce::File::findFiles, false))
            if (! input.getFileName().startsWithChar ('.'))
                inputs.add (input);

    return inputs;
}

void run (const ReplayedTarget& target, const juce::File& input)
{
    juce::MemoryBlock bytes;
    ASSERT_TRUE (input.loadFileAsData (bytes));
    target.entry (static_cast<const uint8_t*> (bytes.getData()), bytes.getSize());
}

/** Every committed seed and every input that once made a fuzzer fail, run
    through the target's entry in this build (sanitizers included). */
TEST (FuzzReplay, SeedsAndRegressionInputsRunCleanly)
{
    for (const auto& target : targets)
    {
        int numInputs = 0;

        for (const auto& input : inputsOf (target.name))
        {
            SCOPED_TRACE (input.getFullPathName().toStdString());
            run (target, input);
            ++numInputs;
        }

        EXPECT_GT (numInputs, 0) << target.name << " has no seeds";
    }
}

/** The host-state and plug-in-preset targets load every input into reused
    processors. Whatever an input did to them (a whole state, part of one, a
    hosted marker, bytes that load nothing), once the input is done the
    instances must equal new ones: otherwise an input's effect reaches the
    next, and a failure found by the fuzzer would not come back when its input
    runs alone. */
TEST (FuzzReplay, ReusedProcessorsAreAsNewForEveryInput)
{
    auto& reused = ReusedProcessors::get();

    for (const auto& target : targets)
    {
        if (target.entry != FuzzEntries::hostState && target.entry != FuzzEntries::pluginPresetFile)
            continue;

        // Twice round: each input then also follows those listed after it.
        for (int round = 0; round < 2; ++round)
            for (const auto& input : inputsOf (target.name))
            {
                SCOPED_TRACE (input.getFullPathName().toStdString());
                run (target, input);
                EXPECT_TRUE (reused.areAsNew());
            }
    }
}
} // namespace
