#include "CustomSettingsFile.h"
#include "PresetFiles.h"
#include "ProcessorTestHost.h"
#include "SegmentPresetFile.h"
#include "SmallStackThread.h"
#include "StateTestSupport.h"
#include "TemporaryHome.h"

#include <gtest/gtest.h>

namespace
{
/** Thousands of unclosed levels under the reader's own root, a few kilobytes. */
juce::String deeplyNested (const char* root)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + juce::String (root) + ">" +
           juce::String::repeatedString ("<A>", 5000);
}
} // namespace

// Every reader of the plug-in's documents, handed one nested thousands of
// levels deep on a host thread with a small stack, treats it as damaged:
// nothing changes and nothing crashes.
TEST (NestedDocumentReaders, EveryReaderRefusesDeepNestingOnASmallStack)
{
    TemporaryHome home;
    auto file = home.getHome().getChildFile ("deep.xml");
    auto processor = createTestProcessor();
    const auto stateBefore = stateBytes (*processor);

    // The host state, directly and inside a plug-in preset.
    const auto stateText = deeplyNested ("KV_TDWL_PluginPreset Version=\"1.0\"");
    tidewell_test::runOnSmallStack (
        [&]
        {
            // The state wrapper as hosts store it, around the deep text.
            juce::MemoryOutputStream bytes;
            bytes.writeInt (0x21324356);
            bytes.writeInt ((int) stateText.getNumBytesAsUTF8() + 1);
            bytes << stateText;
            bytes.writeByte (0);
            processor->setStateInformation (bytes.getData(), (int) bytes.getDataSize());
        });
    EXPECT_EQ (stateBytes (*processor), stateBefore);

    file.replaceWithText (deeplyNested ("KV_TDWL_User_PluginPreset"));
    tidewell_test::runOnSmallStack ([&] { PluginPresetFile::load (file, *processor); });
    EXPECT_EQ (stateBytes (*processor), stateBefore);

    auto& curve = *processor->lanes[0].curve;
    const int pointsBefore = curve.getNumPoints();
    file.replaceWithText (deeplyNested ("KV_TDWL_SequencePreset"));
    tidewell_test::runOnSmallStack ([&] { SequencePresetFile::load (file, curve); });
    EXPECT_EQ (curve.getNumPoints(), pointsBefore);

    ModuleParams::BezierCurveParameter shape (ModuleParams::BezierCurveParameter::Size::smallShape);
    file.replaceWithText (deeplyNested ("KV_TDWL_SegmentPreset"));
    tidewell_test::runOnSmallStack ([&] { SegmentPresetFile::load (file, shape, 1); });
    EXPECT_EQ (shape.getNumPoints(), 0);

    file.replaceWithText (deeplyNested ("TDWL_CUSTOM_SETTINGS"));
    float scale = 0.0f;
    tidewell_test::runOnSmallStack ([&] { scale = CustomSettingsFile::readUiScale (file); });
    EXPECT_EQ (scale, 1.0f) << "the default scale";
}
