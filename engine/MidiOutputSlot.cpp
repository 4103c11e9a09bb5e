#include "MidiOutputSlot.h"

namespace CoreAudio
{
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

void MidiOutputSlot::setController (int number) noexcept
{
    controller.store (number, std::memory_order_relaxed);
    lsbController.store (noController, std::memory_order_relaxed);
    lsbValue.store (0, std::memory_order_relaxed);
    sentLsbValue.store (0, std::memory_order_relaxed);
}

void MidiOutputSlot::setLsbController (int number) noexcept
{
    const int pairedWith = number < 0 ? noController : number;

    if (! hasLsbController() && pairedWith != noController)
    {
        minValue.store (0, std::memory_order_relaxed);
        maxValue.store (max14BitValue, std::memory_order_relaxed);
    }

    lsbValue.store (0, std::memory_order_relaxed);
    sentLsbValue.store (0, std::memory_order_relaxed);
    lsbController.store (pairedWith, std::memory_order_relaxed);
}

void MidiOutputSlot::setMaxValue (int newMax) noexcept
{
    maxValue.store (newMax, std::memory_order_relaxed);
    fourteenBit.store (newMax > max7BitValue, std::memory_order_relaxed);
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

int MidiOutputSlot::scale (float x, int limit) const noexcept
{
    const auto low = (juce::int64) getMinValue();
    const auto span = (float) ((juce::int64) getMaxValue() - low);

    // In double, so that no stored range, however wide, can overflow the int.
    const double scaled = (double) (juce::int64) (span * x) + (double) low;
    return (int) juce::jlimit (0.0, (double) limit, scaled);
}

void MidiOutputSlot::setNormalisedValue (float x) noexcept
{
    const float limited = x > 0.0f ? juce::jmin (x, 1.0f) : 0.0f;
    const int slotType = getType();

    if (slotType == rpn || slotType == nrpn)
    {
        paramValue.store (scale (limited, getParamValueLimit()), std::memory_order_relaxed);
        return;
    }

    if (slotType == controlChange && hasLsbController())
    {
        const int both = scale (limited, max14BitValue);
        value.store (both / 128, std::memory_order_relaxed);
        lsbValue.store (both % 128, std::memory_order_relaxed);
        return;
    }

    value.store (scale (limited, max7BitValue), std::memory_order_relaxed);
    lsbValue.store (0, std::memory_order_relaxed);
    sentLsbValue.store (0, std::memory_order_relaxed);
}

bool MidiOutputSlot::hasChangedFor (int slotType) const noexcept
{
    switch (slotType)
    {
    case controlChange:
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
