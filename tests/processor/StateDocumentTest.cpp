/*
 * Checks how a processor's whole state is written to an XML document and read back, as the bytes a
 * host stores, as hand-written text and as a preset file. Most tests load a state into a processor
 * and then look at its saved bytes or at the live values of its lanes, parameters and MIDI output.
 * Saving again after a load and comparing the bytes covers the whole document at once, so a field
 * that is written but not restored shows up when the target held another value. The later tests
 * also play blocks, because a state may look right and still sound different.
 */
#include "PresetFiles.h"
#include "StateTestSupport.h"
#include "TemporaryHome.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The order counts: the device tests select these by index 0 and 1, and index 2, one past the last
// device, stands for the host.
const juce::StringArray testDevices { "Synth A", "Synth B" };

class StateDocumentTest : public ::testing::Test
{
protected:
    std::unique_ptr<TidewellAudioProcessor> newProcessor() { return createTestProcessor (testDevices, journal); }

    std::unique_ptr<juce::XmlElement> documentOf (TidewellAudioProcessor& p) { return StateDocument::create (p); }

    GenericParameter& laneParameter (TidewellAudioProcessor& p, int lane, int tableIndex)
    {
        return *p.laneParameters[(size_t) lane][tableIndex];
    }

    // Members are initialised in this order, and the last one calls newProcessor(), which hands on
    // the journal. With journal declared below processor, the call would use a pointer that is not
    // yet constructed. The home comes first so that it is in place before a processor is made and
    // outlives it.
    TemporaryHome home;
    std::shared_ptr<MidiDeviceJournal> journal = std::make_shared<MidiDeviceJournal>();
    std::unique_ptr<TidewellAudioProcessor> processor = newProcessor();
};

using T = LaneParameterTable;

TEST_F (StateDocumentTest, DefaultStateRoundTripsByteForByte)
{
    const auto saved = stateBytes (*processor);
    auto loaded = newProcessor();
    loadStateBytes (*loaded, saved);
    EXPECT_EQ (firstDifference (stateBytes (*loaded), saved), "");

    // The output had no device; after the load it sends to the host.
    EXPECT_TRUE (loaded->midiOutput->isSendingToHost());
}

TEST_F (StateDocumentTest, RandomStatesRoundTripByteForByte)
{
    for (int seed = 1; seed <= 25; ++seed)
    {
        // The seed is fixed, so a failure comes back on every run, and the message names the seed
        // to repeat.
        juce::Random random (seed);
        auto source = newProcessor();
        randomiseState (*source, random);

        const auto saved = stateBytes (*source);
        auto loaded = newProcessor();
        loadStateBytes (*loaded, saved);
        ASSERT_EQ (firstDifference (stateBytes (*loaded), saved), "") << "seed " << seed;

        // And a second load over a state that differs everywhere changes it all.
        auto other = newProcessor();
        // The target's seeds run from 1001 to 1025 and the source's from 1 to 25, so the two
        // states are drawn from different sequences. A part that the load skips keeps the target's
        // value and shows as a difference.
        juce::Random otherRandom (seed + 1000);
        randomiseState (*other, otherRandom);
        loadStateBytes (*other, saved);
        ASSERT_EQ (firstDifference (stateBytes (*other), saved), "") << "seed " << seed;
    }
}

TEST_F (StateDocumentTest, DocumentHoldsItsPartsInOrder)
{
    auto document = documentOf (*processor);
    EXPECT_EQ (document->getTagName(), "KV_TDWL_PluginPreset");
    EXPECT_EQ (document->getStringAttribute ("Version"), "1.0");

    juce::StringArray tags;
    for (auto* child : document->getChildIterator())
        tags.add (child->getTagName());
    EXPECT_EQ (tags.joinIntoString (" "), "MidiOutput Parameter SEQ1 SEQ2 SEQ3 SEQ4 SpecialParams");

    // The names are joined in stored order, so one comparison checks which attributes there are
    // and also their sequence.
    auto attributeNames = [] (const juce::XmlElement& e)
    {
        juce::StringArray names;
        for (int i = 0; i < e.getNumAttributes(); ++i)
            names.add (e.getAttributeName (i));
        return names.joinIntoString (" ");
    };

    auto* midi = document->getChildByName ("MidiOutput");
    EXPECT_EQ (attributeNames (*midi), "DeviceName DeviceId Channel Outmode MsgRate");
    ASSERT_EQ (midi->getNumChildElements(), 4);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (midi->getChildElement (i)->getTagName(), "MidiTarget" + juce::String (i));
        EXPECT_EQ (attributeNames (*midi->getChildElement (i)),
                   "EventType CCMSB CCLSB SysEx Active Name RangeMinVal RangeMaxVal");
    }

    auto* parameters = document->getChildByName ("Parameter");
    // Four lanes with 18 parameters each and two global ones make 74. Lane n, counted from 0,
    // starts at 18 * n, so the last parameter of SEQ4 is at 3 * 18 + 17 = 71 and the globals
    // follow at 72 and 73.
    ASSERT_EQ (parameters->getNumAttributes(), 74);
    EXPECT_EQ (parameters->getAttributeName (0), "SEQ1:Type");
    EXPECT_EQ (parameters->getAttributeName (6), "SEQ1:Offset");
    EXPECT_EQ (parameters->getAttributeName (7), "SEQ1:NumSteps");
    EXPECT_EQ (parameters->getAttributeName (71), "SEQ4:Slew");
    EXPECT_EQ (parameters->getAttributeName (72), "HvUIScale");
    EXPECT_EQ (parameters->getAttributeName (73), "HvExtWindow");

    auto* seq = document->getChildByName ("SEQ2");
    ASSERT_EQ (seq->getNumChildElements(), 3);
    EXPECT_EQ (seq->getChildElement (0)->getTagName(), "BezierCurvePreset");
    EXPECT_EQ (seq->getChildElement (1)->getTagName(), "WaveSeqStep");
    EXPECT_EQ (seq->getChildElement (2)->getTagName(), "PointPreset");
    // One flag for each of the 128 steps, and no values: these are the flags of the curve's steps,
    // which are kept apart from those in PointPreset.
    EXPECT_EQ (seq->getChildElement (1)->getNumAttributes(), 128);
    EXPECT_EQ (seq->getChildElement (1)->getAttributeName (127), "Step127On");
    auto* steps = seq->getChildElement (2);
    // Each step writes its value and then its flag, so step n has the attributes 2 * n and 2 * n +
    // 1. The flag of step 127 is therefore the last one, at 255.
    ASSERT_EQ (steps->getNumAttributes(), 256);
    EXPECT_EQ (steps->getAttributeName (0), "P0");
    EXPECT_EQ (steps->getAttributeName (1), "Step0On");
    EXPECT_EQ (steps->getAttributeName (255), "Step127On");

    EXPECT_EQ (document->getChildByName ("SpecialParams")->getStringAttribute ("UINumSeqView"), "3");
}

