#pragma once

#include "StepSequencer.h"

#include <juce_core/juce_core.h>

/** Element and attribute names of the host state document, shared by its
    writer and its reader. */
namespace StateDocumentNames
{
inline constexpr const char* pluginStateRoot = "KV_TDWL_PluginPreset";
inline constexpr const char* hostedMarkerRoot = "KV_HOSTED_BY_HV7105";
inline constexpr const char* versionAttribute = "Version";
inline constexpr const char* currentVersion = "1.0";

inline constexpr const char* midiOutputTag = "MidiOutput";
inline constexpr const char* parameterTag = "Parameter";
inline constexpr const char* curveStepsTag = "WaveSeqStep";
inline constexpr const char* stepValuesTag = "PointPreset";
inline constexpr const char* specialParamsTag = "SpecialParams";
inline constexpr const char* numVisiblePanelsAttribute = "UINumSeqView";

// The MIDI output element's attributes.
inline constexpr const char* deviceNameAttribute = "DeviceName";
inline constexpr const char* deviceIdAttribute = "DeviceId";
inline constexpr const char* channelAttribute = "Channel";
inline constexpr const char* outputModeAttribute = "Outmode";
inline constexpr const char* messageRateAttribute = "MsgRate";

// The attributes of each of its four destinations (midiTargetTag).
inline constexpr const char* slotTypeAttribute = "EventType";
inline constexpr const char* controllerAttribute = "CCMSB";
inline constexpr const char* lsbControllerAttribute = "CCLSB";
inline constexpr const char* sysExAttribute = "SysEx";
inline constexpr const char* slotActiveAttribute = "Active";
inline constexpr const char* slotNameAttribute = "Name";
inline constexpr const char* rangeMinAttribute = "RangeMinVal";
inline constexpr const char* rangeMaxAttribute = "RangeMaxVal";

/** Steps stored per lane, for both voices. */
inline constexpr int numSteps = CoreAudio::StepSequencer::maxNumSteps;

inline juce::String midiTargetTag (int slot)
{
    return "MidiTarget" + juce::String (slot);
}
inline juce::String laneTag (int laneIndex)
{
    return "SEQ" + juce::String (laneIndex + 1);
}
/** "Step<j>On" and "P<j>" for the 128 steps, made once: a state holds them
    1280 times, and forming each name and finding it in the framework's pool
    of names costs more than the value it names. */
const juce::Identifier& stepOnAttribute (int step);
const juce::Identifier& stepValueAttribute (int step);
} // namespace StateDocumentNames
