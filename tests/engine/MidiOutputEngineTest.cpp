/*
 * Tests the engine that turns normalised slot values into MIDI messages, using a fake device
 * system that logs its calls and sent blocks in a shared journal. Values are set per slot, and
 * generateMessages, called once per sample, emits changed values on periodic ticks. Messages go to
 * the host's buffer, or to a buffer of the open device that sendPendingMessages hands over. The
 * device list must be fetched before an index can mean a device, and the index just past the list
 * means the host. Without a destination nothing is generated and values stay unsent.
 */
#include "MidiOutputEngine.h"
#include "MidiBufferBytes.h"
#include "RecordingMidiOutputDevice.h"

#include <gtest/gtest.h>

using namespace CoreAudio;

namespace
{
using Bytes = std::vector<int>;

/** An engine at 44100 Hz on a fake device system with three devices, the
    second of which cannot be opened; slot 0 active on controller 1. */
class MidiOutputEngineTest : public ::testing::Test
{
protected:
    MidiOutputEngineTest()
    {
        engine.setSlotController (1, 0);
        engine.setSlotActive (1.0f, 0);
    }

    /** Runs samples [first, first + count) with every slot at x. */
    void run (int count, float x = 0.5f, int first = 0)
    {
        // Only the position written into the events comes from i. The engine keeps its own count
        // towards the next tick, which runs on from one call to the next.
        for (int i = first; i < first + count; ++i)
        {
            for (int slot = 0; slot < MidiOutputEngine::numSlots; ++slot)
                engine.setSlotValue (x, slot);

            engine.generateMessages (i, host);
        }
    }

    /** One tick's messages for the host, starting a fresh count. */
    std::vector<MidiEventBytes> tick (float x)
    {
        host.clear();
        // Setting the sample rate restarts the count, and the first sample of a count is a tick,
        // so one sample is enough.
        engine.setSampleRate (44100.0);
        run (1, x);
        return eventsOf (host);
    }

    void sendToHost()
    {
        // The list has to be fetched first: with its three devices index 3 is the host, while
        // without it index 0 would be.
        engine.getDeviceNames();
        engine.selectDevice (3);
    }

    // Declared before the engine because the engine's initialiser passes it to the factory. Being
    // shared, it can still be read after an engine is gone.
    std::shared_ptr<MidiDeviceJournal> journal = std::make_shared<MidiDeviceJournal>();
    MidiOutputEngine engine { 44100.0, std::make_unique<RecordingMidiOutputDeviceFactory> (
                                           juce::StringArray { "Synth A", "broken B", "Synth C" }, journal) };
    juce::MidiBuffer host;
};

// x for which the default range 0..127 gives value v
float xFor (int v)
{
    // Scaling truncates, so the added half puts x in the middle of the interval for v, away from
    // float rounding. For v = 64, 64.5 / 127 scales back to 64.5 and gives 64; for 127, x lies
    // above 1 and is held to 1.
    return ((float) v + 0.5f) / 127.0f;
}
} // namespace

TEST_F (MidiOutputEngineTest, Defaults)
{
    EXPECT_EQ (engine.getOutputMode(), MidiOutputEngine::midiCc);
    EXPECT_EQ (engine.getChannel(), 1);
    EXPECT_EQ (engine.getMessageRate(), 32);
    EXPECT_EQ (engine.getDefaultMessageRate(), 32);
    // 44100 / 32 is 1378.125, and the fraction is dropped.
    EXPECT_EQ (engine.getSamplesPerMessage(), 1378);
    EXPECT_EQ (engine.getSelectedDeviceIndex(), -1);
    EXPECT_EQ (engine.getDeviceName(), "");
    EXPECT_EQ (journal->listFetches, 0); // fetched only when asked for

    MidiOutputEngine fresh { 44100.0,
                             std::make_unique<RecordingMidiOutputDeviceFactory> (juce::StringArray(), journal) };
    for (int slot = 0; slot < MidiOutputEngine::numSlots; ++slot)
    {
        EXPECT_FALSE (fresh.isSlotActive (slot));
        EXPECT_EQ (fresh.getSlotActiveValue (slot), 0.0f);
        EXPECT_EQ (fresh.getSlotController (slot), -1);
        EXPECT_EQ (fresh.getSlotType (slot), MidiOutputSlot::controlChange);
    }
}

