/*
 * Turns the values of a fixed set of slots into MIDI messages, paced by a sample counter, and
 * delivers them to an opened device or into the host's buffer. generateMessages() moves the
 * counter on by one sample and, when it stands at 0, lets generateTick() write messages for the
 * active slots whose values have changed. For a device they gather in deviceBuffer until
 * sendPendingMessages() hands them over; for the host they go straight into the buffer passed in.
 * selectDevice() chooses the destination, and closeDevice() undoes that choice.
 */
#include "MidiOutputEngine.h"

#include "JuceMidiOutputDevice.h"
#include "ParameterChangeMessages.h"

namespace CoreAudio
{
namespace
{
// Room for a few hundred messages, so that ticks do not grow the buffer.
constexpr size_t deviceBufferBytes = 4096;

// Accepts 0..127 and refuses negative numbers too, so a stored controller number can be passed in
// unfiltered.
bool isValidControlChangeNumber (int number) noexcept
{
    return juce::isPositiveAndNotGreaterThan (number, 127);
}

bool isValidParameterNumber (int number) noexcept
{
    return juce::isPositiveAndNotGreaterThan (number, MidiOutputSlot::max14BitValue);
}

/** Answers for a slot through a reader, or with the default slot's answer for an index outside 0..3. */
template <typename Entries, typename Result, typename Reader>
Result readSlot (const Entries& entries, int slot, Result fallback, Reader&& reader)
{
    // The check comes before the cast to size_t, which would turn an index of -1 into a huge one.
    if (! juce::isPositiveAndBelow (slot, (int) entries.size()))
        return fallback;

    return reader (entries[(size_t) slot].slot);
}
} // namespace

// A null factory selects the system's devices. The period between ticks is derived here once, so
// that the counter has a limit to run against before any setter is called.
MidiOutputEngine::MidiOutputEngine (double initialSampleRate, std::unique_ptr<MidiOutputDeviceFactory> devicesToUse)
    : sampleRate (initialSampleRate),
      deviceFactory (devicesToUse != nullptr ? std::move (devicesToUse)
                                             : std::make_unique<JuceMidiOutputDeviceFactory>())
{
    deviceBuffer.ensureSize (deviceBufferBytes);
    updateSamplesPerMessage();
}

MidiOutputEngine::~MidiOutputEngine()
{
    closeDevice();
}

//==============================================================================
void MidiOutputEngine::setOutputMode (int mode)
{
    // A mode outside 0..audioCv is ignored as a whole: the device, the mode and the slot types all
    // stay as they were.
    if (! juce::isPositiveAndNotGreaterThan (mode, (int) audioCv))
        return;

    // Only audioCv gives up the destination; a change between the other modes keeps the device
    // open.
    if (mode == audioCv)
        closeDevice();

    outputMode.store (mode, std::memory_order_relaxed);

    // These two modes overwrite the type of every slot, including one set singly through
    // setSlotType(). Any other mode leaves the types alone.
    if (mode == midiCc)
        setAllSlotTypes (MidiOutputSlot::controlChange);
    else if (mode == midiSysEx)
        setAllSlotTypes (MidiOutputSlot::systemExclusive);
}

void MidiOutputEngine::setAllSlotTypes (int type) noexcept
{
    for (auto& entry : slots)
        entry.slot.setType (type);
}

void MidiOutputEngine::setChannel (int newChannel) noexcept
{
    channel.store (juce::jlimit (1, 16, newChannel), std::memory_order_relaxed);
}

void MidiOutputEngine::setMessageRate (int rate) noexcept
{
    // A rate of 0 (a damaged state, say) would divide by zero.
    messageRate.store (juce::jmax (1, rate), std::memory_order_relaxed);
    updateSamplesPerMessage();
}

// Restarts the count, so the next call of generateMessages() is a tick at the new rate.
void MidiOutputEngine::setSampleRate (double newSampleRate) noexcept
{
    tickCounter.store (0, std::memory_order_relaxed);
    sampleRate.store (newSampleRate, std::memory_order_relaxed);
    updateSamplesPerMessage();
}

void MidiOutputEngine::updateSamplesPerMessage() noexcept
{
    // The rate counts messages per second: 48000 Hz at 100 gives 480 samples between ticks, and
    // 44100 Hz at 1000 gives 44.1, cut to 44. The cap at the largest int keeps the conversion
    // defined for a huge quotient.
    const double period = getSampleRate() / getMessageRate();

    // Below one sample (or not a number) every sample is a tick.
    const int samples = period >= 1.0 ? (int) juce::jmin (period, (double) std::numeric_limits<int>::max()) : 1;
    samplesPerMessage.store (samples, std::memory_order_relaxed);
}

//==============================================================================
void MidiOutputEngine::refreshDeviceList()
{
    // The list is fetched on first demand and then kept, so an index handed out with the names
    // goes on meaning the same device. The flag is stored with release order after the list is
    // filled; a reader that loads true with acquire order therefore sees the complete list.
    std::call_once (deviceListOnce,
                    [this]
                    {
                        devices = deviceFactory->getAvailableDevices();
                        deviceListFetched.store (true, std::memory_order_release);
                    });
}

juce::StringArray MidiOutputEngine::getDeviceNames()
{
    refreshDeviceList();

    juce::StringArray names;

    for (const auto& info : devices)
        names.add (info.name);

    return names;
}

// The index counts through the device list, and the number just past its end stands for the host.
// With 3 devices, 0..2 open a device and 3 sends to the host; any other index leaves nothing
// selected, because the previous choice is closed first in every case.
void MidiOutputEngine::selectDevice (int index)
{
    closeDevice();

    // A list not yet fetched counts as empty, which also keeps this method from reading it while
    // it is being filled.
    const int numDevices = deviceListFetched.load (std::memory_order_acquire) ? devices.size() : 0;

    if (juce::isPositiveAndBelow (index, numDevices))
    {
        device = deviceFactory->openDevice (devices.getReference (index));

        // A device that fails to open leaves deviceIndex at the -1 that closeDevice() stored, so
        // it never shows as selected.
        if (device != nullptr)
        {
            device->startBackgroundThread();
            deviceIndex.store (index, std::memory_order_relaxed);
        }
    }
    else if (index == numDevices)
    {
        sendToHost.store (true, std::memory_order_relaxed);
    }
}

// Works without an open device too, which lets the destructor and selectDevice() call it
// unconditionally.
void MidiOutputEngine::closeDevice()
{
    deviceIndex.store (-1, std::memory_order_relaxed);
    sendToHost.store (false, std::memory_order_relaxed);

    if (device != nullptr)
    {
        // The order matters: scheduled messages are dropped first, so that none is left to
        // deliver, and the sending thread is stopped before the device it works for is destroyed.
        device->clearAllPendingMessages();
        device->stopBackgroundThread();
        device.reset();
    }

    // Messages of the closed device must not reach the next one.
    deviceBuffer.clear();
}

// Uses the numbering of selectDevice(): the host is the size of the list, a device is its
// position, and -1 means no selection.
int MidiOutputEngine::getSelectedDeviceIndex() const
{
    if (isSendingToHost())
        return deviceListFetched.load (std::memory_order_acquire) ? devices.size() : 0;

    return deviceIndex.load (std::memory_order_relaxed);
}

// The host is tested before the mode, so its name is returned whenever it is the destination. A
// device's name is withheld in audio CV mode.
juce::String MidiOutputEngine::getDeviceName() const
{
    if (isSendingToHost())
        return "MIDI2HOST";

    if (isAudioCvMode())
        return {};

    const int index = deviceIndex.load (std::memory_order_relaxed);

    if (index >= 0 && deviceListFetched.load (std::memory_order_acquire) && index < devices.size())
        return devices.getReference (index).name;

    return {};
}

//==============================================================================
MidiOutputSlot* MidiOutputEngine::getSlot (int slot) noexcept
{
    // Null stands for an index outside the slots, and the setters below rely on it to ignore such
    // an index. The pointer refers to the engine's own slot and must not outlive the engine.
    return juce::isPositiveAndBelow (slot, numSlots) ? &slots[(size_t) slot].slot : nullptr;
}

void MidiOutputEngine::setSlotActive (float value, int slot) noexcept
{
    // The float acts as a switch: exactly 0.5 is still off, and so is a NaN, since its comparison
    // is false.
    if (juce::isPositiveAndBelow (slot, numSlots))
        slots[(size_t) slot].active.store (value > 0.5f, std::memory_order_relaxed);
}

bool MidiOutputEngine::isSlotActive (int slot) const noexcept
{
    return juce::isPositiveAndBelow (slot, numSlots) && slots[(size_t) slot].active.load (std::memory_order_relaxed);
}

void MidiOutputEngine::setSlotName (const juce::String& name, int slot)
{
    if (auto* s = getSlot (slot))
        s->setName (name);
}

juce::String MidiOutputEngine::getSlotName (int slot) const
{
    return readSlot (slots, slot, juce::String(), [] (const MidiOutputSlot& s) { return s.getName(); });
}

void MidiOutputEngine::setSlotController (int number, int slot) noexcept
{
    if (auto* s = getSlot (slot))
        s->setController (number);
}

void MidiOutputEngine::setSlotLsbController (int number, int slot) noexcept
{
    if (auto* s = getSlot (slot))
        s->setLsbController (number);
}

int MidiOutputEngine::getSlotController (int slot) const noexcept
{
    // The cast settles the template's Result as int, the type the reader returns.
    return readSlot (slots, slot, (int) MidiOutputSlot::noController,
                     [] (const MidiOutputSlot& s) { return s.getController(); });
}

int MidiOutputEngine::getSlotLsbController (int slot) const noexcept
{
    return readSlot (slots, slot, (int) MidiOutputSlot::noController,
                     [] (const MidiOutputSlot& s) { return s.getLsbController(); });
}

void MidiOutputEngine::setSlotMinValue (int value, int slot) noexcept
{
    if (auto* s = getSlot (slot))
        s->setMinValue (value);
}

int MidiOutputEngine::getSlotMinValue (int slot) const noexcept
{
    return readSlot (slots, slot, 0, [] (const MidiOutputSlot& s) { return s.getMinValue(); });
}

void MidiOutputEngine::setSlotMaxValue (int value, int slot) noexcept
{
    if (auto* s = getSlot (slot))
        s->setMaxValue (value);
}

int MidiOutputEngine::getSlotMaxValue (int slot) const noexcept
{
    return readSlot (slots, slot, (int) MidiOutputSlot::max7BitValue,
                     [] (const MidiOutputSlot& s) { return s.getMaxValue(); });
}

void MidiOutputEngine::setSlotType (int type, int slot) noexcept
{
    // This special type ignores the slot index and brings every slot into line with the current
    // output mode. In a mode that is neither midiCc nor midiSysEx it changes nothing.
    if (type == typeFromOutputMode)
    {
        const int mode = getOutputMode();

        if (mode == midiCc)
            setAllSlotTypes (MidiOutputSlot::controlChange);
        else if (mode == midiSysEx)
            setAllSlotTypes (MidiOutputSlot::systemExclusive);

        return;
    }

    if (auto* s = getSlot (slot))
        s->setType (type);
}

int MidiOutputEngine::getSlotType (int slot) const noexcept
{
    return readSlot (slots, slot, (int) MidiOutputSlot::controlChange,
                     [] (const MidiOutputSlot& s) { return s.getType(); });
}

void MidiOutputEngine::setSlotSysExTemplate (const juce::String& text, int slot)
{
    if (auto* s = getSlot (slot))
        s->setSysExTemplate (text);
}

juce::String MidiOutputEngine::getSlotSysExText (int slot) const
{
    return readSlot (slots, slot, juce::String(), [] (const MidiOutputSlot& s) { return s.getSysExText(); });
}

void MidiOutputEngine::setSlotValue (float x, int slot) noexcept
{
    if (auto* s = getSlot (slot))
        s->setNormalisedValue (x);
}

//==============================================================================
void MidiOutputEngine::generateMessages (int samplePosition, juce::MidiBuffer& hostBuffer) noexcept
{
    // Call it once per sample. The counter is tested before it moves on, so with a period of 480 a
    // tick falls on samples 0, 480, 960 and so on. It runs on without a destination as well, so
    // choosing one does not restart the rhythm.
    const int counter = tickCounter.load (std::memory_order_relaxed);

    if (counter == 0)
    {
        // An open device takes precedence over the host; a tick never goes to both.
        if (device != nullptr)
            generateTick (samplePosition, deviceBuffer);
        else if (isSendingToHost())
            generateTick (samplePosition, hostBuffer);
    }

    // "Reaches or passes": a lowered period must not leave the counter above it for good.
    const int next = counter + 1;
    tickCounter.store (next >= getSamplesPerMessage() ? 0 : next, std::memory_order_relaxed);
}

// Lets a caller pass over samples on which nothing can be sent. 0 means that the current sample is
// itself a tick; with a period of 480 and a counter of 100 the answer is 380.
int MidiOutputEngine::getSamplesBeforeTick() const noexcept
{
    const int counter = tickCounter.load (std::memory_order_relaxed);
    if (counter == 0)
        return 0;

    // As generateMessages() counts: a counter at or past the period turns to
    // 0 (a tick) on the very next sample.
    return juce::jmax (1, getSamplesPerMessage() - counter);
}

// Stands in for that many calls of generateMessages() between ticks. Pass no more than
// getSamplesBeforeTick() returned: 380 more on a counter of 100 reaches 480 and wraps to 0, so the
// next sample ticks. A larger step also ends at 0 and would delay the tick, and a step taken from
// 0 would lose it.
void MidiOutputEngine::skipSamplesBeforeTick (int samples) noexcept
{
    const int counter = tickCounter.load (std::memory_order_relaxed) + samples;
    tickCounter.store (counter >= getSamplesPerMessage() ? 0 : counter, std::memory_order_relaxed);
}

void MidiOutputEngine::generateTick (int samplePosition, juce::MidiBuffer& target) noexcept
{
    // Slots are served in index order at one sample position. MidiBuffer keeps events of equal
    // position in the order they were added, so that order reaches the receiver.
    for (auto& entry : slots)
    {
        if (! entry.active.load (std::memory_order_relaxed))
            continue;

        // Sent by the settings that the value was scaled with, never by ones
        // that changed since.
        auto& slot = entry.slot;
        const auto& settings = slot.getSettingsInUse();

        if (! slot.hasChangedFor (settings.type))
            continue;

        switch (settings.type)
        {
        case MidiOutputSlot::controlChange:
            addControlChange (slot, settings, samplePosition, target);
            break;
        case MidiOutputSlot::rpn:
        case MidiOutputSlot::nrpn:
            addParameterChange (slot, settings, samplePosition, target);
            break;
        case MidiOutputSlot::systemExclusive:
            addSystemExclusive (slot, samplePosition, target);
            break;
        default:
            break;
        }
    }
}

void MidiOutputEngine::addControlChange (MidiOutputSlot& slot, const MidiOutputSlot::Settings& settings,
                                         int samplePosition, juce::MidiBuffer& target) noexcept
{
    const int number = settings.controller;

    // Leaving before the mark means that a value which could not be sent is not recorded as sent.
    if (! isValidControlChangeNumber (number))
        return;

    const int midiChannel = getChannel();
    // The mark comes before the message is built because the data byte is read back with
    // getSentValue(), and the byte should be the one just recorded.
    slot.markMsbSent();
    target.addEvent (juce::MidiMessage::controllerEvent (midiChannel, number, slot.getSentValue()), samplePosition);

    const int lsbNumber = settings.lsbController;

    // A negative LSB number means that the slot sends a single 7-bit controller, so the MSB
    // message was all there is.
    if (lsbNumber < 0)
        return;

    // Marked even when the number is no control change (a damaged state), so
    // that the unsendable LSB cannot make the MSB go out again at every tick.
    slot.markLsbSent();

    if (isValidControlChangeNumber (lsbNumber))
        target.addEvent (juce::MidiMessage::controllerEvent (midiChannel, lsbNumber, slot.getSentLsbValue()),
                         samplePosition);
}

// Sends a registered or non-registered parameter change. settings.controller serves as the
// parameter number here, so its range is 14-bit instead of 0..127.
void MidiOutputEngine::addParameterChange (MidiOutputSlot& slot, const MidiOutputSlot::Settings& settings,
                                           int samplePosition, juce::MidiBuffer& target)
{
    const int number = settings.controller;

    if (! isValidParameterNumber (number))
        return;

    slot.markParamValueSent();

    // The value was scaled within this limit already; held again, no data
    // byte can ever reach 0x80.
    const bool fourteenBit = settings.fourteenBit;
    const int data = juce::jlimit (0, fourteenBit ? MidiOutputSlot::max14BitValue : MidiOutputSlot::max7BitValue,
                                   slot.getSentParamValue());

    const bool isNrpn = settings.type == MidiOutputSlot::nrpn;
    const ParameterChangeMessages messages (getChannel(), number, data, isNrpn, fourteenBit);

    // The parts share one sample position and depend on their sequence, since a receiver must know
    // the parameter before the data arrives; adding them in index order preserves it.
    for (int i = 0; i < messages.numMessages; ++i)
        target.addEvent (messages.message (i), ParameterChangeMessages::bytesPerMessage, samplePosition);
}

void MidiOutputEngine::addSystemExclusive (MidiOutputSlot& slot, int samplePosition, juce::MidiBuffer& target) noexcept
{
    const auto sysExTemplate = slot.readSysExTemplate();
    SysExTemplate::Body body;

    // When no body can be built, nothing is sent and the value stays unmarked.
    if (! sysExTemplate->buildBody (body, checksum, getChannel(), slot.getValue()))
        return;

    // Framed here rather than through MidiMessage::createSysExMessage, which
    // allocates: the buffer takes the raw bytes.
    std::array<juce::uint8, SysExTemplate::maxBodySize + 2> message;
    // The body sits between the start byte 0xf0 and the end byte 0xf7: a body of 3 bytes fills
    // indices 1..3, the end byte goes to index 4, and 5 bytes are added. The array's two extra
    // places are for these frame bytes.
    message[0] = 0xf0;
    std::copy_n (body.bytes.begin(), body.size, message.begin() + 1);
    message[(size_t) body.size + 1] = 0xf7;

    // Only this thread writes the value, so marking it now marks what was sent.
    if (body.carriesValue)
        slot.markMsbSent();

    target.addEvent (message.data(), body.size + 2, samplePosition);
}

// Hands over what the ticks have gathered since the last call. Sample positions become times
// relative to millisecondCounter: at 48000 Hz, position 480 is due 10 ms after it.
void MidiOutputEngine::sendPendingMessages (double millisecondCounter)
{
    if (device == nullptr || deviceIndex.load (std::memory_order_relaxed) == -1)
        return;

    device->sendBlockOfMessages (deviceBuffer, millisecondCounter, getSampleRate());
    // Without this the next call would schedule the same messages a second time.
    deviceBuffer.clear();
}
} // namespace CoreAudio
