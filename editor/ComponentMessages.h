#pragma once

// Every text and tag that editor components send with
// ComponentParamChangedListener::componentMessage. Receivers compare texts
// case-sensitively and in full, so they must use these constants rather than
// retyping the words.
namespace ComponentMessages
{
// Value of a plain command.
inline constexpr int commandValue = 0;
// Value that marks the text as a lane title.
inline constexpr int laneTitleTag = 1000;
// Value that marks the text as a system-exclusive template.
inline constexpr int sysexTemplateTag = 6;

// Menu bar and overlays.
inline constexpr const char* about = "About";
inline constexpr const char* audioCvSetting = "AudioCVSetting";
inline constexpr const char* resetUiScale = "ResetUIScale";
inline constexpr const char* close = "Close";
inline constexpr const char* audioCvEnable = "audio_cv_enable";
inline constexpr const char* audioCvDisable = "audio_cv_disable";

// Footer.
inline constexpr const char* viewNumPanelsInc = "ViewNumPanelsInc";
inline constexpr const char* viewNumPanelsDec = "ViewNumPanelsDec";

// Lane panels and their editors.
inline constexpr const char* segmentLayoutChanged = "SegmentLayoutChanged";
inline constexpr const char* userPresetsNeedUpdate = "UserPresetsNeedUpdate";
inline constexpr const char* deleted = "DELETED";

// CV output range of a lane's MIDI output panel.
inline constexpr const char* cvOutPosNeg = "CVOutPosNeg";
inline constexpr const char* cvOutPosOnly = "CVOutPosOnly";
inline constexpr const char* cvOutNegOnly = "CVOutNegOnly";

// UIMidiOut: what a lane's MIDI output panel reports with componentParamChanged.
// The lane panel writes each into the lane's MIDI output slot (MidiSlotWriter).
// MIDI MODE chosen: the value is the item, 1 CC, 2 RPN, 3 NRPN.
inline constexpr int midiOutModeIndex = 2;
inline constexpr int midiOutModeCc = 1;
inline constexpr int midiOutModeRpn = 2;
inline constexpr int midiOutModeNrpn = 3;
// Controller or RPN/NRPN parameter number; the slot loses its LSB controller.
inline constexpr int midiOutControllerIndex = 4;
// LSB controller of a 14-bit control change, or midiOutNoLsbController.
inline constexpr int midiOutLsbControllerIndex = 5;
inline constexpr int midiOutNoLsbController = -1;
// Value range: the values sent for a lane value of 0 and of 1.
inline constexpr int midiOutMinValueIndex = 7;
inline constexpr int midiOutMaxValueIndex = 8;
// The COMMAND text goes up with componentMessage, tagged sysexTemplateTag: the
// template in lower case, or the empty text when the engine could not send it.
// The CV OUTPUT RANGE texts (cvOutPosNeg and its two siblings) go up with
// commandValue.

// Output settings bar (UIMidiSelector): the indices of its
// componentParamChanged reports, which are also the settings of
// UIMidiSelector::setValue.
inline constexpr int outputSettingDevice = 0;
inline constexpr int outputSettingChannel = 1;
inline constexpr int outputSettingFormat = 2;
inline constexpr int outputSettingMessageRate = 3;
// The output formats it reports and shows.
inline constexpr int outputFormatMidiCc = 0;
inline constexpr int outputFormatMidiSysex = 1;
inline constexpr int outputFormatAudioCv = 2;
} // namespace ComponentMessages
