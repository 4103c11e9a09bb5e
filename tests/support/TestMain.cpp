#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cstdlib>

namespace
{
/** The plug-in keeps its settings and presets below the user's home folder,
    and every new processor reads them. A test binary gets a home of its own,
    so no test ever reads or writes the real user's files. */
class PrivateHome
{
public:
    PrivateHome() : folder (juce::File::createTempFile ("tidewell-test-home"))
    {
        folder.createDirectory();
        ::setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
    }

    ~PrivateHome() { folder.deleteRecursively(); }

private:
    juce::File folder;
};
} // namespace

// Every test binary runs with the framework initialised (message manager,
// singletons), as it is inside a host.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    const PrivateHome home;
    juce::ScopedJuceInitialiser_GUI framework;
    return RUN_ALL_TESTS();
}