TEST_F (StateDocumentTest, NumbersAreWrittenInTheirTwoForms)
{
    laneParameter (*processor, 1, T::swing).setValue (1.0f);
    (*processor->lanes[0].stepValues)[0].value = 1.0 / 3.0;
    (*processor->lanes[0].stepValues)[1].value = 1.0;
    (*processor->lanes[0].stepValues)[2].value = 0.5;
    (*processor->lanes[0].stepValues)[3].value = 0.000012345678;
    (*processor->lanes[0].stepValues)[4].enabled = false;
    (*processor->lanes[0].stepValues)[5].value = 0.0;
    // The curve engine has its own step flags beside those in stepValues. Step 9 is switched off
    // here and step 4 there, so a mix-up of the two elements would be seen.
    processor->lanes[0].curveEngine->getStepFlags()[9] = false;

    auto document = documentOf (*processor);
    auto* parameters = document->getChildByName ("Parameter");
    // Parameters are floats written with up to 20 significant digits, so the text shows the
    // float's exact neighbour of the decimal: 0.44 becomes 0.43999999761581420898. Trailing zeros
    // are dropped, which leaves 0.5 and 1 short.
    EXPECT_EQ (parameters->getStringAttribute ("SEQ1:Freq"), "0.43999999761581420898");
    EXPECT_EQ (parameters->getStringAttribute ("SEQ1:Active"), "1");
    EXPECT_EQ (parameters->getStringAttribute ("SEQ2:Active"), "0");
    EXPECT_EQ (parameters->getStringAttribute ("SEQ1:Swing"), "0.5");
    EXPECT_EQ (parameters->getStringAttribute ("SEQ2:Swing"), "1");
    EXPECT_EQ (parameters->getStringAttribute ("SEQ1:RatioDenum"), "0.047619048506021499634");

    auto* steps = document->getChildByName ("SEQ1")->getChildByName ("PointPreset");
    // Step values get six significant digits: 1/3 becomes 0.333333, and 0.000012345678 is rounded
    // and written with an exponent. A value may thus change on its first trip through a document,
    // but 0.333333 is written as 0.333333 again, so later trips keep it.
    EXPECT_EQ (steps->getStringAttribute ("P0"), "0.333333");
    EXPECT_EQ (steps->getStringAttribute ("P1"), "1");
    EXPECT_EQ (steps->getStringAttribute ("P2"), "0.5");
    EXPECT_EQ (steps->getStringAttribute ("P3"), "1.23457e-05");
    EXPECT_EQ (steps->getStringAttribute ("P5"), "0");
    EXPECT_EQ (steps->getStringAttribute ("Step4On"), "0");
    EXPECT_EQ (steps->getStringAttribute ("Step5On"), "1");
    EXPECT_EQ (document->getChildByName ("SEQ1")->getChildByName ("WaveSeqStep")->getStringAttribute ("Step9On"), "0");

    auto* target = document->getChildByName ("MidiOutput")->getChildByName ("MidiTarget0");
    EXPECT_EQ (target->getStringAttribute ("Active"), "1");
    EXPECT_EQ (target->getStringAttribute ("CCMSB"), "1");
    EXPECT_EQ (target->getStringAttribute ("CCLSB"), "-1");
}