TEST_F (MidiOutputEngineTest, TicksEvery1378SamplesAt32PerSecond)
{
    sendToHost();
    run (1378, xFor (64));            // tick at 0
    run (1378, xFor (65), 1378);      // tick at 1378
    run (1379, xFor (65), 2 * 1378);  // tick at 2756 and 4134, both unchanged
    run (1, xFor (66), 3 * 1378 + 1); // a change waits for the next tick

    const std::vector<MidiEventBytes> expected = {
        { 0, { 0xB0, 0x01, 0x40 } },
        { 1378, { 0xB0, 0x01, 0x41 } },
    };
    EXPECT_EQ (eventsOf (host), expected);
}

TEST_F (MidiOutputEngineTest, ControlChangeBytes)
{
    sendToHost();

    EXPECT_EQ (tick (xFor (64)), (std::vector<MidiEventBytes> { { 0, { 0xB0, 0x01, 0x40 } } }));
    EXPECT_TRUE (tick (xFor (64)).empty()); // unchanged: nothing

    engine.setChannel (3);
    // Channels count from 1 in the engine and from 0 in the status byte, so channel 3 sends 0xB2.
    EXPECT_EQ (tick (xFor (10)), (std::vector<MidiEventBytes> { { 0, { 0xB2, 0x01, 0x0A } } }));

    engine.setChannel (1);
    engine.setSlotLsbController (33, 0); // range becomes 0..16383
    // 0.5 x 16383 gives 8191, which is 63 x 128 + 127: 0x3F goes out on controller 1, then 0x7F on
    // controller 33 (0x21).
    EXPECT_EQ (tick (0.5f), (std::vector<MidiEventBytes> { { 0, { 0xB0, 0x01, 0x3F } }, { 0, { 0xB0, 0x21, 0x7F } } }));

    // A 7-bit control change with the 14-bit range left over is held to 127, not wrapped.
    engine.setSlotController (1, 0);
    // Setting the controller removes its LSB partner but not the wide range, so 0.9 scales to
    // 14744 before it is held.
    ASSERT_EQ (engine.getSlotMaxValue (0), 16383);
    EXPECT_EQ (tick (0.9f), (std::vector<MidiEventBytes> { { 0, { 0xB0, 0x01, 0x7F } } }));
}

TEST_F (MidiOutputEngineTest, ChannelIsHeldToMidiChannels)
{
    for (auto [asked, held] : { std::pair { 0, 1 }, { -3, 1 }, { 16, 16 }, { 17, 16 }, { 9, 9 } })
    {
        engine.setChannel (asked);
        EXPECT_EQ (engine.getChannel(), held) << asked;
    }
}

