/*
 * Turns a lane value from 0 to 1 into the integers a slot sends, and lets other threads change the
 * settings behind it while the audio thread runs without a lock. Setters store into atomics under
 * settingsWriteLock, between two steps of a sequence count that is odd while a change is open. For
 * each sample setNormalisedValue first copies a settled set into inUse, then scales by that copy
 * alone into the fields its type sends from. hasChangedFor compares those fields with the sent
 * ones, so it has to be asked about the type the value was scaled with.
 */
#include "MidiOutputSlot.h"

namespace CoreAudio
{
/** One setter's stores: among the writers alone, and seen by the audio thread
    only whole. Each store is a release, so that an audio thread which reads it
    also sees the sequence that the change turned odd. */
class MidiOutputSlot::SettingsWrite
{
public:
    // The lock is a member, so it is held before the body calls openChange and released only after
    // the destructor has called closeChange.
    explicit SettingsWrite (MidiOutputSlot& s) noexcept : slot (s), lock (s.settingsWriteLock) { slot.openChange(); }
    ~SettingsWrite() { slot.closeChange(); }

    template <typename T> void store (std::atomic<T>& field, T newValue) noexcept
    {
        field.store (newValue, std::memory_order_release);
    }

    void countControllerSetting() noexcept
    {
        // A separate load and store are enough, as writers exclude each other. The count makes
        // even a repeated controller number visible to takeCurrentSettings.
        store (slot.controllerSettings, slot.controllerSettings.load (std::memory_order_relaxed) + 1);
    }

private:
    MidiOutputSlot& slot;
    const std::lock_guard<std::mutex> lock;

