/*
 * Runs both kinds of preset file through real files in a temporary home. Plug-in presets carry the
 * processor's state bytes as text inside an XML root: RecordingProcessor supplies random bytes to
 * write and records what load hands back. Sequence presets carry a lane curve, whose table has to
 * be rendered again after loading. A missing or malformed file, or one with a foreign root, leaves
 * the target alone, whereas the right root around unusable text still delivers an empty state.
 */
#include "PresetFiles.h"
#include "BareProcessor.h"
#include "DefaultLaneCurve.h"
#include "MemoryBlockText.h"
#include "TemporaryHome.h"

#include <gtest/gtest.h>

namespace
{
/** Hands out fixed state bytes and records what it is given back, to see
    exactly which bytes go through the preset files. */
class RecordingProcessor : public BareProcessor
{
public:
    void getStateInformation (juce::MemoryBlock& destData) override { destData = state; }

    // Keeps the incoming bytes apart from state, so that a test can compare what was saved with
    // what came back.
    void setStateInformation (const void* data, int sizeInBytes) override
    {
        // An empty load and no load both leave loaded empty; this count tells them apart.
        ++numLoads;
        loaded = sizeInBytes > 0 ? std::string (static_cast<const char*> (data), (size_t) sizeInBytes) : "";
    }

    juce::MemoryBlock state;
    int numLoads = 0;
    std::string loaded;
};

// The length is passed along, so zero bytes within the block are compared too.
std::string bytesOf (const juce::MemoryBlock& block)
{
    return block.isEmpty() ? std::string() : std::string (static_cast<const char*> (block.getData()), block.getSize());
}

// GoogleTest builds a new fixture for each test, and the fixed seed gives each one the same state
// bytes.
class PresetFilesTest : public ::testing::Test
{
protected:
    PresetFilesTest()
    {
        juce::Random random (11);
        // Sizing the block does not give its bytes a value, so they are filled straight after.
        processor.state.setSize (777);
        random.fillBitsRandomly (processor.state.getData(), processor.state.getSize());
    }

    juce::File fileNamed (const char* name) const { return home.getHome().getChildFile ("chosen").getChildFile (name); }

    juce::File writeText (const char* name, const juce::String& text) const
    {
        auto file = fileNamed (name);
        // Creates the parent folders along with the file, as fileNamed just builds a path.
        file.create();
        file.replaceWithText (text);
        return file;
    }

