#include "StateDocumentReader.h"

#include "LaneCurveSegments.h"
#include "NumberText.h"
#include "StateDocumentNames.h"
#include "TidewellAudioProcessor.h"

#include <cmath>
#include <limits>

namespace
{
using namespace StateDocumentNames;

constexpr int hostedGainOutMode = 0; // clamped by the parameter to 1: -1..+1
constexpr int slotTypeFromOutputMode = CoreAudio::MidiOutputEngine::typeFromOutputMode;
constexpr int largestSlotValue = 16383; // 14 bits
constexpr int largestLsbController = 127;
const char* const defaultSlotName = "VCA1 > ";

/** A number attribute taken to an int toward zero; the fallback when it is
    missing or not a finite number, the nearest int when it is beyond them. */
int truncatedNumber (const juce::XmlElement& element, const char* name, int fallback)
{
    const double value = element.getDoubleAttribute (name, fallback);

    if (! std::isfinite (value))
        return fallback;

    return (int) juce::jlimit ((double) std::numeric_limits<int>::min(), (double) std::numeric_limits<int>::max(),
                               std::trunc (value));
}

/** The leading decimal integer of an attribute, or the fallback when it is missing. */
int leadingInteger (const juce::XmlElement& element, const char* name, int fallback)
{
    if (! element.hasAttribute (name))
        return fallback;

    return NumberText::leadingInt (element.getStringAttribute (name));
}

/** A value of 0..1: the fallback when it is missing or not a number. */
double unitValue (const juce::XmlElement& element, juce::StringRef name, double fallback)
{
    const double value = element.getDoubleAttribute (name, fallback);
    return std::isfinite (value) ? juce::jlimit (0.0, 1.0, value) : fallback;
}

juce::String cut (const juce::String& text, int maxLength)
{
    return text.length() > maxLength ? text.substring (0, maxLength) : text;
}

/** One element's attributes, read once each in the order the writer stores
    them. The framework finds an attribute by comparing names from the first
    one on, so reading the 256 step attributes of a lane in place would take
    tens of thousands of comparisons. This reads from a copy that drops each
    attribute once read, which keeps the next one at the front. Of two
    attributes of one name the first is read, as in place. */
class AttributesInOrder
{
public:
    explicit AttributesInOrder (const juce::XmlElement& element) : remaining (element) {}

    bool takeBool (const juce::Identifier& name, bool fallback)
    {
        const bool value = remaining.getBoolAttribute (name, fallback);
        remaining.removeAttribute (name);
        return value;
    }

    double takeUnitValue (const juce::Identifier& name, double fallback)
    {
        const double value = unitValue (remaining, name, fallback);
        remaining.removeAttribute (name);
        return value;
    }

private:
    juce::XmlElement remaining;
};

/** Every lane curve's points lock, taken in lane order for as long as the
    load puts the lanes in place. Taken before the block lock: a window that
    is writing a curve back (and renders it, which takes a while) finishes
    before blocks are held up, and no thread takes them the other way round. */
class LaneCurvesLocked
{
public:
    explicit LaneCurvesLocked (TidewellAudioProcessor& p) : processor (p)
    {
        for (auto& lane : processor.lanes)
            lane.curve->getPointsLock().enter();
    }

    ~LaneCurvesLocked()
    {
        for (auto lane = processor.lanes.rbegin(); lane != processor.lanes.rend(); ++lane)
            lane->curve->getPointsLock().exit();
    }

private:
    TidewellAudioProcessor& processor;
    JUCE_DECLARE_NON_COPYABLE (LaneCurvesLocked)
};
} // namespace

struct StateDocumentReader::PreparedLane
{
    CoreAudio::BezierCurveWavetable curve;
    bool hasCurve = false, hasCurveSteps = false, hasStepValues = false;
    std::array<bool, (size_t) numSteps> curveStepOn {};
    std::array<double, (size_t) numSteps> stepValue {};
    std::array<bool, (size_t) numSteps> stepOn {};
};

StateDocumentReader::StateDocumentReader (TidewellAudioProcessor& p) : processor (p), engine (*p.midiOutput) {}

void StateDocumentReader::read (const juce::XmlElement& document)
{
    if (document.hasTagName (hostedMarkerRoot))
    {
        enterHostedMode();
        return;
    }

    if (! document.hasTagName (pluginStateRoot))
        return;

    if (document.getStringAttribute (versionAttribute) == currentVersion)
    {
        // Listing the devices, reading the lanes and rendering their curves
        // take a while: done before blocks are held up.
        const auto deviceNames = processor.hostedMode ? juce::StringArray() : engine.getDeviceNames();
        const auto parameterValues = prepareParameters (document);
        const auto prepared = prepareLanes (document);

        const LaneCurvesLocked curvesInPlace (processor);
        const TidewellAudioProcessor::ScopedAudioBlockLock noBlockWhileLoading (processor);
        readPluginState (document, deviceNames, parameterValues, prepared);
    }

    processor.stateJustLoaded = true;
}

