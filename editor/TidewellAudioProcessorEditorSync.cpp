// The window's two directions: its timer shows the processor's state in the
// panels, and the panels' messages become parameter changes, output settings
// and window commands.

#include "TidewellAudioProcessorEditor.h"

#include "AudioCvSwitch.h"
#include "ComponentMessages.h"
#include "CustomSettingsFile.h"

namespace
{
using Table = LaneParameterTable;
namespace Geometry = EditorWindowGeometry;

// The shaper's polarity for each output format: 0..+1 for MIDI, -1..+1 for CV.
constexpr int unipolar = 1;
constexpr int bipolar = 0;
constexpr int audioCvFormat = ComponentMessages::outputFormatAudioCv;
// CV OUTPUT RANGE items of the lane's MIDI output panel.
constexpr int cvRangePosNegItem = 1;
constexpr int cvRangePosOnlyItem = 2;
// The curve voice plays for Type 1 (CURVES).
constexpr int curvesType = 1;
} // namespace

//==============================================================================
// Downward: the 40 ms timer.

void TidewellAudioProcessorEditor::timerCallback()
{
    // Taken once: a load arriving during this tick is shown by the next one.
    const bool justLoaded = processor.stateJustLoaded.exchange (false);

    for (int lane = 0; lane < numLanes; ++lane)
    {
        if (justLoaded)
            refreshLaneAfterLoad (lane);
        pushLaneParameters (lane, justLoaded);
        if (justLoaded)
            sequencePanels[(size_t) lane]->refreshMidiOutPanel();
        showCurrentStep (lane);
    }

    if (justLoaded && ! hostedMode)
    {
        refreshOutputSettings();
        setNumVisiblePanels (processor.numVisiblePanels.load());
    }

    if (hostedMode)
        pinHostedScale();

    // Another instance may switch audio CV output on or off at any time.
    midiSelector->setAudioCvItemEnabled (audioCvEnabled.load());
}

void TidewellAudioProcessorEditor::refreshLaneAfterLoad (int lane)
{
    auto& panel = *sequencePanels[(size_t) lane];
    panel.refreshFromEngine();
    panel.setNumSteps (processor.laneParameters[(size_t) lane][Table::numSteps]->getIntValue());

    const auto name = processor.midiOutput->getSlotName (lane);
    panel.setTitleText (name.isEmpty() ? juce::String ("SEQ >") : name);
}

void TidewellAudioProcessorEditor::pushLaneParameters (int lane, bool all)
{
    // A host may set any parameter, not only the automatable ones: a setting
    // it changed since the window last showed it is shown too. Unchanged ones
    // are left alone, so that a box the user is typing into keeps its text.
    const auto& table = processor.laneParameters[(size_t) lane];
    const auto changed = [&] (int k) { return table[k]->getValue() != shownValues[(size_t) lane][(size_t) k]; };
    const auto due = [&] (int k) { return all || table[k]->isAutomatable() || changed (k); };
    const bool stepsChanged = ! all && changed (Table::numSteps);

    // A new rate mode goes first: the strip then leaves the mode it showed
    // with that mode's own knob position, and Freq lands in the knob of the
    // mode it belongs to.
    if (due (Table::freqMode))
        pushParameter (lane, Table::freqMode);

    for (int k = 0; k < Table::numParameters; ++k)
        if (k != Table::freqMode && due (k))
            pushParameter (lane, k);

    // After a load the views already have their step count.
    if (stepsChanged)
        sequencePanels[(size_t) lane]->setNumSteps (table[Table::numSteps]->getIntValue());
}

void TidewellAudioProcessorEditor::pushParameter (int lane, int index)
{
    auto& parameter = *processor.laneParameters[(size_t) lane][index];
    auto& panel = *sequencePanels[(size_t) lane];
    // Taken before it is shown: a value set meanwhile counts as changed.
    shownValues[(size_t) lane][(size_t) index] = parameter.getValue();

    switch (parameter.getKind())
    {
    case GenericParameter::plainKind:
        panel.setFloatParameter (index, parameter.getValue());
        break;
    case GenericParameter::rangedKind:
        panel.setFloatParameter (index, parameter.getRangedValue());
        break;
    case GenericParameter::integerKind:
        panel.setIntParameter (index, parameter.getIntValue());
        break;
    case GenericParameter::switchKind:
        panel.setBoolParameter (index, parameter.getValue() > 0.5f);
        break;
    default:
        break;
    }
}