TEST_F (StateDocumentTest, OnlyTheOwnRootAndVersionLoad)
{
    struct Case
    {
        const char* document;
        bool loads;
        // This is not the same as loads: a document with the right root raises the flag even when
        // its version is refused and nothing in it is read. Only the foreign root leaves the flag
        // down.
        bool setsJustLoaded;
    };
    // The root and element names match without regard to case. The version is compared as text and
    // not as a number, so 1.00 is refused just like 1.1 and a missing version.
    const Case cases[] = {
        { "<KV_TDWL_PluginPreset Version=\"1.0\"><SpecialParams UINumSeqView=\"1\"/></KV_TDWL_PluginPreset>", true,
          true },
        { "<kv_tdwl_pluginpreset Version=\"1.0\"><specialparams UINumSeqView=\"1\"/></kv_tdwl_pluginpreset>", true,
          true },
        { "<KV_TDWL_PluginPreset Version=\"1.1\"><SpecialParams UINumSeqView=\"1\"/></KV_TDWL_PluginPreset>", false,
          true },
        { "<KV_TDWL_PluginPreset Version=\"1.00\"><SpecialParams UINumSeqView=\"1\"/></KV_TDWL_PluginPreset>", false,
          true },
        { "<KV_TDWL_PluginPreset><SpecialParams UINumSeqView=\"1\"/></KV_TDWL_PluginPreset>", false, true },
        { "<KV_TDWL_User_PluginPreset Version=\"1.0\"><SpecialParams UINumSeqView=\"1\"/></KV_TDWL_User_PluginPreset>",
          false, false },
    };

    for (const auto& c : cases)
    {
        auto p = newProcessor();
        loadDocumentText (*p, c.document);
        // A new processor shows 3 panels, so a count of 1 can only come from the document.
        // Comparing the two truth values lets one line check both the accepted and the refused
        // cases.
        EXPECT_EQ (p->numVisiblePanels.load() == 1, c.loads) << c.document;
        EXPECT_EQ (p->stateJustLoaded.load(), c.setsJustLoaded) << c.document;
    }
}

TEST_F (StateDocumentTest, TheGlobalParametersAreStoredButNotReadBack)
{
    auto source = newProcessor();
    // Both values differ from the defaults of 0.5 and 0 that the loading processor must still have
    // at the end.
    source->uiScaleParameter->setValue (0.75f);
    source->extWindowParameter->setValue (1.0f);
    auto document = documentOf (*source);
    EXPECT_EQ (document->getChildByName ("Parameter")->getStringAttribute ("HvUIScale"), "0.75");
    EXPECT_EQ (document->getChildByName ("Parameter")->getStringAttribute ("HvExtWindow"), "1");

    loadDocument (*processor, *document);
    EXPECT_EQ (processor->uiScaleParameter->getValue(), 0.5f);
    EXPECT_EQ (processor->extWindowParameter->getValue(), 0.0f);
}

TEST_F (StateDocumentTest, BytesThatHoldNoDocumentChangeNothing)
{
    juce::MemoryBlock good;
    processor->getStateInformation (good);
    const auto* bytes = static_cast<const char*> (good.getData());

    // The cases break the wrapper at each of its parts: four bytes of magic, four bytes of length,
    // then the text. They are built with explicit lengths because the header may contain zero
    // bytes, at which a plain C string would end.
    const std::string cases[] = {
        {},
        std::string (bytes, 8),                                                                     // header only
        std::string ("XXXX") + std::string (bytes + 4, good.getSize() - 4),                         // wrong magic
        std::string (bytes, good.getSize() / 2),                                                    // cut short
        std::string (bytes, 4) + std::string (4, '\0') + "<KV_TDWL_PluginPreset Version=\"1.0\"/>", // zero length
        "just some text that is long enough",
    };

    for (const auto& c : cases)
    {
        auto p = newProcessor();
        // 2 is not the default of 3, so a load that reset the processor before giving up would
        // change the bytes.
        p->numVisiblePanels = 2;
        const auto before = stateBytes (*p);
        loadStateBytes (*p, c);
        EXPECT_EQ (stateBytes (*p), before);
        EXPECT_FALSE (p->stateJustLoaded.load());
    }

    // Null data must be turned away whatever size comes with it; in the second call the size alone
    // would pass for a full header.
    processor->setStateInformation (nullptr, 0);
    processor->setStateInformation (nullptr, 100);
    EXPECT_FALSE (processor->stateJustLoaded.load());
}

TEST_F (StateDocumentTest, TheWrapperIsTheFrameworksOwn)
{
    juce::MemoryBlock block;
    processor->getStateInformation (block);
    // The framework's own reader unpacks the bytes here, so the header and length must be exactly
    // what it expects and not merely what this program's loader accepts.
    auto framework = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
    ASSERT_NE (framework, nullptr);
    // With false, the order of attributes counts too, so the document must come out of the wrapper
    // in the sequence in which it was created.
    EXPECT_TRUE (framework->isEquivalentTo (documentOf (*processor).get(), false));
}

TEST_F (StateDocumentTest, AMidiTargetWithoutAttributesTakesTheDefaults)
{
    // An element that is present sets its whole slot, even with no attributes at all, while an
    // absent element leaves its slot alone. Only slot 1 is named here, which makes slot 0 the
    // check for the second half.
    loadDocumentText (*processor, "<KV_TDWL_PluginPreset Version=\"1.0\"><MidiOutput><MidiTarget1/></MidiOutput>"
                                  "</KV_TDWL_PluginPreset>");
    auto& midi = *processor->midiOutput;
    EXPECT_EQ (midi.getSlotType (1), 1); // 5: from the output mode, MIDI CC
    EXPECT_EQ (midi.getSlotController (1), 0);
    EXPECT_EQ (midi.getSlotLsbController (1), -1);
    EXPECT_EQ (midi.getSlotSysExText (1), "");
    EXPECT_FALSE (midi.isSlotActive (1));
    EXPECT_EQ (midi.getSlotName (1), "VCA1 > ");
    EXPECT_EQ (midi.getSlotMinValue (1), 0);
    EXPECT_EQ (midi.getSlotMaxValue (1), 0);

    // The other slots, and the parts the document lacks, stay as they were.
    EXPECT_EQ (midi.getSlotController (0), 1);
    EXPECT_TRUE (midi.isSlotActive (0));
    EXPECT_EQ (processor->numVisiblePanels.load(), 3);
    EXPECT_EQ (midi.getChannel(), 1);
    EXPECT_EQ (midi.getMessageRate(), 32);
}