void StateDocumentReader::enterHostedMode()
{
    const TidewellAudioProcessor::ScopedAudioBlockLock noBlockWhileLoading (processor);

    processor.hostedMode = true;
    processor.setOutputMode (CoreAudio::MidiOutputEngine::audioCv);

    for (auto& table : processor.laneParameters)
        table[LaneParameterTable::gainOutMode]->setIntValueNotifying (hostedGainOutMode);
}

StateDocumentReader::PreparedLanes StateDocumentReader::prepareLanes (const juce::XmlElement& root) const
{
    static_assert (std::tuple_size<PreparedLanes>::value == TidewellAudioProcessor::numLanes);
    PreparedLanes prepared;

    for (int laneIndex = 0; laneIndex < TidewellAudioProcessor::numLanes; ++laneIndex)
    {
        auto* seq = root.getChildByName (laneTag (laneIndex));

        if (seq == nullptr)
            continue;

        auto lane = std::make_unique<PreparedLane>();

        // A document without a curve leaves the lane's as it is. A damaged
        // curve is mended here, so that the lane plays what the window shows
        // and the window never has to change what was loaded; the columns no
        // piece covers play the default curve, as in a new instance.
        lane->hasCurve = lane->curve.readFromXml (*seq);
        if (lane->hasCurve)
        {
            ModuleParams::repairLaneCurve (lane->curve);
            lane->curve.renderOverDefaultCurve();
        }

        if (auto* curveSteps = seq->getChildByName (curveStepsTag))
        {
            lane->hasCurveSteps = true;
            AttributesInOrder attributes (*curveSteps);
            for (int j = 0; j < numSteps; ++j)
                lane->curveStepOn[(size_t) j] = attributes.takeBool (stepOnAttribute (j), true);
        }

        if (auto* steps = seq->getChildByName (stepValuesTag))
        {
            lane->hasStepValues = true;
            AttributesInOrder attributes (*steps);
            for (int j = 0; j < numSteps; ++j)
            {
                lane->stepValue[(size_t) j] = attributes.takeUnitValue (stepValueAttribute (j), 0.0);
                lane->stepOn[(size_t) j] = attributes.takeBool (stepOnAttribute (j), true);
            }
        }

        prepared[(size_t) laneIndex] = std::move (lane);
    }

    return prepared;
}

void StateDocumentReader::readPluginState (const juce::XmlElement& root, const juce::StringArray& deviceNames,
                                           const std::optional<ParameterValues>& parameterValues,
                                           const PreparedLanes& prepared)
{
    if (auto* midi = root.getChildByName (midiOutputTag))
        readMidiOutput (*midi, deviceNames);

    if (parameterValues)
        setParameters (*parameterValues);

    // A slot is enabled exactly when its lane is on, as every edit keeps it. A
    // document without parameters would otherwise leave the stored "Active" of
    // a slot against the lane's own switch, and the next save would not load
    // back as it was.
    for (int laneIndex = 0; laneIndex < TidewellAudioProcessor::numLanes; ++laneIndex)
    {
        const auto& table = processor.laneParameters[(size_t) laneIndex];
        processor.applyLaneParameter (laneIndex, *table[LaneParameterTable::active], table);
    }

    for (int laneIndex = 0; laneIndex < TidewellAudioProcessor::numLanes; ++laneIndex)
        if (auto& lane = prepared[(size_t) laneIndex])
            installLane (*lane, processor.lanes[(size_t) laneIndex]);

    if (auto* special = root.getChildByName (specialParamsTag))
        processor.numVisiblePanels =
            juce::jlimit (minVisiblePanels, maxVisiblePanels, truncatedNumber (*special, numVisiblePanelsAttribute, 3));
}

void StateDocumentReader::readMidiOutput (const juce::XmlElement& midi, const juce::StringArray& deviceNames)
{
    const int outputMode = truncatedNumber (midi, outputModeAttribute, 0);

    if (outputMode == CoreAudio::MidiOutputEngine::audioCv || processor.hostedMode)
        processor.setOutputMode (CoreAudio::MidiOutputEngine::audioCv);
    else
        selectStoredDevice (midi.getStringAttribute (deviceNameAttribute), deviceNames);

    // Read in audio CV too, where it is not used: a state saved there keeps its
    // channel for when the output goes back to MIDI.
    engine.setChannel (juce::jlimit (1, 16, truncatedNumber (midi, channelAttribute, 0)));

    if (outputMode == CoreAudio::MidiOutputEngine::midiCc || outputMode == CoreAudio::MidiOutputEngine::midiSysEx)
        processor.setOutputMode (outputMode);

    // No rate below one message a second has a sample count between messages.
    const int rate = truncatedNumber (midi, messageRateAttribute, engine.getDefaultMessageRate());
    engine.setMessageRate (rate >= 1 ? rate : engine.getDefaultMessageRate());

    for (int slot = 0; slot < CoreAudio::MidiOutputEngine::numSlots; ++slot)
        if (auto* target = midi.getChildByName (midiTargetTag (slot)))
            readMidiTarget (*target, slot);
}