TEST_F (MidiOutputEngineTest, RpnAndNrpnBytes)
{
    struct Case
    {
        int type, parameter, max;
        float x;
        std::vector<Bytes> messages;
        int decodedValue;
    };

    // A parameter number goes out as two 7-bit halves, the low one first. Parameter 300 is 2 x 128
    // + 44, hence 0x2C on controller 98 and 0x02 on 99; an RPN uses 100 and 101 instead. A maximum
    // above 127 adds the data LSB as a fourth message.
    const Case cases[] = {
        { MidiOutputSlot::rpn, 0, 127, 0.5f, { { 0xB0, 0x64, 0x00 }, { 0xB0, 0x65, 0x00 }, { 0xB0, 0x06, 0x3F } }, 63 },
        { MidiOutputSlot::nrpn,
          300,
          127,
          1.0f,
          { { 0xB0, 0x62, 0x2C }, { 0xB0, 0x63, 0x02 }, { 0xB0, 0x06, 0x7F } },
          127 },
        // 14-bit: data LSB (38) before data MSB (6), as the generator orders them
        { MidiOutputSlot::rpn,
          1,
          16383,
          0.5f,
          { { 0xB0, 0x64, 0x01 }, { 0xB0, 0x65, 0x00 }, { 0xB0, 0x26, 0x7F }, { 0xB0, 0x06, 0x3F } },
          8191 },
        { MidiOutputSlot::nrpn,
          16383,
          16383,
          1.0f,
          { { 0xB0, 0x62, 0x7F }, { 0xB0, 0x63, 0x7F }, { 0xB0, 0x26, 0x7F }, { 0xB0, 0x06, 0x7F } },
          16383 },
    };

    sendToHost();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (::testing::Message() << "type " << c.type << " parameter " << c.parameter << " max " << c.max);
        engine.setSlotType (c.type, 0);
        // For these two types the controller setting holds the parameter number, so it may go
        // beyond 127, up to 16383 in the last case.
        engine.setSlotController (c.parameter, 0);
        engine.setSlotMaxValue (c.max, 0);

        const auto events = tick (c.x);
        std::vector<Bytes> messages;
        // A new detector for each case keeps parameter numbers from an earlier case out of the
        // decoding.
        juce::MidiRPNDetector detector;
        juce::MidiRPNMessage decoded {};
        int complete = 0;

        for (const auto& event : events)
        {
            EXPECT_EQ (event.samplePosition, 0);
            messages.push_back (event.bytes);
            complete += detector.parseControllerMessage (1, event.bytes[1], event.bytes[2], decoded) ? 1 : 0;
        }

        EXPECT_EQ (messages, c.messages);
        // Exactly one of the three or four controllers may complete a parameter message; a second
        // completion would mean a receiver sees a half-updated value.
        ASSERT_EQ (complete, 1);
        EXPECT_EQ (decoded.parameterNumber, c.parameter);
        EXPECT_EQ (decoded.value, c.decodedValue);
        EXPECT_EQ (decoded.isNRPN, c.type == MidiOutputSlot::nrpn);
        EXPECT_EQ (decoded.is14BitValue, c.max > 127);

        EXPECT_TRUE (tick (c.x).empty()); // sent once
        engine.setSlotValue (0.0f, 0);    // so that the next case differs
        tick (0.0f);
    }
}

TEST_F (MidiOutputEngineTest, SevenBitParameterDataStaysBelow128)
{
    // The LSB pairing widens the range to 16383 but leaves the 14-bit flag off.
    sendToHost();
    engine.setSlotLsbController (33, 0);
    engine.setSlotType (MidiOutputSlot::nrpn, 0);
    engine.setSlotController (5, 0);

    const auto events = tick (1.0f);
    // Three messages, not four, show that no data LSB was sent. The check must be fatal, since
    // back() needs a non-empty vector.
    ASSERT_EQ (events.size(), 3u);
    EXPECT_EQ (events.back().bytes, (Bytes { 0xB0, 0x06, 0x7F }));
}

TEST_F (MidiOutputEngineTest, SwitchingBackToControlChangeDoesNotRepeat)
{
    sendToHost();
    engine.setSlotType (MidiOutputSlot::rpn, 0);
    ASSERT_EQ (tick (0.8f).size(), 3u);
    tick (0.3f); // a new parameter value, sent

    engine.setSlotType (MidiOutputSlot::controlChange, 0);
    // The parameter value 0.3 was already sent, but as a control change it is new, so it goes out
    // once. The leftover parameter value must not count as a difference afterwards, or every later
    // tick would send again.
    EXPECT_EQ (tick (0.3f).size(), 1u);
    EXPECT_TRUE (tick (0.3f).empty());
    EXPECT_TRUE (tick (0.3f).empty());
}