void TidewellAudioProcessorEditor::showCurrentStep (int lane)
{
    const auto& engines = processor.lanes[(size_t) lane];
    if (! engines.active.load())
        return;

    const int type = processor.laneParameters[(size_t) lane][Table::type]->getIntValue();
    const CoreAudio::StepSequencer& voice = type == curvesType
                                                ? static_cast<const CoreAudio::StepSequencer&> (*engines.curveEngine)
                                                : static_cast<const CoreAudio::StepSequencer&> (*engines.stepEngine);
    sequencePanels[(size_t) lane]->setCurrentStep (voice.getCurrentStep());
}

void TidewellAudioProcessorEditor::showSelectedDevice()
{
    // The device count stands for the host, -1 for no device (nothing selected).
    midiSelector->getDeviceBox().setSelectedId (processor.midiOutput->getSelectedDeviceIndex() + 1,
                                                juce::dontSendNotification);
}

void TidewellAudioProcessorEditor::refreshOutputSettings()
{
    const auto& engine = *processor.midiOutput;
    showSelectedDevice();
    midiSelector->getChannelBox().setSelectedId (engine.getChannel(), juce::dontSendNotification);
    midiSelector->setValue (ComponentMessages::outputSettingFormat, engine.getOutputMode());
    midiSelector->setValue (ComponentMessages::outputSettingMessageRate, engine.getMessageRate());
}

void TidewellAudioProcessorEditor::pinHostedScale()
{
    const float hostScale = Geometry::hostedScale (processor.uiScaleParameter->getRangedValue());
    // Compared with the size the window would have: the width alone cannot
    // carry every scale exactly.
    const auto wanted = Geometry::windowSize (hostScale, numVisiblePanels, topOffset);
    if (wanted == juce::Point<int> (getWidth(), getHeight()))
        return;

    uiScale = hostScale;
    showPanels (numVisiblePanels);
}

//==============================================================================
// Upward: the panels' messages.

int TidewellAudioProcessorEditor::laneOfPanel (const juce::Component* source) const
{
    for (int lane = 0; lane < numLanes; ++lane)
        if (sequencePanels[(size_t) lane].get() == source)
            return lane;
    return -1;
}

void TidewellAudioProcessorEditor::componentParamChanged (juce::Component* source, int index, float value)
{
    if (const int lane = laneOfPanel (source); lane >= 0)
    {
        if (index >= 0 && index < Table::numParameters && ! isEchoOfShownValue (lane, index, value))
            setLaneParameter (lane, index, value);
        return;
    }

    if (source != midiSelector.get())
        return;

    const int v = (int) value;
    switch (index)
    {
    case ComponentMessages::outputSettingDevice:
        processor.selectMidiDevice (v);
        // A device that refuses to open leaves no destination: the box shows
        // that, not the name the user picked.
        showSelectedDevice();
        break;
    case ComponentMessages::outputSettingChannel:
        processor.midiOutput->setChannel (v);
        break;
    case ComponentMessages::outputSettingFormat:
        applyOutputFormat (v);
        break;
    case ComponentMessages::outputSettingMessageRate:
        processor.midiOutput->setMessageRate (v);
        break;
    default:
        break;
    }
}

void TidewellAudioProcessorEditor::setLaneParameter (int lane, int index, float value)
{
    auto& parameter = *processor.laneParameters[(size_t) lane][index];
    parameter.setUnitValueNotifying (value);
    // The panel already shows the user's own change: the next tick leaves it
    // as it is instead of showing it a second time.
    shownValues[(size_t) lane][(size_t) index] = parameter.getValue();
}

bool TidewellAudioProcessorEditor::isEchoOfShownValue (int lane, int index, float value) const
{
    // A knob that only shows a value again (the SLEW knob's snapped echo)
    // must not rewrite host automation with a rounded value, nor with the
    // value it was shown when the host has moved on before the echo arrived;
    // a real drag moves by at least one step of the knob.
    const double interval = sequencePanels[(size_t) lane]->getControlInterval (index);
    if (interval <= 0.0)
        return false;

    const auto& parameter = *processor.laneParameters[(size_t) lane][index];
    const bool ranged = parameter.getKind() == GenericParameter::rangedKind;
    const float current = ranged ? parameter.getRangedValue() : parameter.getValue();
    const float shownValue = shownValues[(size_t) lane][(size_t) index];
    const float shown = ranged ? parameter.getRange().convertFrom0to1 (shownValue) : shownValue;
    const auto near = [&] (float v) { return std::abs ((double) value - (double) v) < interval * 0.5; };
    return near (current) || near (shown);
}

