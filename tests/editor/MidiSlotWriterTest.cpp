#include "lane/MidiSlotWriter.h"
#include "MidiBufferBytes.h"
#include "MidiOutputEngine.h"
#include "RecordingMidiOutputDevice.h"
#include "UIMidiOutHarness.h"

using namespace UIMidiOutHarness;
namespace Messages = ComponentMessages;
using CoreAudio::MidiOutputEngine;
using CoreAudio::MidiOutputSlot;
using Events = std::vector<MidiEventBytes>;

namespace
{
// A MIDI output panel wired to slot 0 of a real engine the way the lane panel
// wires it: every report goes through a MidiSlotWriter. The engine sends to
// the host on channel 1, and lane 0 is active.
class MidiOutToEngineTest : public UIMidiOutTest
{
protected:
    MidiOutToEngineTest()
    {
        listener.onReport = [this] (const Report& report)
        {
            if (report.isMessage)
                writer.applyMessage (report.index, report.text);
            else
                writer.applyParamChange (report.index, report.value);
        };

        engine.getDeviceNames();
        engine.selectDevice (0); // the host: the fake system has no devices
        engine.setSlotController (1, 0);
        engine.setSlotActive (1.0f, 0);
    }

    MidiOutputSlot& slot() { return *engine.getSlot (0); }

    // The messages of one tick with the lane at x.
    Events tick (float x)
    {
        juce::MidiBuffer host;
        engine.setSampleRate (44100.0);
        engine.setSlotValue (x, 0);
        engine.generateMessages (0, host);
        return eventsOf (host);
    }

    MidiOutputEngine engine { 44100.0, std::make_unique<RecordingMidiOutputDeviceFactory> (
                                           juce::StringArray(), std::make_shared<MidiDeviceJournal>()) };
    MidiSlotWriter writer { engine.getSlot (0) };
};

// One or more copies of the messages, one after another.
bool isRepeatOf (const Events& sent, const Events& messages)
{
    if (sent.empty() || sent.size() % messages.size() != 0)
        return false;

    for (size_t i = 0; i < sent.size(); ++i)
        if (! (sent[i] == messages[i % messages.size()]))
            return false;

    return true;
}

Events controlChanges (std::initializer_list<std::pair<int, int>> pairs)
{
    Events events;
    for (const auto& [controller, value] : pairs)
        events.push_back ({ 0, { 0xB0, controller, value } });
    return events;
}
} // namespace

TEST_F (MidiOutToEngineTest, FourteenBitRangeFromThePanelReachesTheWire)
{
    showMidiCc();
    typeInto (msbBox, "7");
    clickFourteenBit();
    typeInto (minBox, "100");
    typeInto (maxBox, "9000");

    EXPECT_EQ (slot().getLsbController(), 39);
    EXPECT_EQ (tick (1.0f), controlChanges ({ { 7, 9000 / 128 }, { 39, 9000 % 128 } }));

    // A new controller keeps the user's range: 100..9000 and not 0..16383.
    typeInto (msbBox, "10");
    EXPECT_EQ (slot().getController(), 10);
    EXPECT_EQ (slot().getLsbController(), 42);
    EXPECT_EQ (slot().getMinValue(), 100);
    EXPECT_EQ (slot().getMaxValue(), 9000);
    EXPECT_EQ (tick (1.0f), controlChanges ({ { 10, 70 }, { 42, 40 } }));
    EXPECT_EQ (tick (0.0f), controlChanges ({ { 10, 0 }, { 42, 100 } }));

    // 14 BIT off: a 7-bit control change over 0..127 again.
    clickFourteenBit();
    EXPECT_FALSE (slot().hasLsbController());
    EXPECT_EQ (tick (1.0f), controlChanges ({ { 10, 127 } }));
}

TEST_F (MidiOutToEngineTest, RpnWithFourteenBitAndBackToCc)
{
    showMidiCc();
    choose (midiModeBox, Messages::midiOutModeRpn);
    typeInto (msbBox, "300");
    clickFourteenBit();

    EXPECT_EQ (slot().getType(), MidiOutputSlot::rpn);
    EXPECT_EQ (slot().getController(), 300);
    EXPECT_FALSE (slot().hasLsbController());
    EXPECT_TRUE (slot().is14Bit());
    // RPN 300 (MSB 2, LSB 44) with the 14-bit value 16383, in the framework's order.
    EXPECT_EQ (tick (1.0f), controlChanges ({ { 0x64, 44 }, { 0x65, 2 }, { 0x26, 127 }, { 0x06, 127 } }));

    // In CC the number becomes 1, paired with 33, over the range shown.
    typeInto (maxBox, "12000");
    choose (midiModeBox, Messages::midiOutModeCc);
    EXPECT_EQ (slot().getType(), MidiOutputSlot::controlChange);
    EXPECT_EQ (slot().getController(), 1);
    EXPECT_EQ (slot().getLsbController(), 33);
    EXPECT_EQ (slot().getMaxValue(), 12000);
    EXPECT_EQ (tick (1.0f), controlChanges ({ { 1, 12000 / 128 }, { 33, 12000 % 128 } }));
}

