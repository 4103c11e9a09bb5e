#pragma once

#include "../processor/ProcessorTestHost.h"
#include "CustomSettingsFile.h"
#include "EditorTestBench.h"
#include "LaneParameterTable.h"
#include "TemporaryHome.h"
#include "TidewellAudioProcessorEditor.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

// What the host hears of a processor: parameter changes and gestures, by host
// parameter index.
struct HostRecorder : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override
    {
        changed.push_back (index);
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
    {
        begun.push_back (index);
    }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override
    {
        ended.push_back (index);
    }

    void clear()
    {
        changed.clear();
        begun.clear();
        ended.clear();
    }

    std::vector<int> changed, begun, ended;
};

// Stands in other displays for the scope: none at all, or one whose user area
// is larger than the test command's virtual screen.
class ScopedDisplays
{
public:
    explicit ScopedDisplays (std::optional<juce::Rectangle<int>> userArea)
        : displays (const_cast<juce::Displays&> (juce::Desktop::getInstance().getDisplays())), saved (displays.displays)
    {
        displays.displays.clear();
        if (userArea)
        {
            juce::Displays::Display display;
            display.isMain = true;
            display.totalArea = display.userArea = *userArea;
            display.scale = 1.0;
            display.dpi = 96.0;
            displays.displays.add (display);
        }
    }
    ~ScopedDisplays() { displays.displays = saved; }

private:
    juce::Displays& displays;
    juce::Array<juce::Displays::Display> saved;
};

// A real processor on a fake MIDI device system, with its settings file in a
// private home folder, and the window opened on it. The window installs its
// own look and feel.
class EditorWindowTest : public ::testing::Test
{
protected:
    static inline const juce::StringArray deviceNames { "Synth A", "Synth B" };

    ~EditorWindowTest() override
    {
        editor.reset();
        // A test that skipped before opening a window made no processor.
        if (processor != nullptr)
            processor->removeListener (&host);
    }

    TidewellAudioProcessor& makeProcessor()
    {
        processor = createTestProcessor (deviceNames, journal);
        processor->addListener (&host);
        return *processor;
    }

    // Opens the window and lets its first tick show the processor's state.
    TidewellAudioProcessorEditor& open()
    {
        if (processor == nullptr)
            makeProcessor();
        editor = std::make_unique<TidewellAudioProcessorEditor> (*processor);
        editor->runTimerTick();
        return *editor;
    }

    GenericParameter& parameter (int lane, int index) { return *processor->laneParameters[(size_t) lane][index]; }
    int hostIndex (int lane, int index) { return parameter (lane, index).getParameterIndex(); }

    // Writes a scale into the settings file before the window opens.
    void storeScale (float scale) { saveUiScale (scale); }
    float storedScale() { return loadUiScale(); }
    bool settingsFileExists() { return CustomSettingsFile::locate().existsAsFile(); }

    // A hosted state: the hosting product's marker document.
    void enterHostedMode (float hostScale, bool extWindow)
    {
        juce::XmlElement marker ("KV_HOSTED_BY_HV7105");
        juce::MemoryBlock data;
        juce::AudioProcessor::copyXmlToBinary (marker, data);
        processor->setStateInformation (data.getData(), (int) data.getSize());
        processor->uiScaleParameter->setRangedValueNotifying (hostScale);
        processor->extWindowParameter->setBoolValueNotifying (extWindow);
    }

    static juce::Point<int> sizeOf (const juce::Component& c) { return { c.getWidth(), c.getHeight() }; }

    TemporaryHome home;
    std::shared_ptr<MidiDeviceJournal> journal = std::make_shared<MidiDeviceJournal>();
    HostRecorder host;
    std::unique_ptr<TidewellAudioProcessor> processor;
    std::unique_ptr<TidewellAudioProcessorEditor> editor;
};