    TemporaryHome home;
    RecordingProcessor processor;
};

TEST_F (PresetFilesTest, StartFilesLieInTheirPresetFolders)
{
    EXPECT_EQ (PluginPresetFile::startFile(), home.getTidewellFolder().getChildFile ("Presets/PluginPreset.kvpre"));
    EXPECT_EQ (SequencePresetFile::startFile(),
               home.getTidewellFolder().getChildFile ("SequencePresets/SequencePreset.kvcur"));
    EXPECT_FALSE (home.getTidewellFolder().exists()); // no folder is made in advance
}

TEST_F (PresetFilesTest, PluginPresetHoldsTheStateBytesAsMemoryBlockText)
{
    // Neither folder exists yet, so write has to make them.
    auto file = fileNamed ("deep/folder/mine.kvpre");
    ASSERT_TRUE (PluginPresetFile::write (file, processor));

    auto document = juce::parseXML (file);
    ASSERT_NE (document, nullptr);
    EXPECT_EQ (document->getTagName(), "KV_TDWL_User_PluginPreset");
    EXPECT_EQ (document->getNumAttributes(), 0);
    // Exactly one child, a text element: the encoded state has no wrapper element or sibling.
    ASSERT_EQ (document->getNumChildElements(), 1);
    EXPECT_TRUE (document->getFirstChildElement()->isTextElement());
    EXPECT_EQ (document->getAllSubText(), MemoryBlockText::encode (processor.state));

    PluginPresetFile::load (file, processor);
    EXPECT_EQ (processor.numLoads, 1);
    EXPECT_EQ (processor.loaded, bytesOf (processor.state));
}

TEST_F (PresetFilesTest, PluginPresetLoadingFollowsTheRootAndTheText)
{
    const auto text = MemoryBlockText::encode (processor.state);
    struct Case
    {
        // The @ is replaced by the encoded state before the file is written.
        const char* content;
        int numLoads;
        // False together with one load means that the root was accepted but its text decoded to
        // nothing, so an empty state was handed over.
        bool loadsTheState;
    };
    // The first two rows show that the root's name is matched without regard to case and that
    // white space around the text does no harm.
    const Case cases[] = {
        { "<kv_tdwl_user_pluginpreset>@</kv_tdwl_user_pluginpreset>", 1, true },
        { "<KV_TDWL_User_PluginPreset>\n  @\n</KV_TDWL_User_PluginPreset>", 1, true },
        { "<KV_TDWL_SequencePreset>@</KV_TDWL_SequencePreset>", 0, false },
        { "<KV_TDWL_User_PluginPreset>no dot here</KV_TDWL_User_PluginPreset>", 1, false },
        { "<KV_TDWL_User_PluginPreset/>", 1, false },
        { "", 0, false },
        { "<KV_TDWL_User_PluginPreset>@", 0, false }, // truncated
    };

    for (const auto& c : cases)
    {
        // A new target for each case, so its count starts at 0 and no bytes are left from the case
        // before.
        RecordingProcessor target;
        auto file = writeText ("case.kvpre", juce::String (c.content).replace ("@", text));
        PluginPresetFile::load (file, target);
        EXPECT_EQ (target.numLoads, c.numLoads) << c.content;
        EXPECT_EQ (target.loaded == bytesOf (processor.state), c.loadsTheState) << c.content;
        if (c.numLoads == 1 && ! c.loadsTheState)
        {
            EXPECT_TRUE (target.loaded.empty()) << c.content;
        }
    }

    RecordingProcessor target;
    PluginPresetFile::load (fileNamed ("missing.kvpre"), target);
    EXPECT_EQ (target.numLoads, 0);
}

TEST_F (PresetFilesTest, SequencePresetHoldsExactlyTheCurve)
{
    CoreAudio::BezierCurveWavetable curve;
    ModuleParams::setDefaultLaneCurve (curve);
    // Moves the curve away from the default in a point and in the segment count, so a load that
    // merely set the default curve would fail the comparison.
    curve.points[3].y = 5;
    curve.setNumSegments (100);

    auto file = fileNamed ("lane.kvcur");
    ASSERT_TRUE (SequencePresetFile::write (file, curve));

    auto document = juce::parseXML (file);
    ASSERT_NE (document, nullptr);
    EXPECT_EQ (document->getTagName(), "KV_TDWL_SequencePreset");
    EXPECT_EQ (document->getNumAttributes(), 0);
    ASSERT_EQ (document->getNumChildElements(), 1);
    EXPECT_EQ (document->getFirstChildElement()->getTagName(), "BezierCurvePreset");

    // Loading replaces every point and count and renders the whole table.
    CoreAudio::BezierCurveWavetable loaded;
    loaded.setNumPoints (2);
    loaded.points[0] = { 0, 0, 0, 0, 0, 0, true, 0 };
    loaded.points[1] = { 8192, 0, 8192, 0, 8192, 0, true, 0 };
    // Fills the table from the two-point curve, so entries that loading failed to render again
    // would show up below.
    loaded.renderAll();
    SequencePresetFile::load (file, loaded);

    EXPECT_EQ (loaded.getNumPoints(), curve.getNumPoints());
    EXPECT_EQ (loaded.getNumSegments(), 100);
    for (int i = 0; i < curve.getNumPoints(); ++i)
        ASSERT_EQ (loaded.pointToString (i), curve.pointToString (i));

    // The edits above did not go through a render here, so the table is brought up to date before
    // it serves as the reference.
    curve.renderAll();
    for (int k = 0; k < curve.tableSize; ++k)
        ASSERT_EQ (loaded.table[k].load(), curve.table[k].load()) << k;
}

TEST_F (PresetFilesTest, UnusableSequencePresetsChangeNothing)
{
    CoreAudio::BezierCurveWavetable curve;
    ModuleParams::setDefaultLaneCurve (curve);
    const auto before = curve.pointToString (7);

    // An empty file, an unclosed root, and a well-formed document that holds a curve element under
    // the root of the other preset kind.
    for (auto content : { "", "<KV_TDWL_SequencePreset>",
                          "<KV_TDWL_User_PluginPreset><BezierCurvePreset "
                          "Version=\"1.0\"/></KV_TDWL_User_PluginPreset>" })
    {
        // The cases share one curve, so it must come through each of them untouched for the later
        // checks to hold.
        SequencePresetFile::load (writeText ("bad.kvcur", content), curve);
        EXPECT_EQ (curve.getNumPoints(), 256) << content;
        EXPECT_EQ (curve.pointToString (7), before) << content;
    }

    SequencePresetFile::load (fileNamed ("missing.kvcur"), curve);
    EXPECT_EQ (curve.getNumPoints(), 256);
}

TEST_F (PresetFilesTest, SavingOverAnExistingFileReplacesIt)
{
    // The old content is far longer: 777 bytes encode to 1036 characters and a short prefix. If
    // write replaced just the start, the leftover x's after the closing tag would spoil the XML
    // and readState would find no state.
    auto file = writeText ("old.kvpre", "something else entirely, and longer than the new document would be " +
                                            juce::String::repeatedString ("x", 5000));
    ASSERT_TRUE (PluginPresetFile::write (file, processor));
    auto state = PluginPresetFile::readState (file);
    // Stops here when there is no state, as the next line dereferences it.
    ASSERT_TRUE (state.has_value());
    EXPECT_EQ (bytesOf (*state), bytesOf (processor.state));
}
} // namespace