TEST_F (MidiOutToEngineTest, CommandTemplateFromThePanel)
{
    engine.setOutputMode (MidiOutputEngine::midiSysEx);
    panel.setOutputFormat (UIMidiOut::midiSysEx);

    typeCommand ("F0 7F 01 XX F7");
    EXPECT_EQ (engine.getSlotSysExText (0), "f0 7f 01 xx f7");
    EXPECT_EQ (tick (5.5f / 127.0f), (Events { { 0, { 0xF0, 0x7F, 0x01, 0x05, 0xF7 } } }));

    typeCommand ("f041 10 #t 40 00 7f xx ## f7");
    EXPECT_EQ (tick (0x20 / 127.0f + 0.001f),
               (Events { { 0, { 0xF0, 0x41, 0x10, 0x40, 0x00, 0x7F, 0x20, 0x21, 0xF7 } } }));

    // A text shown on red leaves the lane silent, not sending an older template.
    typeCommand ("F0 41 80 XX F7");
    EXPECT_EQ (engine.getSlotSysExText (0), "");
    EXPECT_TRUE (tick (0.5f).empty());
}

TEST_F (MidiOutToEngineTest, SysExValueStaysSevenBitWithFourteenBitLeftOn)
{
    showMidiCc();
    clickFourteenBit();
    engine.setOutputMode (MidiOutputEngine::midiSysEx);
    panel.setOutputFormat (UIMidiOut::midiSysEx);
    typeCommand ("F0 7F XX F7");
    typeInto (maxBox, "5000");

    // The whole travel of the lane spreads over the one value byte: a range
    // above 127 would hold the byte at 127 from a lane value of 0.03 on.
    EXPECT_EQ (slot().getMaxValue(), 127);
    EXPECT_EQ (tick (0.5f), (Events { { 0, { 0xF0, 0x7F, 63, 0xF7 } } }));
    EXPECT_EQ (tick (1.0f), (Events { { 0, { 0xF0, 0x7F, 127, 0xF7 } } }));
}

// A block may run between any two reports of one action, and between two
// turns of the message loop. Every message it sends must be one the lane sends
// before the action or after it: never one scaled with a mix of the old and
// the new settings (a controller without its LSB partner held to 127, a pair
// scaled over 0..16383 instead of the range shown).
TEST_F (MidiOutToEngineTest, BlocksBetweenTheReportsOfOneActionSendNoHalfAppliedSettings)
{
    struct Case
    {
        const char* name;
        std::function<void()> setUp, action;
        float x;
        Events after;
    };

    const Case table[] = {
        { "MSB edited with 14 BIT on",
          [this]
          {
              typeInto (msbBox, "7");
              clickFourteenBit();
              typeInto (minBox, "100");
              typeInto (maxBox, "9000");
          },
          [this] { typeInto (msbBox, "10"); }, 1.0f, controlChanges ({ { 10, 9000 / 128 }, { 42, 9000 % 128 } }) },
        { "14 BIT switched off over 1000..9000",
          [this]
          {
              typeInto (msbBox, "7");
              clickFourteenBit();
              typeInto (maxBox, "9000");
              typeInto (minBox, "1000");
          },
          [this] { clickFourteenBit(); }, 0.5f, controlChanges ({ { 7, 63 } }) },
        { "NRPN 300 in 14 bit back to CC",
          [this]
          {
              choose (midiModeBox, Messages::midiOutModeNrpn);
              typeInto (msbBox, "300");
              clickFourteenBit();
              typeInto (maxBox, "12000");
          },
          [this] { choose (midiModeBox, Messages::midiOutModeCc); }, 0.5f,
          controlChanges ({ { 1, 6000 / 128 }, { 33, 6000 % 128 } }) },
    };

    const auto applyReport = listener.onReport;

    for (const auto& c : table)
    {
        listener.onReport = applyReport;
        panel.showTarget (1, -1, {});
        engine.setSlotType (MidiOutputSlot::controlChange, 0);
        engine.setSlotController (1, 0);
        showMidiCc();
        c.setUp();
        tick (c.x);

        Events sent;
        const auto block = [&]
        {
            const auto events = tick (c.x);
            sent.insert (sent.end(), events.begin(), events.end());
        };
        listener.onReport = [&] (const Report& report)
        {
            applyReport (report);
            block();
            juce::MessageManager::callAsync (block);
        };
        c.action();
        listener.onReport = applyReport;
        settle();

        // The lane's value stays, so only the new setting's messages go out
        // (again where a handler sets the same controllers once more).
        const auto last = tick (c.x);
        sent.insert (sent.end(), last.begin(), last.end());
        EXPECT_TRUE (isRepeatOf (sent, c.after)) << c.name << ": " << ::testing::PrintToString (sent);
    }
}