void TidewellAudioProcessorEditor::applyOutputFormat (int format)
{
    if (format < 0 || format > audioCvFormat)
        return;

    const int polarity = format == audioCvFormat ? bipolar : unipolar;
    for (int lane = 0; lane < numLanes; ++lane)
    {
        processor.lanes[(size_t) lane].shaper->setPolarity (polarity);
        auto& panel = *sequencePanels[(size_t) lane];
        panel.meter->setPolarity (polarity);
        panel.midiOutPanel->setCvOutputRange (format == audioCvFormat ? cvRangePosNegItem : cvRangePosOnlyItem);
    }

    processor.setOutputMode (format);

    const auto& engine = *processor.midiOutput;
    showSelectedDevice();
    midiSelector->getChannelBox().setSelectedId (engine.getChannel(), juce::dontSendNotification);
    midiSelector->setValue (ComponentMessages::outputSettingFormat, engine.getOutputMode());

    for (int lane = 0; lane < numLanes; ++lane)
    {
        auto& panel = *sequencePanels[(size_t) lane];
        panel.midiOutPanel->setOutputFormat (format);
        if (auto* slot = processor.midiOutput->getSlot (lane))
            panel.midiOutPanel->setEventType (slot->getType());
    }
}

GenericParameter* TidewellAudioProcessorEditor::automatableParameterOf (juce::Component* source, int index) const
{
    const int lane = laneOfPanel (source);
    if (lane < 0 || index < 0 || index >= Table::numParameters)
        return nullptr;

    auto* parameter = processor.laneParameters[(size_t) lane][index];
    return parameter->isAutomatable() ? parameter : nullptr;
}

void TidewellAudioProcessorEditor::componentParamGestureBegin (juce::Component* source, int index)
{
    if (auto* parameter = automatableParameterOf (source, index))
    {
        parameter->beginChangeGesture();
        openGestures.insert ({ laneOfPanel (source), index });
    }
}

void TidewellAudioProcessorEditor::componentParamGestureEnd (juce::Component* source, int index)
{
    if (auto* parameter = automatableParameterOf (source, index))
    {
        parameter->endChangeGesture();
        openGestures.erase ({ laneOfPanel (source), index });
    }
}

void TidewellAudioProcessorEditor::endOpenGestures()
{
    for (const auto& [lane, index] : openGestures)
        processor.laneParameters[(size_t) lane][index]->endChangeGesture();
    openGestures.clear();
}

void TidewellAudioProcessorEditor::componentMessage (juce::Component* source, int value, juce::String message)
{
    if (source == menuBar.get())
        handleMenuCommand (message);
    else if (source == footer.get())
        handleFooterCommand (message);
    else if (overlay != nullptr && source == overlay.get())
    {
        // Closing deletes the overlay, the sender of this message: nothing
        // below may touch it.
        handleOverlayCommand (message);
        return;
    }

    if (message == ComponentMessages::userPresetsNeedUpdate)
        for (auto& panel : sequencePanels)
            if (panel.get() != source)
                panel->reloadUserPresets();

    if (const int lane = laneOfPanel (source); lane >= 0 && value == ComponentMessages::laneTitleTag)
        processor.midiOutput->setSlotName (message, lane);
}

void TidewellAudioProcessorEditor::handleMenuCommand (const juce::String& message)
{
    if (message == ComponentMessages::audioCvSetting || message == ComponentMessages::about)
    {
        showOverlay (message);
    }
    else if (message == ComponentMessages::resetUiScale)
    {
        // The design size is stored even where a small display shows less.
        const float designScale = 1.0f;
        uiScale = designScale;
        setNumVisiblePanels (3);
        saveUiScale (designScale);
    }
}

void TidewellAudioProcessorEditor::handleFooterCommand (const juce::String& message)
{
    if (message == ComponentMessages::viewNumPanelsDec && numVisiblePanels >= 2)
        setNumVisiblePanels (numVisiblePanels - 1);
    else if (message == ComponentMessages::viewNumPanelsInc && numVisiblePanels < Geometry::maxPanels)
        setNumVisiblePanels (numVisiblePanels + 1);
}

void TidewellAudioProcessorEditor::handleOverlayCommand (const juce::String& message)
{
    if (message == ComponentMessages::close)
        overlay.reset();
    else if (message == ComponentMessages::audioCvEnable)
        midiSelector->setAudioCvItemEnabled (true);
    else if (message == ComponentMessages::audioCvDisable)
        midiSelector->setAudioCvItemEnabled (false);
}

void TidewellAudioProcessorEditor::showOverlay (const juce::String& mode)
{
    overlay.reset();
    overlay = std::make_unique<MainSplashScreen> (mode);
    mainRescaleComp->addAndMakeVisible (*overlay);
    overlay->setBounds (overlayBounds);
    overlay->addListener (this);

    // The hosting product without its own window always shows three panels
    // and offers no count of them: the one the user keeps stays stored.
    if (hostedMode && ! extWindowMode)
        showPanels (3);
    else
        setNumVisiblePanels (3);
}