void StateDocumentReader::selectStoredDevice (const juce::String& storedName, const juce::StringArray& deviceNames)
{
    // To the host first: a device that is gone, "MIDI2HOST" and no name all stay there.
    processor.selectMidiDevice (deviceNames.size());

    for (int i = 0; i < deviceNames.size(); ++i)
    {
        if (deviceNames[i] == storedName)
        {
            processor.selectMidiDevice (i);
            return;
        }
    }
}

void StateDocumentReader::readMidiTarget (const juce::XmlElement& target, int slot)
{
    int type = leadingInteger (target, slotTypeAttribute, slotTypeFromOutputMode);
    if (type < 1 || type > slotTypeFromOutputMode)
        type = slotTypeFromOutputMode; // an unknown kind follows the output mode

    engine.setSlotType (type, slot);
    engine.setSlotController (juce::jlimit (0, largestSlotValue, leadingInteger (target, controllerAttribute, 0)),
                              slot);
    engine.setSlotLsbController (
        juce::jlimit (-1, largestLsbController, leadingInteger (target, lsbControllerAttribute, -1)), slot);
    engine.setSlotSysExTemplate (cut (target.getStringAttribute (sysExAttribute), maxSysExTextLength), slot);

    const double active = target.getDoubleAttribute (slotActiveAttribute, 0.0);
    engine.setSlotActive (active > 0.5 ? 1.0f : 0.0f, slot);
    engine.setSlotName (cut (target.getStringAttribute (slotNameAttribute, defaultSlotName), maxNameLength), slot);

    const int maximum = juce::jlimit (0, largestSlotValue, leadingInteger (target, rangeMaxAttribute, 0));
    const int minimum = juce::jlimit (0, maximum, leadingInteger (target, rangeMinAttribute, 0));
    engine.setSlotMinValue (minimum, slot);
    engine.setSlotMaxValue (maximum, slot);
}

std::optional<StateDocumentReader::ParameterValues>
StateDocumentReader::prepareParameters (const juce::XmlElement& root) const
{
    auto* parameters = root.getChildByName (parameterTag);

    if (parameters == nullptr)
        return std::nullopt;

    // Host order; the two global parameters are the host's own and not read back.
    ParameterValues values;

    for (auto* p : processor.getParameters())
    {
        auto* parameter = dynamic_cast<GenericParameter*> (p);

        if (parameter == nullptr || parameter == processor.uiScaleParameter ||
            parameter == processor.extWindowParameter)
            continue;

        const auto fallback = (double) parameter->getDefaultValue();
        values.emplace_back (parameter, (float) unitValue (*parameters, parameter->getId(), fallback));
    }

    return values;
}

void StateDocumentReader::setParameters (const ParameterValues& values)
{
    for (const auto& [parameter, value] : values)
        parameter->setValue (value);

    applyRatesAgain();
}

void StateDocumentReader::applyRatesAgain()
{
    // Freq and the ratio come before FreqMode in host order, so each was
    // applied under the mode the lane had before the load: a lane saved in
    // FREE or RATIO would run at a rate it never had. Now that the mode is the
    // stored one, they go to the lane once more.
    for (int laneIndex = 0; laneIndex < TidewellAudioProcessor::numLanes; ++laneIndex)
    {
        const auto& table = processor.laneParameters[(size_t) laneIndex];

        for (auto k : { LaneParameterTable::freq, LaneParameterTable::ratioNum, LaneParameterTable::ratioDenum })
            processor.applyLaneParameter (laneIndex, *table[k], table);
    }
}

void StateDocumentReader::installLane (const PreparedLane& prepared, SequencerLane& lane)
{
    if (prepared.hasCurve)
        lane.curve->replaceWith (prepared.curve);

    if (prepared.hasCurveSteps)
    {
        auto& flags = lane.curveEngine->getStepFlags();
        for (size_t j = 0; j < (size_t) numSteps; ++j)
            flags[j].exchange (prepared.curveStepOn[j]);
    }

    if (prepared.hasStepValues)
    {
        auto& values = *lane.stepValues;
        for (size_t j = 0; j < (size_t) numSteps; ++j)
        {
            values[j].value.exchange (prepared.stepValue[j]);
            values[j].enabled.exchange (prepared.stepOn[j]);
        }
    }
}