TEST_F (MidiOutputEngineTest, SystemExclusiveMessages)
{
    sendToHost();
    engine.setOutputMode (MidiOutputEngine::midiSysEx);
    // "#t" emits no byte and starts the checksum that "##" writes. For value 0x20 the sum is 0x40
    // + 0x00 + 0x7F + 0x20 = 223, which is 95 modulo 128, and 128 - 95 = 33 gives 0x21.
    engine.setSlotSysExTemplate ("f0 41 10 #t 40 00 7f xx ## f7", 0);

    EXPECT_EQ (tick (xFor (0x20)),
               (std::vector<MidiEventBytes> { { 0, { 0xF0, 0x41, 0x10, 0x40, 0x00, 0x7F, 0x20, 0x21, 0xF7 } } }));
    EXPECT_TRUE (tick (xFor (0x20)).empty());

    engine.setChannel (3);
    // "--" stands for the channel counted from 0, so channel 3 becomes 0x02.
    engine.setSlotSysExTemplate ("f0 7e -- 06 xx f7", 0);
    EXPECT_EQ (tick (xFor (5)), (std::vector<MidiEventBytes> { { 0, { 0xF0, 0x7E, 0x02, 0x06, 0x05, 0xF7 } } }));

    // Without "xx" the slot is never marked sent: repeated while the value differs.
    engine.setSlotSysExTemplate ("f0 7e 01 f7", 0);
    EXPECT_EQ (tick (xFor (9)).size(), 1u);
    EXPECT_EQ (tick (xFor (9)).size(), 1u);

    // No tokens, or too long: nothing goes out and the value stays unsent.
    for (const auto& text : { juce::String ("f0 41 xx"), "f0 " + juce::String::repeatedString ("01 ", 24) + "xx f7" })
    {
        engine.setSlotSysExTemplate (text, 0);
        EXPECT_TRUE (tick (xFor (12)).empty()) << text;
        EXPECT_NE (engine.getSlot (0)->getSentValue(), 12) << text;
    }
}

TEST_F (MidiOutputEngineTest, OnlyActiveSlotsWithValidControllersSend)
{
    sendToHost();
    engine.setSlotController (2, 1);
    engine.setSlotController (-1, 2);  // no controller
    engine.setSlotController (200, 3); // not a control change number
    for (int slot = 1; slot < 4; ++slot)
        engine.setSlotActive (1.0f, slot);
    engine.setSlotActive (0.5f, 1); // not above 0.5: inactive

    EXPECT_EQ (tick (xFor (7)), (std::vector<MidiEventBytes> { { 0, { 0xB0, 0x01, 0x07 } } }));
    EXPECT_FALSE (engine.isSlotActive (1));
    // An unsent value stays pending, so these slots send as soon as they get valid controllers
    // further down.
    EXPECT_TRUE (engine.getSlot (2)->hasChanged()); // nothing sent, nothing marked
    EXPECT_TRUE (engine.getSlot (3)->hasChanged());

    // An LSB controller that is no control change number: the MSB goes out once.
    engine.setSlotLsbController (200, 0);
    EXPECT_EQ (tick (0.5f), (std::vector<MidiEventBytes> { { 0, { 0xB0, 0x01, 0x3F } } }));
    EXPECT_TRUE (tick (0.5f).empty());
    engine.setSlotController (1, 0);
    // The LSB pairing had widened the range to 16383. Left so, xFor (8) would scale to 1096 and be
    // held to 127 instead of giving 8.
    engine.setSlotMaxValue (127, 0);

    // All four slots in order.
    engine.setSlotActive (1.0f, 1);
    engine.setSlotController (3, 2);
    engine.setSlotController (4, 3);
    const auto events = tick (xFor (8));
    ASSERT_EQ (events.size(), 4u);
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_EQ (events[(size_t) slot].bytes, (Bytes { 0xB0, slot + 1, 8 }));
}

TEST_F (MidiOutputEngineTest, WithoutDestinationNothingIsGeneratedOrMarked)
{
    engine.getDeviceNames();
    ASSERT_EQ (tick (xFor (64)).size(), 0u);
    // The value has to stay pending, because the same 64 is expected to go out once the host is
    // selected.
    EXPECT_TRUE (engine.getSlot (0)->hasChanged());

    engine.selectDevice (3);
    EXPECT_EQ (tick (xFor (64)), (std::vector<MidiEventBytes> { { 0, { 0xB0, 0x01, 0x40 } } }));

    engine.selectDevice (4); // past the host: no destination
    EXPECT_EQ (engine.getSelectedDeviceIndex(), -1);
    EXPECT_FALSE (engine.isSendingToHost());
    EXPECT_TRUE (tick (xFor (70)).empty());
}

