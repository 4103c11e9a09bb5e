#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <functional>
#include <memory>

/** The one parameter class behind all of the plug-in's host parameters.

    It stores its value normalised to 0..1, as hosts see it, and calls its change
    callback after every set, on whatever thread set it. The value is a relaxed
    atomic: host automation, the editor, the state loader and the audio thread
    (which reads Type every sample) touch it without a lock. */
class GenericParameter : public juce::AudioProcessorParameter
{
public:
    enum Kind : int
    {
        plainKind = 0,   // a plain 0..1 value
        rangedKind = 1,  // a float range shown in its own units
        integerKind = 2, // whole numbers min..max
        switchKind = 3   // off / on
    };

    using Callback = std::function<void (GenericParameter&)>;

    /** The lane index of the two parameters that belong to no lane. */
    static constexpr int globalLaneIndex = 16;

    static std::unique_ptr<GenericParameter> createPlain (Callback, int laneIndex, const juce::String& name,
                                                          float defaultValue);
    static std::unique_ptr<GenericParameter> createRanged (Callback, int laneIndex, const juce::String& name,
                                                           float start, float end, float defaultValue,
                                                           bool automatable);
    static std::unique_ptr<GenericParameter> createInteger (Callback, int laneIndex, const juce::String& name,
                                                            int minValue, int maxValue, int defaultValue,
                                                            bool automatable);
    static std::unique_ptr<GenericParameter> createSwitch (Callback, int laneIndex, const juce::String& name,
                                                           bool defaultOn, bool automatable);

    ~GenericParameter() override = default;

    float getValue() const override;
    void setValue (float newValue) override;
    float getDefaultValue() const override;
    juce::String getName (int maximumStringLength) const override;
    juce::String getLabel() const override;
    int getNumSteps() const override;
    juce::String getText (float value, int maximumStringLength) const override;
    float getValueForText (const juce::String& text) const override;
    bool isAutomatable() const override;

    int getKind() const noexcept { return kind; }
    int getLaneIndex() const noexcept { return laneIndex; }
    const juce::String& getId() const noexcept { return name; }
    const juce::NormalisableRange<float>& getRange() const noexcept { return range; }
    int getMinValue() const noexcept { return minValue; }
    int getMaxValue() const noexcept { return maxValue; }

    /** The whole number an Integer parameter stands for, clamped to its bounds. */
    int getIntValue() const;
    /** The value in the range's own units (Ranged parameters). */
    float getRangedValue() const;

    // The editor's, the state loader's and the initialisation's setters. Each turns
    // its argument into a normalised value; an automatable parameter then tells the
    // host as well, any other just takes the value and runs its callback.
    void setIntValueNotifying (int newValue);
    void setBoolValueNotifying (bool newValue);
    void setValueNotifying (float newNormalisedValue);
    void setRangedValueNotifying (float newRangedValue);

    /** Sets a value given in the kind's own units, as the editor's controls
        report it: 0..1 for Plain, range units for Ranged, a whole number for
        Integer (truncated), on above 0.5 for Switch. */
    void setUnitValueNotifying (float value);

private:
    GenericParameter (Kind, Callback, int laneIndex, const juce::String& name);

    float normalisedFromInt (int) const;
    void setNormalisedNotifying (float);

    Kind kind;
    Callback onChange;
    int laneIndex;
    int minValue = 0, maxValue = 1;
    juce::NormalisableRange<float> range { 0.0f, 1.0f };
    float defaultValue = 0.0f;
    std::atomic<float> value { 0.0f };
    juce::String name;
    bool automatable = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GenericParameter)
};
