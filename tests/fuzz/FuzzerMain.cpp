#include "FuzzEntries.h"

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
    return 0;
}