TEST_F (MidiOutputEngineTest, DeviceListIsFetchedOnce)
{
    EXPECT_EQ (engine.getDeviceNames(), (juce::StringArray { "Synth A", "broken B", "Synth C" }));
    // A list that is already there is not fetched again, so these three calls together make one
    // fetch.
    engine.refreshDeviceList();
    engine.getDeviceNames();
    EXPECT_EQ (journal->listFetches, 1);

    // Before the list is fetched there are no devices: index 0 is the host.
    MidiOutputEngine unfetched { 44100.0, std::make_unique<RecordingMidiOutputDeviceFactory> (juce::StringArray { "X" },
                                                                                              journal) };
    unfetched.selectDevice (0);
    EXPECT_TRUE (unfetched.isSendingToHost());
}

TEST_F (MidiOutputEngineTest, SelectingAndClosingDevices)
{
    engine.getDeviceNames();

    engine.selectDevice (0);
    EXPECT_EQ (journal->calls, (std::vector<juce::String> { "open Synth A", "start Synth A" }));
    EXPECT_EQ (engine.getSelectedDeviceIndex(), 0);
    EXPECT_EQ (engine.getDeviceName(), "Synth A");
    EXPECT_TRUE (engine.hasOpenDevice());

    journal->calls.clear();
    engine.selectDevice (2); // the old device is cleared, stopped and deleted first
    EXPECT_EQ (journal->calls, (std::vector<juce::String> { "clear Synth A", "stop Synth A", "delete Synth A",
                                                            "open Synth C", "start Synth C" }));
    EXPECT_EQ (engine.getDeviceName(), "Synth C");

    journal->calls.clear();
    engine.selectDevice (1); // fails to open: no destination
    // The old device is closed before the new one is opened, so a failed open leaves no device at
    // all rather than the previous one. The failed attempt leaves no entry in the journal.
    EXPECT_EQ (journal->calls, (std::vector<juce::String> { "clear Synth C", "stop Synth C", "delete Synth C" }));
    EXPECT_EQ (engine.getSelectedDeviceIndex(), -1);
    EXPECT_EQ (engine.getDeviceName(), "");
    EXPECT_FALSE (engine.isSendingToHost());

    engine.selectDevice (3);
    EXPECT_TRUE (engine.isSendingToHost());
    EXPECT_EQ (engine.getSelectedDeviceIndex(), 3);
    EXPECT_EQ (engine.getDeviceName(), "MIDI2HOST");

    engine.closeDevice();
    EXPECT_FALSE (engine.isSendingToHost());
    EXPECT_EQ (engine.getSelectedDeviceIndex(), -1);
    EXPECT_EQ (journal->listFetches, 1); // a failed open does not fetch again
}

TEST_F (MidiOutputEngineTest, AudioCvModeClosesTheDevice)
{
    engine.getDeviceNames();
    engine.selectDevice (0);
    engine.setOutputMode (MidiOutputEngine::audioCv);
    EXPECT_TRUE (engine.isAudioCvMode());
    EXPECT_FALSE (engine.hasOpenDevice());
    EXPECT_EQ (journal->calls.back(), "delete Synth A");
    EXPECT_EQ (engine.getDeviceName(), "");

    // Going back to a MIDI mode does not reopen the device; it has to be selected again.
    engine.setOutputMode (MidiOutputEngine::midiCc);
    EXPECT_FALSE (engine.hasOpenDevice());
    EXPECT_EQ (engine.getSelectedDeviceIndex(), -1);

    // The host counts as a destination too and is dropped in the same way as a device.
    engine.selectDevice (3);
    engine.setOutputMode (MidiOutputEngine::audioCv);
    EXPECT_FALSE (engine.isSendingToHost());
}