TEST_F (StateDocumentTest, ASlotIsEnabledExactlyWhenItsLaneIsOn)
{
    // Without parameters in the document the lanes keep their switches (SEQ1
    // on, the others off), and the slots follow them, whatever "Active" says.
    loadDocumentText (*processor, "<KV_TDWL_PluginPreset Version=\"1.0\"><MidiOutput><MidiTarget0 Active=\"0\"/>"
                                  "<MidiTarget2 Active=\"1\"/></MidiOutput></KV_TDWL_PluginPreset>");
    EXPECT_TRUE (processor->midiOutput->isSlotActive (0));
    EXPECT_FALSE (processor->midiOutput->isSlotActive (2));

    // MidiOutput stands before Parameter, so when the target is read lane 2 is still off. The slot
    // must follow the switch as it is after the whole document has been read, and not the lane's
    // earlier state or its own attribute.
    loadDocumentText (*processor, "<KV_TDWL_PluginPreset Version=\"1.0\"><MidiOutput><MidiTarget2 Active=\"0\"/>"
                                  "</MidiOutput><Parameter SEQ3:Active=\"1\"/></KV_TDWL_PluginPreset>");
    EXPECT_TRUE (processor->midiOutput->isSlotActive (2));
    EXPECT_TRUE (processor->lanes[2].active.load());
}

TEST_F (StateDocumentTest, MidiTargetAttributesApplyInOrder)
{
    // An LSB controller makes the range 14-bit; a stored range then replaces it.
    loadDocumentText (
        *processor, "<KV_TDWL_PluginPreset Version=\"1.0\"><MidiOutput Outmode=\"0\">"
                    "<MidiTarget2 EventType=\"4\" CCMSB=\" +7x\" CCLSB=\"39\" SysEx=\"f0;43:10 xx f7\" Active=\"0.75\""
                    " Name=\"Filter\"/>"
                    "<MidiTarget3 EventType=\"1\" CCMSB=\"11\" CCLSB=\"40\" RangeMinVal=\"5\" RangeMaxVal=\"100\"/>"
                    "</MidiOutput></KV_TDWL_PluginPreset>");
    auto& midi = *processor->midiOutput;
    EXPECT_EQ (midi.getSlotType (2), 4);
    // Number reading skips the leading space, takes the plus sign and stops at the first character
    // that is no digit, so " +7x" gives 7.
    EXPECT_EQ (midi.getSlotController (2), 7);
    EXPECT_EQ (midi.getSlotLsbController (2), 39);
    // Semicolons and colons between the bytes become spaces, but the unreadable "xx" stays in the
    // text instead of being dropped.
    EXPECT_EQ (midi.getSlotSysExText (2), "f0 43 10 xx f7");
    EXPECT_EQ (midi.getSlotName (2), "Filter");
    EXPECT_EQ (midi.getSlotMaxValue (2), 0); // RangeMaxVal missing: 0

    EXPECT_EQ (midi.getSlotLsbController (3), 40);
    // Slot 3 has an LSB controller as well, so 5 to 100 here proves that the stored range was
    // applied after the controllers. In the reverse order the 14-bit range would have replaced it.
    EXPECT_EQ (midi.getSlotMinValue (3), 5);
    EXPECT_EQ (midi.getSlotMaxValue (3), 100);
}

TEST_F (StateDocumentTest, StepFlagsFollowTheFrameworksBooleanRule)
{
    struct Case
    {
        const char* attribute; // Step5On, or nothing
        bool enabled;
    };
    // The first character after leading spaces decides: 1, t or y in either case switches the step
    // on, and other text switches it off, even "2". A missing attribute means on, which is not the
    // same as an unreadable one.
    const Case cases[] = { { nullptr, true },  { "1", true }, { "0", false }, { "n", false },
                           { "no", false },    { "y", true }, { " T", true }, { "true", true },
                           { "false", false }, { "", false }, { "2", false }, { "yes", true } };

    for (const auto& c : cases)
    {
        auto p = newProcessor();
        (*p->lanes[2].stepValues)[5].enabled = ! c.enabled;
        // Both flags start as the opposite of the expected value, so a load that left either
        // untouched would fail, also in the case with the missing attribute.
        p->lanes[2].curveEngine->getStepFlags()[5] = ! c.enabled;

        // The same text goes into WaveSeqStep and PointPreset, since the two sets of flags are
        // read separately and must follow one rule.
        const juce::String attribute = c.attribute == nullptr ? "" : " Step5On=\"" + juce::String (c.attribute) + "\"";
        loadDocumentText (*p, "<KV_TDWL_PluginPreset Version=\"1.0\"><SEQ3><WaveSeqStep" + attribute +
                                  "/><PointPreset" + attribute + "/></SEQ3></KV_TDWL_PluginPreset>");

        const auto label = c.attribute == nullptr ? "(missing)" : c.attribute;
        EXPECT_EQ ((*p->lanes[2].stepValues)[5].enabled.load(), c.enabled) << label;
        EXPECT_EQ (p->lanes[2].curveEngine->getStepFlags()[5].load(), c.enabled) << label;
    }
}

