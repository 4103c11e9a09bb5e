#pragma once

// One plug-in instance in the test host and the host's window for its editor;
// the window's tests are skipped without a display.
#include "CustomSettingsFile.h"
#include "VstEditorWindow.h"

#include <gtest/gtest.h>

namespace tidewell_test
{
/** Where a test's picture goes: the build tree's snapshots. */
inline juce::File snapshotFile (const juce::String& name)
{
    return juce::File (TIDEWELL_SNAPSHOT_DIR).getChildFile (name + ".png");
}

class PluginWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE (host.effect, nullptr);
        if (! window.hasDisplay())
            GTEST_SKIP() << "no display to open a window on";
    }

    void TearDown() override { saveUiScale (1.0f); }

    void setParameter (int index, float value) { host.effect->setParameter (host.effect, index, value); }

    /** Opens the window, takes its picture once nothing changes any more and
        closes it again. */
    juce::Image steadyPicture()
    {
        if (! window.open())
        {
            ADD_FAILURE() << "the window did not open";
            return {};
        }
        auto picture = window.captureSteady();
        window.close();
        return picture;
    }

    VstTestHost host;
    VstEditorWindow window { host };
};
} // namespace tidewell_test