TEST_F (MidiOutputEngineTest, DeviceMessagesAreSentWithTheBlockStart)
{
    engine.getDeviceNames();
    engine.selectDevice (0);
    engine.setMessageRate (441); // a tick every 100 samples

    // Ticks fall at 0, 100 and 200. Value 1 goes out at 0 and is unchanged at 100; value 2, set
    // from sample 150 on, waits until 200.
    run (150, xFor (1));
    run (100, xFor (2), 150);
    EXPECT_TRUE (host.isEmpty());

    engine.sendPendingMessages (5000.0);
    ASSERT_EQ (journal->blocks.size(), 1u);
    const auto& block = journal->blocks[0];
    EXPECT_EQ (block.device, "Synth A");
    EXPECT_EQ (block.millisecondCounter, 5000.0);
    EXPECT_EQ (block.sampleRate, 44100.0);
    const std::vector<MidiEventBytes> expected = { { 0, { 0xB0, 0x01, 0x01 } }, { 200, { 0xB0, 0x01, 0x02 } } };
    EXPECT_EQ (eventsOf (block.messages), expected);

    engine.sendPendingMessages (6000.0); // the buffer was emptied
    // A block is handed to an open device even when it has no messages.
    ASSERT_EQ (journal->blocks.size(), 2u);
    EXPECT_TRUE (journal->blocks[1].messages.isEmpty());

    // Messages left when the device closes do not reach the next one.
    run (60, xFor (3), 250); // a tick at 300
    engine.selectDevice (2);
    engine.sendPendingMessages (7000.0);
    EXPECT_TRUE (journal->blocks.back().messages.isEmpty());

    engine.closeDevice();
    engine.sendPendingMessages (8000.0); // no device: nothing sent
    EXPECT_EQ (journal->blocks.size(), 3u);
}

TEST_F (MidiOutputEngineTest, DestructionClosesTheDevice)
{
    {
        MidiOutputEngine owned { 44100.0, std::make_unique<RecordingMidiOutputDeviceFactory> (
                                              juce::StringArray { "Synth A" }, journal) };
        owned.getDeviceNames();
        // The inner scope destroys the engine before the journal is checked. The fixture's own
        // engine opens no device here, so all the entries belong to this one.
        owned.selectDevice (0);
    }
    EXPECT_EQ (journal->calls, (std::vector<juce::String> { "open Synth A", "start Synth A", "clear Synth A",
                                                            "stop Synth A", "delete Synth A" }));
}

TEST_F (MidiOutputEngineTest, MessageRateAndSampleRate)
{
    struct Case
    {
        double sampleRate;
        int rate, storedRate, samplesPerMessage;
    };

    // The rate is held to at least 1 but has no upper limit here. The period is the truncated
    // quotient, also held to at least 1: 44100 / 500 gives 88, and 44100 / 100000 would give 0 but
    // becomes 1.
    const Case cases[] = {
        { 44100.0, 32, 32, 1378 }, { 48000.0, 32, 32, 1500 },      { 44100.0, 500, 500, 88 },
        { 44100.0, 0, 1, 44100 }, // no division by zero
        { 44100.0, -5, 1, 44100 }, { 44100.0, 100000, 100000, 1 }, { 0.0, 32, 32, 1 },
    };

    for (const auto& c : cases)
    {
        engine.setSampleRate (c.sampleRate);
        engine.setMessageRate (c.rate);
        EXPECT_EQ (engine.getMessageRate(), c.storedRate) << c.rate;
        EXPECT_EQ (engine.getSamplesPerMessage(), c.samplesPerMessage) << c.sampleRate << " / " << c.rate;
    }
}

TEST_F (MidiOutputEngineTest, LoweringTheRateBelowTheCountStillTicks)
{
    sendToHost();
    engine.setMessageRate (1);
    run (2000, xFor (1));        // tick at 0, count now 2000
    engine.setMessageRate (441); // period 100, below the count
    // With the count at 2000 and the period at 100, this sample only wraps the count and sends
    // nothing, so value 2 is never seen. The next sample is the tick and sends 3. A wrap on
    // equality alone would miss the shorter period.
    run (1, xFor (2), 2000);
    run (100, xFor (3), 2001);

    const std::vector<MidiEventBytes> expected = {
        { 0, { 0xB0, 0x01, 0x01 } }, { 2001, { 0xB0, 0x01, 0x03 } }, // counter passed the period: wraps at once
    };
    EXPECT_EQ (eventsOf (host), expected);
}