// Documents from elsewhere may hold the step attributes in any order, and one
// twice: the first of a name is the one read.
TEST_F (StateDocumentTest, StepAttributesReadInAnyOrderAndTheFirstOfTwo)
{
    loadDocumentText (*processor, "<KV_TDWL_PluginPreset Version=\"1.0\"><SEQ2>"
                                  "<WaveSeqStep Step9On=\"0\" Step4On=\"0\" Step4On=\"1\" Step9On=\"1\"/>"
                                  "<PointPreset Step1On=\"0\" P1=\"0.5\" P0=\"0.25\" P0=\"0.75\" Step0On=\"0\" "
                                  "Step0On=\"1\" P127=\"1\"/></SEQ2></KV_TDWL_PluginPreset>");

    const auto& lane = processor->lanes[1];
    const auto& steps = *lane.stepValues;
    // Steps 4 and 9 appear in falling order and twice each, first off and then on. Off must win
    // for both, so the reader can neither rely on rising order nor let a later copy overwrite the
    // first.
    EXPECT_FALSE (lane.curveEngine->getStepFlags()[4].load());
    EXPECT_FALSE (lane.curveEngine->getStepFlags()[9].load());
    // Step 5 is not named in the document, so it takes the default, which is on.
    EXPECT_TRUE (lane.curveEngine->getStepFlags()[5].load());
    // P0 comes after P1 and has two values, 0.25 and then 0.75. The first is kept although it is
    // not where a document written here would have it.
    EXPECT_EQ (steps[0].value.load(), 0.25);
    EXPECT_FALSE (steps[0].enabled.load());
    EXPECT_EQ (steps[1].value.load(), 0.5);
    EXPECT_FALSE (steps[1].enabled.load());
    // The last index is set with a value but no flag: the reader must reach step 127, and the
    // missing flag reads as on.
    EXPECT_EQ (steps[127].value.load(), 1.0);
    EXPECT_TRUE (steps[127].enabled.load());
}

TEST_F (StateDocumentTest, ALaneWithoutWaveSeqStepKeepsItsCurveStepFlags)
{
    processor->lanes[0].curveEngine->getStepFlags()[3] = false;
    (*processor->lanes[0].stepValues)[3].value = 0.7;
    loadDocumentText (*processor, "<KV_TDWL_PluginPreset Version=\"1.0\"><SEQ1><PointPreset P2=\"0.25\"/></SEQ1>"
                                  "</KV_TDWL_PluginPreset>");
    // The two elements are handled separately. Without WaveSeqStep the curve's flags stay as they
    // were, but PointPreset is there, so each step value it does not name goes to 0, as 0.7 does
    // in step 3.
    EXPECT_FALSE (processor->lanes[0].curveEngine->getStepFlags()[3].load());
    EXPECT_EQ ((*processor->lanes[0].stepValues)[2].value.load(), 0.25);
    EXPECT_EQ ((*processor->lanes[0].stepValues)[3].value.load(), 0.0); // P3 missing: 0
}

TEST_F (StateDocumentTest, PanelCountIsKeptWithoutSpecialParamsAndLimited)
{
    struct Case
    {
        const char* special;
        int panels;
    };
    // No element keeps the 2 set below, and an element without a usable number gives the default
    // 3. Other values lose their fraction and are limited to 1 to 4, so 1.9 gives 1, -3 gives 1
    // and 99 gives 4.
    const Case cases[] = { { "", 2 },
                           { "<SpecialParams/>", 3 },
                           { "<SpecialParams UINumSeqView=\"4\"/>", 4 },
                           { "<SpecialParams UINumSeqView=\"1.9\"/>", 1 },
                           { "<SpecialParams UINumSeqView=\"-3\"/>", 1 },
                           { "<SpecialParams UINumSeqView=\"99\"/>", 4 },
                           { "<SpecialParams UINumSeqView=\"nan\"/>", 3 } };

    for (const auto& c : cases)
    {
        auto p = newProcessor();
        // 2 lies between the limits and is not the default, so keeping, defaulting and limiting
        // each give a different count.
        p->numVisiblePanels = 2;
        loadDocumentText (*p, "<KV_TDWL_PluginPreset Version=\"1.0\">" + juce::String (c.special) +
                                  "</KV_TDWL_PluginPreset>");
        EXPECT_EQ (p->numVisiblePanels.load(), c.panels) << c.special;
    }
}

TEST_F (StateDocumentTest, TheStoredDeviceIsOpenedByItsExactName)
{
    struct Case
    {
        const char* name;
        int selectedIndex; // 2: the host
        const char* writtenName;
    };
    // The match is case-sensitive, so "synth b" does not find "Synth B". A name that matches no
    // device falls back to the host, and the output then reports the host's name and no longer the
    // one that was asked for.
    const Case cases[] = { { "Synth B", 1, "Synth B" }, { "Synth A", 0, "Synth A" },     { "synth b", 2, "MIDI2HOST" },
                           { "Gone", 2, "MIDI2HOST" },  { "MIDI2HOST", 2, "MIDI2HOST" }, { "", 2, "MIDI2HOST" } };

    for (const auto& c : cases)
    {
        auto p = newProcessor();
        // DeviceId is the same in every case while the selected device changes, so it is the name
        // that decides.
        loadDocumentText (*p, "<KV_TDWL_PluginPreset Version=\"1.0\"><MidiOutput DeviceName=\"" +
                                  juce::String (c.name) +
                                  "\" DeviceId=\"7\" Outmode=\"1\" Channel=\"9\"/></KV_TDWL_PluginPreset>");
        EXPECT_EQ (p->midiOutput->getSelectedDeviceIndex(), c.selectedIndex) << c.name;
        EXPECT_EQ (p->midiOutput->getDeviceName(), c.writtenName) << c.name;
        EXPECT_EQ (p->midiOutput->getOutputMode(), 1);
        EXPECT_EQ (p->midiOutput->getChannel(), 9);
        EXPECT_EQ (p->midiOutput->getSlotType (0), 2); // MIDI SYSEX makes every slot a template
    }
}