// The lane panel's refresh after a state load: the panel shows the slot, the
// format's full range goes into the slot and the stored range back, then the
// MIDI MODE box takes the slot type. The slot must come out as it went in.
TEST_F (MidiOutToEngineTest, RefreshAfterAStateLoadLeavesTheSlotAsStored)
{
    struct Case
    {
        const char* name;
        int type, controller, lsbController, min, max;
    };
    const Case table[] = {
        { "7-bit CC", MidiOutputSlot::controlChange, 1, -1, 10, 100 },
        { "14-bit CC", MidiOutputSlot::controlChange, 7, 39, 100, 9000 },
        { "RPN 300", MidiOutputSlot::rpn, 300, -1, 0, 12000 },
        { "NRPN 5", MidiOutputSlot::nrpn, 5, -1, 3, 120 },
    };

    for (const auto& c : table)
    {
        UIMidiOut fresh;
        RecordingListener lanePanel;
        lanePanel.expectedSource = &fresh;
        lanePanel.onReport = listener.onReport;
        fresh.addListener (&lanePanel);

        slot().setType (c.type);
        slot().setController (c.controller);
        slot().setLsbController (c.lsbController);
        slot().setMinValue (c.min);
        slot().setMaxValue (c.max);

        fresh.showTarget (slot().getController(), slot().getLsbController(), slot().getSysExText());
        if (c.type != MidiOutputSlot::controlChange && slot().is14Bit())
            fresh.showFourteenBitParameter();
        fresh.setOutputFormat (engine.getOutputMode());
        slot().setMinValue (c.min);
        slot().setMaxValue (c.max);
        fresh.setValue (Messages::midiOutMinValueIndex, (float) c.min);
        fresh.setValue (Messages::midiOutMaxValueIndex, (float) c.max);
        fresh.setEventType (c.type);
        settle();

        EXPECT_EQ (slot().getType(), c.type) << c.name;
        EXPECT_EQ (slot().getController(), c.controller) << c.name;
        EXPECT_EQ (slot().getLsbController(), c.lsbController) << c.name;
        EXPECT_EQ (slot().getMinValue(), c.min) << c.name;
        EXPECT_EQ (slot().getMaxValue(), c.max) << c.name;
        EXPECT_EQ (fresh.getEventType(), c.type) << c.name;
    }
}

TEST (MidiSlotWriter, WritesEachPanelReportIntoTheSlot)
{
    MidiOutputSlot slot;
    MidiSlotWriter writer (&slot);

    struct Case
    {
        float mode;
        int type;
    };
    for (const auto& c : { Case { 2.0f, MidiOutputSlot::rpn }, Case { 3.0f, MidiOutputSlot::nrpn },
                           Case { 1.0f, MidiOutputSlot::controlChange }, Case { 7.0f, MidiOutputSlot::controlChange } })
    {
        EXPECT_TRUE (writer.applyParamChange (Messages::midiOutModeIndex, c.mode));
        EXPECT_EQ (slot.getType(), c.type) << c.mode;
    }

    writer.applyParamChange (Messages::midiOutControllerIndex, 20.0f);
    writer.applyParamChange (Messages::midiOutLsbControllerIndex, 52.0f);
    EXPECT_EQ (slot.getController(), 20);
    EXPECT_EQ (slot.getLsbController(), 52);
    writer.applyParamChange (Messages::midiOutMinValueIndex, 10.0f);
    writer.applyParamChange (Messages::midiOutMaxValueIndex, 200.0f);
    EXPECT_EQ (slot.getMinValue(), 10);
    EXPECT_EQ (slot.getMaxValue(), 200);
    EXPECT_TRUE (slot.is14Bit());
    writer.applyParamChange (Messages::midiOutLsbControllerIndex, -1.0f);
    EXPECT_FALSE (slot.hasLsbController());

    // Other indices, and values that are no number, write nothing.
    for (int index : { 0, 1, 3, 6, 11 })
        EXPECT_FALSE (writer.applyParamChange (index, 3.0f)) << index;
    EXPECT_FALSE (writer.applyParamChange (Messages::midiOutMaxValueIndex, std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ (slot.getMaxValue(), 200);

    // Templates come tagged 6; the CV range texts are none, whatever their tag.
    EXPECT_TRUE (writer.applyMessage (Messages::sysexTemplateTag, "f0 7f xx f7"));
    EXPECT_EQ (slot.getSysExText(), "f0 7f xx f7");
    EXPECT_FALSE (writer.applyMessage (Messages::sysexTemplateTag, Messages::cvOutPosOnly));
    EXPECT_FALSE (writer.applyMessage (Messages::commandValue, "f0 01 f7"));
    EXPECT_EQ (slot.getSysExText(), "f0 7f xx f7");
    EXPECT_TRUE (writer.applyMessage (Messages::sysexTemplateTag, {}));
    EXPECT_EQ (slot.getSysExText(), "");

    // Without a slot nothing is written, and nothing breaks.
    MidiSlotWriter unbound;
    EXPECT_TRUE (unbound.applyParamChange (Messages::midiOutControllerIndex, 5.0f));
    EXPECT_TRUE (unbound.applyMessage (Messages::sysexTemplateTag, "f0 f7"));
}
