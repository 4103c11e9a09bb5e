#include "GenericParameter.h"

#include <cmath>

GenericParameter::GenericParameter (Kind k, Callback callback, int lane, const juce::String& id)
    : kind (k), onChange (std::move (callback)), laneIndex (lane), name (id)
{
}

std::unique_ptr<GenericParameter> GenericParameter::createPlain (Callback callback, int lane, const juce::String& id,
                                                                 float defaultValue)
{
    std::unique_ptr<GenericParameter> p (new GenericParameter (plainKind, std::move (callback), lane, id));
    p->defaultValue = defaultValue;
    p->value = defaultValue;
    return p;
}

std::unique_ptr<GenericParameter> GenericParameter::createRanged (Callback callback, int lane, const juce::String& id,
                                                                  float start, float end, float defaultValue,
                                                                  bool automatable)
{
    std::unique_ptr<GenericParameter> p (new GenericParameter (rangedKind, std::move (callback), lane, id));
    p->range = juce::NormalisableRange<float> (start, end);
    p->defaultValue = p->range.convertTo0to1 (defaultValue);
    p->value = p->defaultValue;
    p->automatable = automatable;
    return p;
}

std::unique_ptr<GenericParameter> GenericParameter::createInteger (Callback callback, int lane, const juce::String& id,
                                                                   int minValue, int maxValue, int defaultValue,
                                                                   bool automatable)
{
    std::unique_ptr<GenericParameter> p (new GenericParameter (integerKind, std::move (callback), lane, id));
    p->minValue = minValue;
    p->maxValue = maxValue;
    p->defaultValue = p->normalisedFromInt (defaultValue);
    p->value = p->defaultValue;
    p->automatable = automatable;
    return p;
}

std::unique_ptr<GenericParameter> GenericParameter::createSwitch (Callback callback, int lane, const juce::String& id,
                                                                  bool defaultOn, bool automatable)
{
    std::unique_ptr<GenericParameter> p (new GenericParameter (switchKind, std::move (callback), lane, id));
    p->defaultValue = defaultOn ? 1.0f : 0.0f;
    p->value = p->defaultValue;
    p->automatable = automatable;
    return p;
}

float GenericParameter::getValue() const
{
    return value.load (std::memory_order_relaxed);
}

void GenericParameter::setValue (float newValue)
{
    // A host or a damaged state may hand over anything. A NaN or an infinity is
    // dropped (the parameter keeps its value), and anything else is kept inside
    // the normalised range, so that no lane setting, MIDI value or CV level is
    // ever derived from a value that the parameter's own range cannot produce.
    if (! std::isfinite (newValue))
        return;

    value.store (juce::jlimit (0.0f, 1.0f, newValue), std::memory_order_relaxed);
    onChange (*this);
}

float GenericParameter::getDefaultValue() const
{
    return defaultValue;
}

juce::String GenericParameter::getName (int maximumStringLength) const
{
    return maximumStringLength <= 0 ? juce::String() : name.substring (0, maximumStringLength);
}

juce::String GenericParameter::getLabel() const
{
    return {};
}

int GenericParameter::getNumSteps() const
{
    return kind == switchKind ? 2 : juce::AudioProcessor::getDefaultNumParameterSteps();
}

juce::String GenericParameter::getText (float, int) const
{
    // Hosts ask for the text of arbitrary values; this plug-in has always shown
    // the text of the value the parameter holds.
    switch (kind)
    {
    case switchKind:
        return getValue() > 0.5f ? "ON" : "OFF";
    case integerKind:
        return juce::String (getIntValue());
    case rangedKind:
        return juce::String ((double) getRangedValue());
    case plainKind:
    default:
        return juce::String ((double) getValue());
    }
}

float GenericParameter::getValueForText (const juce::String& text) const
{
    // The inverse of getText: a host's generic view shows that text and hands
    // back what the user typed in the same units.
    const auto trimmed = text.trim();
    const double number = trimmed.getDoubleValue();

    switch (kind)
    {
    case switchKind:
        if (trimmed.equalsIgnoreCase ("ON"))
            return 1.0f;
        if (trimmed.equalsIgnoreCase ("OFF"))
            return 0.0f;
        return number > 0.5 ? 1.0f : 0.0f;
    case integerKind:
        return normalisedFromInt ((int) juce::jlimit ((double) minValue, (double) maxValue, std::round (number)));
    case rangedKind:
        return range.convertTo0to1 ((float) juce::jlimit ((double) range.start, (double) range.end, number));
    case plainKind:
    default:
        return (float) juce::jlimit (0.0, 1.0, number);
    }
}

bool GenericParameter::isAutomatable() const
{
    return automatable;
}

int GenericParameter::getIntValue() const
{
    const float scaled = (float) minValue + (float) (maxValue - minValue) * getValue();
    return juce::jlimit (minValue, maxValue, juce::roundToInt (scaled));
}

float GenericParameter::getRangedValue() const
{
    return range.convertFrom0to1 (getValue());
}

float GenericParameter::normalisedFromInt (int newValue) const
{
    if (maxValue == minValue)
        return 0.0f;

    return (float) (juce::jlimit (minValue, maxValue, newValue) - minValue) / (float) (maxValue - minValue);
}

void GenericParameter::setIntValueNotifying (int newValue)
{
    setNormalisedNotifying (normalisedFromInt (newValue));
}

void GenericParameter::setBoolValueNotifying (bool newValue)
{
    setNormalisedNotifying (newValue ? 1.0f : 0.0f);
}

void GenericParameter::setValueNotifying (float newNormalisedValue)
{
    setNormalisedNotifying (newNormalisedValue);
}

void GenericParameter::setRangedValueNotifying (float newRangedValue)
{
    setNormalisedNotifying (range.convertTo0to1 (newRangedValue));
}

void GenericParameter::setNormalisedNotifying (float normalised)
{
    // Only automatable parameters appear in a host's automation lanes; telling the
    // host about the others would write automation it cannot show.
    if (! std::isfinite (normalised))
        return;

    normalised = juce::jlimit (0.0f, 1.0f, normalised);

    if (automatable)
        setValueNotifyingHost (normalised);
    else
        setValue (normalised);
}
