#pragma once

#include "AudioSafeSwap.h"
#include "SysExTemplate.h"

#include <atomic>
#include <mutex>

namespace CoreAudio
{
/** Where one lane's value goes in MIDI, and what was last sent of it.

    Threads: the audio thread calls setNormalisedValue, hasChanged, the mark
    operations, the value getters, getSettingsInUse and readSysExTemplate.
    Every setting (type, controllers, range, template, name) may change on the
    message thread (a state load included) at any time while the audio thread
    runs. The getters show a setting at once. The audio thread takes the
    settings it scales and sends with as one whole, at its next sample, and
    never a mix of a change that is still being made: the writers count a
    sequence up to an odd number before they store and to the next even one
    after, and the audio thread keeps the settings it has while the count is
    odd or moves under its reading. A writer may hold several settings as one
    change (beginSettingsChange); the writers take a short lock among
    themselves, the audio thread none.

    The template is replaced whole (AudioSafeSwap), so the audio thread never
    sees a torn or freed one. getName, getSysExText and getSysExTokens take a
    short lock and copy strings: they are for the message thread, not the audio
    thread.

    Every data byte that leaves a slot is 7-bit: values are held to 0..127, or
    to 0..16383 where two data bytes carry them. */
class MidiOutputSlot
{
public:
    enum Type : int
    {
        controlChange = 1, // 7-bit, or 14-bit with an LSB controller
        systemExclusive = 2,
        rpn = 3,
        nrpn = 4
    };

    static constexpr int noController = -1;
    static constexpr int max7BitValue = 127;
    static constexpr int max14BitValue = 16383;

    /** What the slot scales its value with and sends it by. */
    struct Settings
    {
        int type = controlChange;
        int controller = noController;
        int lsbController = noController;
        int minValue = 0;
        int maxValue = max7BitValue;
        bool fourteenBit = false;
        // Counts the controller settings: each one starts the controllers of
        // the slot again with no LSB sent, so that they get the whole value.
        unsigned int controllerSettings = 0;

        bool hasLsbController() const noexcept { return lsbController >= 0; }
    };

    MidiOutputSlot();
    ~MidiOutputSlot();

    //==============================================================================
    // Settings: message thread (a state load included).

    juce::String getName() const;
    void setName (const juce::String& newName);

    int getType() const noexcept { return type.load (std::memory_order_relaxed); }
    void setType (int newType) noexcept;

    int getController() const noexcept { return controller.load (std::memory_order_relaxed); }

    /** Sets the controller (or RPN/NRPN parameter) number and makes a control
        change 7-bit again; the range stays. The LSB values are cleared when
        the audio thread takes the change (the values are its own). */
    void setController (int number) noexcept;

    int getLsbController() const noexcept { return lsbController.load (std::memory_order_relaxed); }
    bool hasLsbController() const noexcept { return getLsbController() >= 0; }

    /** Pairs the controller with an LSB controller for a 14-bit control change;
        a negative number removes the pairing. Gaining a pairing widens the range
        to 0..16383 (the 14-bit flag is left as it is). Clears the LSB values
        as setController does. */
    void setLsbController (int number) noexcept;

    int getMinValue() const noexcept { return minValue.load (std::memory_order_relaxed); }
    void setMinValue (int newMin) noexcept;
    int getMaxValue() const noexcept { return maxValue.load (std::memory_order_relaxed); }

    /** Sets the value sent for 1; above 127 RPN and NRPN carry a 14-bit value. */
    void setMaxValue (int newMax) noexcept;
    bool is14Bit() const noexcept { return fourteenBit.load (std::memory_order_relaxed); }

    /** Keeps the audio thread on the settings it has until the matching
        endSettingsChange, and then gives it every setting changed in between
        at once: for an edit that takes several setters. Calls nest; each
        begin needs its end. Not for the audio thread. */
    void beginSettingsChange() noexcept;
    void endSettingsChange() noexcept;

    /** Replaces the template; a text whose last token is not "f7", or with a
        hexadecimal byte of 0x80 or above, leaves the slot without tokens. */
    void setSysExTemplate (const juce::String& text);
    juce::String getSysExText() const;
    juce::StringArray getSysExTokens() const;

    //==============================================================================
    // Audio thread.

    /** The lane value for this sample: limited to 0..1 (NaN counts as 0), scaled
        into the range and split as the type requires, with the settings as
        they stand whole at this sample (getSettingsInUse). */
    void setNormalisedValue (float x) noexcept;

    /** The settings that the last value was scaled with, so the ones to send
        it by. */
    const Settings& getSettingsInUse() const noexcept { return inUse; }

    /** True when a value that the slot's type sends differs from the one last
        sent; values of other types are left over from earlier settings and must
        not trigger messages. */
    bool hasChanged() const noexcept { return hasChangedFor (getType()); }
    bool hasChangedFor (int slotType) const noexcept;

    void markMsbSent() noexcept { sentValue.store (getValue(), std::memory_order_relaxed); }
    void markLsbSent() noexcept { sentLsbValue.store (getLsbValue(), std::memory_order_relaxed); }
    void markParamValueSent() noexcept { sentParamValue.store (getParamValue(), std::memory_order_relaxed); }

    int getValue() const noexcept { return value.load (std::memory_order_relaxed); }
    int getLsbValue() const noexcept { return lsbValue.load (std::memory_order_relaxed); }
    int getParamValue() const noexcept { return paramValue.load (std::memory_order_relaxed); }
    int getSentValue() const noexcept { return sentValue.load (std::memory_order_relaxed); }
    int getSentLsbValue() const noexcept { return sentLsbValue.load (std::memory_order_relaxed); }
    int getSentParamValue() const noexcept { return sentParamValue.load (std::memory_order_relaxed); }

    /** The current template, kept alive while the reader exists. */
    AudioSafeSwap<SysExTemplate>::AudioReader readSysExTemplate() const noexcept
    {
        return AudioSafeSwap<SysExTemplate>::AudioReader (sysExTemplate);
    }

private:
    class SettingsWrite;

    /** min + (max - min) * x, truncated, held to 0..limit. */
    static int scale (float x, const Settings& settings, int limit) noexcept;

    /** Under settingsWriteLock: the sequence turns odd at the first open
        change and even again when the last one closes. */
    void openChange() noexcept;
    void closeChange() noexcept;

    /** Audio thread: inUse becomes the settings now stored, unless a change
        is being made. */
    void takeCurrentSettings() noexcept;

    std::atomic<int> value { 0 };
    std::atomic<int> lsbValue { 0 };
    std::atomic<int> paramValue { 0 };
    std::atomic<int> sentValue { 0 };
    std::atomic<int> sentLsbValue { 0 };
    std::atomic<int> sentParamValue { 0 };
    std::atomic<int> controller { noController };
    std::atomic<int> lsbController { noController };
    std::atomic<int> minValue { 0 };
    std::atomic<int> maxValue { max7BitValue };
    std::atomic<bool> fourteenBit { false };
    AudioSafeSwap<SysExTemplate> sysExTemplate;
    juce::String name;
    mutable std::mutex nameLock;
    std::atomic<int> type { controlChange };
    std::atomic<unsigned int> controllerSettings { 0 };

    std::mutex settingsWriteLock;
    int openChanges = 0; // under settingsWriteLock
    std::atomic<unsigned int> settingsSequence { 0 };
    // The audio thread's own: the settings it scales and sends with.
    Settings inUse;
    unsigned int inUseSequence = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiOutputSlot)
};
} // namespace CoreAudio
