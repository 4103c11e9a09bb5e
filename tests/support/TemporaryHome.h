#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>

/** Points HOME at a fresh temporary folder for the lifetime of the object, so
    that everything found below the user's application-data folder lives in
    the test's own sandbox and the real user's files are never touched. */
class TemporaryHome
{
public:
    TemporaryHome() : home (juce::File::createTempFile ("tidewell-home"))
    {
        if (const char* previous = std::getenv ("HOME"))
        {
            previousHome = previous;
            hadHome = true;
        }

        home.createDirectory();
        ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    }

    ~TemporaryHome()
    {
        if (hadHome)
            ::setenv ("HOME", previousHome.toRawUTF8(), 1);
        else
            ::unsetenv ("HOME");

        home.deleteRecursively();
    }

    const juce::File& getHome() const noexcept { return home; }

    /** The folder that holds every file of the plug-in. */
    juce::File getTidewellFolder() const { return home.getChildFile (".config/Korvale/Tidewell"); }

private:
    juce::File home;
    juce::String previousHome;
    bool hadHome = false;

    JUCE_DECLARE_NON_COPYABLE (TemporaryHome)
};
