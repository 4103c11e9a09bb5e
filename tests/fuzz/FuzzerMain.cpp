#include "FuzzEntries.h"

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

// One executable per entry: TIDEWELL_FUZZ_ENTRY names the entry of this one.
extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    // Kept alive for the whole run, as inside a host.
    static juce::ScopedJuceInitialiser_GUI framework;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    FuzzEntries::TIDEWELL_FUZZ_ENTRY (data, size);

    // Every tag and attribute name the framework reads stays in its global
    // string pool, also once the document is gone. Names that a damaged input
    // made up are let go here: kept, they would make every such input look
    // like a leak to libFuzzer, which then runs it a second time to look for
    // one, and every later name lookup would search a larger pool.
    juce::StringPool::getGlobalPool().garbageCollect();
    return 0;
}