TEST_F (StateDocumentTest, AudioCvModeOpensNoDeviceButKeepsTheChannel)
{
    processor->midiOutput->refreshDeviceList();
    processor->selectMidiDevice (0);
    // Without an open device at this point, finding none after the load would prove nothing.
    ASSERT_TRUE (processor->midiOutput->hasOpenDevice());
    loadDocumentText (*processor, "<KV_TDWL_PluginPreset Version=\"1.0\"><MidiOutput DeviceName=\"Synth B\""
                                  " Outmode=\"2\" Channel=\"9\" MsgRate=\"100\"/></KV_TDWL_PluginPreset>");
    auto& midi = *processor->midiOutput;
    EXPECT_EQ (midi.getOutputMode(), 2);
    EXPECT_FALSE (midi.hasOpenDevice());
    // The channel and the message rate are still read in this mode even though no device is there
    // to use them, so they are ready when the mode changes.
    EXPECT_EQ (midi.getChannel(), 9);
    EXPECT_EQ (midi.getMessageRate(), 100);
    EXPECT_EQ (midi.getDeviceName(), "");
}

TEST_F (StateDocumentTest, TheHostedMarkerSwitchesToAudioCvForGood)
{
    processor->midiOutput->refreshDeviceList();
    processor->selectMidiDevice (0);
    ASSERT_TRUE (processor->midiOutput->hasOpenDevice());
    // 2 differs from the default 3 and from the 4 inside the marker, so both a reset and a reading
    // of the content would be noticed.
    processor->numVisiblePanels = 2;

    loadDocumentText (*processor, "<KV_HOSTED_BY_HV7105><SpecialParams UINumSeqView=\"4\"/></KV_HOSTED_BY_HV7105>");

    EXPECT_TRUE (processor->hostedMode.load());
    // The marker only switches the mode and does not count as a loaded state. The real state
    // loaded further down does raise the flag, also in hosted mode.
    EXPECT_FALSE (processor->stateJustLoaded.load());
    EXPECT_FALSE (processor->midiOutput->hasOpenDevice());
    EXPECT_EQ (processor->midiOutput->getOutputMode(), 2);
    EXPECT_EQ (processor->numVisiblePanels.load(), 2); // its content is not read
    for (int lane = 0; lane < 4; ++lane)
    {
        // The normalised 0 is the lowest choice, whose integer value is 1: this parameter counts
        // its choices from 1, so the two checks agree.
        EXPECT_EQ (laneParameter (*processor, lane, T::gainOutMode).getValue(), 0.0f);
        EXPECT_EQ (laneParameter (*processor, lane, T::gainOutMode).getIntValue(), 1);
    }

    // A state loaded afterwards never reopens a device.
    auto saved = newProcessor();
    // The saved state names a real device, which an ordinary load would open. Hosted mode has to
    // outlast that load and keep the device closed.
    saved->selectMidiDevice (1);
    loadStateBytes (*processor, stateBytes (*saved));
    EXPECT_TRUE (processor->hostedMode.load());
    EXPECT_FALSE (processor->midiOutput->hasOpenDevice());
    EXPECT_TRUE (processor->stateJustLoaded.load());
}

/** What a processor sends to the host over a few seconds of playing. */
std::vector<std::string> playedMidi (TidewellAudioProcessor& p)
{
    ProcessorTestHost host (p);
    host.playHead.play (120.0, 1.0);
    std::vector<std::string> messages;

    // 300 blocks of 480 samples are 144000 samples. Each string joins the sample position with the
    // message text, so a note that is right but one sample late counts as a difference.
    for (const auto metadata : host.runBlocks (300, 480))
        messages.push_back (std::to_string (metadata.samplePosition) + " " +
                            metadata.getMessage().getDescription().toStdString());

    return messages;
}

TEST_F (StateDocumentTest, ALanePlaysAtItsSavedRateAfterLoading)
{
    // FreqMode 1 SYNC, 2 RATIO, 3 FREE; each loaded into instances in each mode.
    for (int savedMode = 1; savedMode <= 3; ++savedMode)
        for (int targetMode = 1; targetMode <= 3; ++targetMode)
        {
            auto source = newProcessor();
            laneParameter (*source, 0, T::freqMode).setIntValueNotifying (savedMode);
            laneParameter (*source, 0, T::freq).setValue (0.62f);
            laneParameter (*source, 0, T::ratioNum).setRangedValueNotifying (3.0f);
            laneParameter (*source, 0, T::ratioDenum).setRangedValueNotifying (7.0f);

            auto target = newProcessor();
            // The target gets a mode, a frequency and a ratio numerator of its own, 0.1 and 9
            // against the source's 0.62 and 3. A rate worked out before the load and not renewed
            // by it would move the messages.
            laneParameter (*target, 0, T::freqMode).setIntValueNotifying (targetMode);
            laneParameter (*target, 0, T::freq).setValue (0.1f);
            laneParameter (*target, 0, T::ratioNum).setRangedValueNotifying (9.0f);
            loadStateBytes (*target, stateBytes (*source));

            // The source's state was taken before it plays, so both processors begin to play from
            // the same state.
            const auto expected = playedMidi (*source);
            // Two silent processors would also compare as equal, so there must be enough messages
            // for the comparison to mean something.
            ASSERT_GT (expected.size(), 20u);
            EXPECT_EQ (playedMidi (*target), expected)
                << "saved in mode " << savedMode << ", loaded in mode " << targetMode;
        }
}