TEST_F (MidiOutputEngineTest, OutputModesSetSlotTypes)
{
    engine.setSlotType (MidiOutputSlot::nrpn, 2);
    engine.setOutputMode (MidiOutputEngine::midiSysEx);
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_EQ (engine.getSlotType (slot), MidiOutputSlot::systemExclusive);

    engine.setSlotType (MidiOutputSlot::rpn, 1);
    engine.setOutputMode (MidiOutputEngine::audioCv); // types stay
    EXPECT_EQ (engine.getSlotType (1), MidiOutputSlot::rpn);
    engine.setSlotType (MidiOutputEngine::typeFromOutputMode, 0); // mode 2: no change
    EXPECT_EQ (engine.getSlotType (1), MidiOutputSlot::rpn);

    engine.setOutputMode (7); // not a mode: ignored
    EXPECT_EQ (engine.getOutputMode(), MidiOutputEngine::audioCv);

    engine.setOutputMode (MidiOutputEngine::midiCc);
    engine.setSlotType (MidiOutputSlot::nrpn, 3);
    // typeFromOutputMode resets all four slots to the type of the current mode, whatever index is
    // given: slot 3 loses its NRPN type although the index is 0.
    engine.setSlotType (MidiOutputEngine::typeFromOutputMode, 0);
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_EQ (engine.getSlotType (slot), MidiOutputSlot::controlChange);
}

TEST_F (MidiOutputEngineTest, SlotForwardersAndIndicesOutsideTheSlots)
{
    engine.setSlotName ("CUTOFF", 1);
    engine.setSlotMinValue (4, 1);
    engine.setSlotMaxValue (200, 1);
    // The order matters: the maximum of 200 has already set the 14-bit flag, and pairing an LSB
    // controller then resets the range to 0..16383 without clearing that flag.
    engine.setSlotLsbController (40, 1);
    engine.setSlotSysExTemplate ("f0 01 xx f7", 1);
    EXPECT_EQ (engine.getSlotName (1), "CUTOFF");
    EXPECT_EQ (engine.getSlotMinValue (1), 0);
    EXPECT_EQ (engine.getSlotMaxValue (1), 16383);
    EXPECT_TRUE (engine.getSlot (1)->is14Bit());
    EXPECT_EQ (engine.getSlotLsbController (1), 40);
    EXPECT_EQ (engine.getSlotSysExText (1), "f0 01 xx f7");

    // Setters ignore an index outside 0..3, and getters answer with the defaults of an unused
    // slot. getSlot returns null there, so its result needs a check before use when the index may
    // be out of range.
    for (int bad : { -1, 4, 1000 })
    {
        engine.setSlotName ("X", bad);
        engine.setSlotController (5, bad);
        engine.setSlotActive (1.0f, bad);
        engine.setSlotValue (1.0f, bad);
        engine.setSlotType (3, bad);
        EXPECT_EQ (engine.getSlot (bad), nullptr);
        EXPECT_FALSE (engine.isSlotActive (bad));
        EXPECT_EQ (engine.getSlotName (bad), "");
        EXPECT_EQ (engine.getSlotController (bad), -1);
        EXPECT_EQ (engine.getSlotMaxValue (bad), 127);
        EXPECT_EQ (engine.getSlotType (bad), MidiOutputSlot::controlChange);
        EXPECT_EQ (engine.getSlotSysExText (bad), "");
    }
}

TEST (MidiOutputEngineOnTheSystem, WorksWithoutMidiDevices)
{
    // This machine kind has no MIDI device: the system's list may be empty, and
    // selecting the index past it must send to the host.
    MidiOutputEngine engine { 44100.0 };
    const int numDevices = engine.getDeviceNames().size();
    engine.selectDevice (numDevices);
    EXPECT_TRUE (engine.isSendingToHost());
    EXPECT_EQ (engine.getSelectedDeviceIndex(), numDevices);
}
