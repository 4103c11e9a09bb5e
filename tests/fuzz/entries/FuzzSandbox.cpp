#include "FuzzSandbox.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

FuzzSandbox& FuzzSandbox::get()
{
    static FuzzSandbox sandbox;
    return sandbox;
}

namespace
{
/** Every save syncs its file to the disk; in memory that costs nothing, so the
    fuzzers run many times faster there. */
juce::File sandboxParent()
{
    const juce::File memoryBacked ("/dev/shm");
    return memoryBacked.isDirectory() ? memoryBacked : juce::File::getSpecialLocation (juce::File::tempDirectory);
}
} // namespace

FuzzSandbox::FuzzSandbox() : folder (sandboxParent().getNonexistentChildFile ("tidewell-fuzz", {}, false))
{
    folder.createDirectory();
    ::setenv ("HOME", folder.getChildFile ("home").getFullPathName().toRawUTF8(), 1);
}

FuzzSandbox::~FuzzSandbox()
{
    folder.deleteRecursively();
}

void fuzzCheck (bool condition, const char* what)
{
    if (! condition)
    {
        std::fprintf (stderr, "fuzz invariant broken: %s\n", what);
        std::abort();
    }
}

bool sameBytes (const juce::MemoryBlock& a, const juce::MemoryBlock& b)
{
    return a.getSize() == b.getSize() && (a.getSize() == 0 || std::memcmp (a.getData(), b.getData(), a.getSize()) == 0);
}