TEST_F (StateDocumentTest, ADamagedDocumentLoadsWhatIsSoundAndLimitsTheRest)
{
    // 300000 characters, far above the limits of 128 for a name and 1024 for a SysEx text that are
    // checked below.
    const auto longText = juce::String::repeatedString ("ab ", 100000);
    loadDocumentText (
        *processor,
        "<KV_TDWL_PluginPreset Version=\"1.0\">"
        "<MidiOutput Channel=\"99\" Outmode=\"1e300\" MsgRate=\"0\">"
        "<MidiTarget0 EventType=\"9\" CCMSB=\"99999999999999\" CCLSB=\"500\" RangeMinVal=\"900\" RangeMaxVal=\"300\""
        " Name=\"" +
            longText + "\" SysEx=\"" + longText +
            "f7\"/>"
            "<MidiTarget1 EventType=\"-2\" CCMSB=\"-5\" CCLSB=\"-9\" RangeMinVal=\"-4\" RangeMaxVal=\"99999\" "
            "Active=\"nan\"/>"
            "</MidiOutput>"
            "<Parameter SEQ1:Freq=\"nan\" SEQ1:Gain=\"1e300\" SEQ1:Swing=\"-7\" SEQ2:NumSteps=\"inf\" "
            "SEQ3:Slew=\"-inf\"/>"
            "<SEQ1><BezierCurvePreset Version=\"1.0\"><Settings NumSegments=\"-4\" "
            "NumPoints=\"-9\"/></BezierCurvePreset>"
            "<PointPreset P0=\"nan\" P1=\"1e999\" P2=\"-3\" P3=\"0.25\"/></SEQ1>"
            "<SEQ2><BezierCurvePreset Version=\"1.0\"><Settings NumSegments=\"9999\" NumPoints=\"99999\"/>"
            "<Points P0=\"99999999999999999999999999999\" P1=\"-1-1-1-1-1-1-1\"/></BezierCurvePreset></SEQ2>"
            "</KV_TDWL_PluginPreset>");

    auto& midi = *processor->midiOutput;
    // Two kinds of repair meet here. Channel 99 is limited to the nearest valid value, 16, while a
    // message rate of 0 is replaced by the default of 32.
    EXPECT_EQ (midi.getChannel(), 16);
    EXPECT_EQ (midi.getMessageRate(), 32);
    // Types 9 and -2 are both replaced by 1 and not limited to the nearest valid type, so a
    // damaged type does not turn into some other kind of message.
    EXPECT_EQ (midi.getSlotType (0), 1);
    // 16383 is 2^14 - 1, the largest 14-bit number. The stored value does not even fit in an int,
    // so it must be limited without wrapping to a small or negative one.
    EXPECT_EQ (midi.getSlotController (0), 16383);
    EXPECT_EQ (midi.getSlotLsbController (0), 127);
    // A minimum of 900 above the maximum of 300 is pulled down to it. The range then holds one
    // value, but it is never upside down.
    EXPECT_EQ (midi.getSlotMinValue (0), 300);
    EXPECT_EQ (midi.getSlotMaxValue (0), 300);
    EXPECT_LE (midi.getSlotName (0).length(), 128);
    EXPECT_LE (midi.getSlotSysExText (0).length(), 1024);
    EXPECT_EQ (midi.getSlotType (1), 1);
    EXPECT_EQ (midi.getSlotController (1), 0);
    EXPECT_EQ (midi.getSlotLsbController (1), -1);
    EXPECT_EQ (midi.getSlotMinValue (1), 0);
    EXPECT_EQ (midi.getSlotMaxValue (1), 16383);
    EXPECT_FALSE (midi.isSlotActive (1));

    // Values that are not finite take the parameter's default, as Freq with nan and NumSteps with
    // inf do. Finite ones outside the range go to its nearer end: 1e300 gives a gain of 1 and -7 a
    // swing of 0.
    EXPECT_EQ (laneParameter (*processor, 0, T::freq).getValue(),
               laneParameter (*processor, 0, T::freq).getDefaultValue());
    EXPECT_EQ (laneParameter (*processor, 0, T::gain).getValue(), 1.0f);
    EXPECT_EQ (laneParameter (*processor, 0, T::swing).getValue(), 0.0f);
    EXPECT_EQ (laneParameter (*processor, 1, T::numSteps).getValue(),
               laneParameter (*processor, 1, T::numSteps).getDefaultValue());
    // This covers the whole parameter list, so a damaged value that ended up in some parameter not
    // named above would be found too.
    for (auto* parameter : processor->getParameters())
    {
        EXPECT_TRUE (std::isfinite (parameter->getValue()));
        EXPECT_GE (parameter->getValue(), 0.0f);
        EXPECT_LE (parameter->getValue(), 1.0f);
    }

    const auto& steps = *processor->lanes[0].stepValues;
    // Three bad values end at 0 by different ways: nan is no number, 1e999 overflows to infinity,
    // and -3 lies below the range. The sound P3 after them must still be read, so one bad step
    // does not end the reading.
    EXPECT_EQ (steps[0].value.load(), 0.0);
    EXPECT_EQ (steps[1].value.load(), 0.0); // not a finite number
    EXPECT_EQ (steps[2].value.load(), 0.0);
    EXPECT_EQ (steps[3].value.load(), 0.25);

    for (auto& lane : processor->lanes)
    {
        // The documents ask for -9 points in one lane and 99999 in another. The count must fit the
        // array, since loops over the points run up to it.
        EXPECT_GE (lane.curve->getNumPoints(), 0);
        EXPECT_LE (lane.curve->getNumPoints(), lane.curve->capacity);
        // The whole table is checked and not just the points, as one bad point would spread into
        // the values rendered from it.
        for (int k = 0; k < lane.curve->tableSize; ++k)
            ASSERT_TRUE (std::isfinite (lane.curve->table[k].load()));
    }

    // And it plays: every lane on, a second of blocks, no value that is not a number.
    for (auto& table : processor->laneParameters)
        table[T::active]->setValue (1.0f);
    ProcessorTestHost host (*processor);
    host.playHead.play (120.0, 1.0);
    for (int block = 0; block < 100; ++block)
    {
        // The slew output is looked at once after each block, which gives 100 values for each lane
        // and stops at the first bad one.
        host.runBlock (480);
        for (auto& lane : processor->lanes)
            ASSERT_TRUE (std::isfinite (*lane.slew->getOutput()));
    }
}
TEST_F (StateDocumentTest, ALoadedCurvePlaysTheSameInEveryInstanceAndAsItIsStored)
{
    // Sixteen flat segments with an end point of segment 2 off its edge, as a
    // document written by hand may have it.
    auto& curve = *processor->lanes[0].curve;
    for (int s = 0; s < 16; ++s)
    {
        // Segment s runs from x = 64 * s to 64 * s + 64 at a constant height of 20, and owns the
        // points 2 * s and 2 * s + 1. Segment 2 therefore has points 4 and 5, at 128 and 192.
        curve.points[2 * s] = { 64 * s, 20, 0, 0, 64 * s + 20, 20, true, s };
        curve.points[2 * s + 1] = { 64 * s + 64, 20, 64 * s + 44, 20, 0, 0, true, s };
    }
    // Point 5 should lie at 192, the edge where segment 3 starts, so 150 leaves a gap of 42
    // columns between the two.
    curve.points[5].x = 150;
    curve.numPoints = 32;
    curve.numSegments = 16;
    // The bytes still hold the damaged point, so it is the load that has to mend it.
    const auto saved = stateBytes (*processor);

    // The values are copied out, so a table stays available for comparison after its processor has
    // loaded something else.
    const auto tableAfterLoading = [&saved] (TidewellAudioProcessor& p)
    {
        loadStateBytes (p, saved);
        std::vector<double> values ((size_t) p.lanes[0].curve->tableSize);
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = p.lanes[0].curve->table[i].load();
        return values;
    };

    // In a new instance and in one that played another curve before, the
    // columns the state's curve leaves empty play the default curve.
    auto fresh = newProcessor();
    auto used = newProcessor();
    juce::Random random (3);
    randomiseState (*used, random);
    // Loading its own random state puts that curve in place and renders it, so the table holds
    // another curve's values when the state under test arrives. Columns left over from it would
    // break the equality below.
    loadStateBytes (*used, stateBytes (*used));
    const auto played = tableAfterLoading (*fresh);
    EXPECT_EQ (tableAfterLoading (*used), played);

    // The damaged end point is mended as the load puts the curve in place, and
    // the table is that of the mended curve: no window changes it later.
    const auto& loaded = *fresh->lanes[0].curve;
    // 150 has moved to 192 = 3 * 64, the right edge of segment 2.
    EXPECT_EQ (loaded.points[5].x, 192);
    CoreAudio::BezierCurveWavetable rendered;
    // The mended points are rendered a second time in a separate table. If the load had rendered
    // before mending, the columns between 150 and 192 could differ from this one.
    rendered.copyPointsFrom (loaded);
    rendered.renderOverDefaultCurve();
    for (size_t i = 0; i < played.size(); ++i)
        ASSERT_EQ (played[i], rendered.table[i].load()) << "table value " << i;
    auto again = newProcessor();
    // This saves the mended state and loads it once more. Equal bytes show that mending a sound
    // curve changes nothing, so a state does not drift with each save and load.
    loadStateBytes (*again, stateBytes (*fresh));
    EXPECT_EQ (firstDifference (stateBytes (*again), stateBytes (*fresh)), "") << "mended once for good";
}

TEST_F (StateDocumentTest, APluginPresetRestoresWhatAHostRestores)
{
    juce::Random random (99);
    randomiseState (*processor, random);
    const auto saved = stateBytes (*processor);

    // The folder is not made by the test, and its name holds a space, so writing has to cope with
    // both.
    const auto file = home.getHome().getChildFile ("My Presets/bright.kvpre");
    ASSERT_TRUE (PluginPresetFile::write (file, *processor));

    auto fromPreset = newProcessor();
    PluginPresetFile::load (file, *fromPreset);
    auto fromHost = newProcessor();
    loadStateBytes (*fromHost, saved);

    EXPECT_EQ (firstDifference (stateBytes (*fromPreset), stateBytes (*fromHost)), "");
    // Comparing the two loaded processors alone would also pass if both ways lost the same field,
    // so the preset's result is held against the bytes saved at the start as well.
    EXPECT_EQ (firstDifference (stateBytes (*fromPreset), saved), "");
    EXPECT_TRUE (fromPreset->stateJustLoaded.load());
}
} // namespace
