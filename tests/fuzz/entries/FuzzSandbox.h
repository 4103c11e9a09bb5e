#pragma once

#include <juce_core/juce_core.h>

/** A private folder for the files that fuzz inputs are written to, made once
    per process and removed at its end. HOME points into it as well, so that
    nothing a fuzz input leads to can reach the real user's files. */
class FuzzSandbox
{
public:
    static FuzzSandbox& get();

    /** A file of the given name inside the sandbox. */
    juce::File file (const juce::String& name) const { return folder.getChildFile (name); }

private:
    FuzzSandbox();
    ~FuzzSandbox();

    juce::File folder;
};

/** Stops the process when an invariant does not hold, so that libFuzzer keeps
    the input and a replay test fails. */
void fuzzCheck (bool condition, const char* what);

/** Byte equality that, unlike the framework's block comparison, is also
    defined for empty blocks. */
bool sameBytes (const juce::MemoryBlock& a, const juce::MemoryBlock& b);