    JUCE_DECLARE_NON_COPYABLE (SettingsWrite)
};

MidiOutputSlot::MidiOutputSlot() : sysExTemplate (std::make_unique<const SysExTemplate>()) {}

MidiOutputSlot::~MidiOutputSlot() = default;

juce::String MidiOutputSlot::getName() const
{
    const std::lock_guard<std::mutex> lock (nameLock);
    return name;
}

void MidiOutputSlot::setName (const juce::String& newName)
{
    const std::lock_guard<std::mutex> lock (nameLock);
    name = newName;
}

//==============================================================================
void MidiOutputSlot::openChange() noexcept
{
    // Only the outermost change moves the sequence. With a count of 4, beginSettingsChange makes
    // it 5, setters called inside take openChanges from 1 to 2 and back, and endSettingsChange
    // makes it 6.
    if (openChanges++ == 0)
        settingsSequence.store (settingsSequence.load (std::memory_order_relaxed) + 1, std::memory_order_relaxed);
}

void MidiOutputSlot::closeChange() noexcept
{
    // An end without a begin does nothing. The release pairs with the acquire load in
    // takeCurrentSettings: whoever reads the new even number also sees the settings stored before
    // it.
    if (openChanges > 0 && --openChanges == 0)
        settingsSequence.store (settingsSequence.load (std::memory_order_relaxed) + 1, std::memory_order_release);
}

void MidiOutputSlot::beginSettingsChange() noexcept
{
    // Held for the count only, not until endSettingsChange, because the setters called in between
    // take the same non-recursive mutex.
    const std::lock_guard<std::mutex> lock (settingsWriteLock);
    openChange();
}

void MidiOutputSlot::endSettingsChange() noexcept
{
    const std::lock_guard<std::mutex> lock (settingsWriteLock);
    closeChange();
}

void MidiOutputSlot::takeCurrentSettings() noexcept
{
    const auto sequence = settingsSequence.load (std::memory_order_acquire);

    // While a change is open the slot goes on with inUse and tries again at the next sample, so it
    // never waits for a writer.
    if (sequence == inUseSequence || (sequence & 1u) != 0)
        return;

    // The acquire loads keep the second look at the sequence from moving ahead of these reads.
    Settings current;
    current.type = type.load (std::memory_order_acquire);
    current.controller = controller.load (std::memory_order_acquire);
    current.lsbController = lsbController.load (std::memory_order_acquire);
    current.minValue = minValue.load (std::memory_order_acquire);
    current.maxValue = maxValue.load (std::memory_order_acquire);
    current.fourteenBit = fourteenBit.load (std::memory_order_acquire);
    current.controllerSettings = controllerSettings.load (std::memory_order_acquire);

    // A change that began while they were read may have given some of them.
    if (settingsSequence.load (std::memory_order_relaxed) != sequence)
        return;

    // Controllers set again start with no LSB sent, so that the pair gets
    // the whole value even where its upper part did not change.
    if (current.controllerSettings != inUse.controllerSettings)
    {
        lsbValue.store (0, std::memory_order_relaxed);
        sentLsbValue.store (0, std::memory_order_relaxed);
    }

    inUse = current;
    // Recorded only after a complete copy, so an abandoned attempt is repeated at the next sample.
    inUseSequence = sequence;
}

//==============================================================================
void MidiOutputSlot::setType (int newType) noexcept
{
    SettingsWrite write (*this);
    write.store (type, newType);
}

void MidiOutputSlot::setController (int number) noexcept
{
    SettingsWrite write (*this);
    write.store (controller, number);
    write.store (lsbController, (int) noController);
    write.countControllerSetting();
}

void MidiOutputSlot::setLsbController (int number) noexcept
{
    SettingsWrite write (*this);
    const int pairedWith = number < 0 ? noController : number;

    // Tested before lsbController is stored, since only the step from unpaired to paired resets
    // the range. setController removes the pairing, so a custom range has to be set after the LSB
    // controller.
    if (! hasLsbController() && pairedWith != noController)
    {
        write.store (minValue, 0);
        write.store (maxValue, (int) max14BitValue);
    }

    write.store (lsbController, pairedWith);
    write.countControllerSetting();
}

void MidiOutputSlot::setMinValue (int newMin) noexcept
{
    SettingsWrite write (*this);
    write.store (minValue, newMin);
}

void MidiOutputSlot::setMaxValue (int newMax) noexcept
{
    SettingsWrite write (*this);
    write.store (maxValue, newMax);
    // Part of the same change as the maximum, because setNormalisedValue picks the RPN and NRPN
    // limit by it: 127 leaves it off, 128 turns it on.
    write.store (fourteenBit, newMax > max7BitValue);
}

void MidiOutputSlot::setSysExTemplate (const juce::String& text)
{
    sysExTemplate.replace (std::make_unique<const SysExTemplate> (text));
}

juce::String MidiOutputSlot::getSysExText() const
{
    return sysExTemplate.read ([] (const SysExTemplate& t) { return t.getText(); });
}

juce::StringArray MidiOutputSlot::getSysExTokens() const
{
    return sysExTemplate.read ([] (const SysExTemplate& t) { return t.getTokens(); });
}

// The product is truncated before the minimum is added. A minimum above the maximum inverts the
// lane: 127 down to 0 at 0.25 gives -31 + 127 = 96.
int MidiOutputSlot::scale (float x, const Settings& settings, int limit) noexcept
{
    const auto low = (juce::int64) settings.minValue;
    const auto span = (float) ((juce::int64) settings.maxValue - low);

    // In double, so that no stored range, however wide, can overflow the int.
    const double scaled = (double) (juce::int64) (span * x) + (double) low;
    return (int) juce::jlimit (0.0, (double) limit, scaled);
}

void MidiOutputSlot::setNormalisedValue (float x) noexcept
{
    takeCurrentSettings();

    // The comparison is false for NaN, which therefore becomes 0 before scale casts to an integer.
    const float limited = x > 0.0f ? juce::jmin (x, 1.0f) : 0.0f;
    const auto& settings = inUse;

    if (settings.type == rpn || settings.type == nrpn)
    {
        const int limit = settings.fourteenBit ? max14BitValue : max7BitValue;
        paramValue.store (scale (limited, settings, limit), std::memory_order_relaxed);
        return;
    }

    if (settings.type == controlChange && settings.hasLsbController())
    {
        // Scaled once and then split, so both halves belong to the same value: 10000 becomes 78
        // and 16, as 78 * 128 + 16 = 10000.
        const int both = scale (limited, settings, max14BitValue);
        value.store (both / 128, std::memory_order_relaxed);
        lsbValue.store (both % 128, std::memory_order_relaxed);
        return;
    }

    value.store (scale (limited, settings, max7BitValue), std::memory_order_relaxed);
    // Current and sent LSB are made equal, so a low part left from an earlier pairing can't count
    // as a change.
    lsbValue.store (0, std::memory_order_relaxed);
    sentLsbValue.store (0, std::memory_order_relaxed);
}

bool MidiOutputSlot::hasChangedFor (int slotType) const noexcept
{
    switch (slotType)
    {
    case controlChange:
        // A small step may move the low half alone: 10000 to 10001 changes only 16 to 17.
        return getValue() != getSentValue() || getLsbValue() != getSentLsbValue();
    case systemExclusive:
        return getValue() != getSentValue();
    case rpn:
    case nrpn:
        return getParamValue() != getSentParamValue();
    default:
        return false;
    }
}
} // namespace CoreAudio
