#include "../../processor/ProcessorTestHost.h"
#include "EditorTestBench.h"
#include "LaneParameterTable.h"
#include "TemporaryHome.h"
#include "TidewellAudioProcessorEditor.h"

#include <atomic>
#include <thread>

using Table = LaneParameterTable;

// The window in use as in a host: blocks run on the audio thread inside the
// callback lock and automation arrives on another thread, while on the message
// thread the window's timer runs, a knob is dragged, the menu, the footer and
// the output format change the window and the output, and states are loaded.
// The window must show and keep sane values throughout.
TEST (TidewellAudioProcessorEditorRace, TimerEditsAndCommandsWhileBlocksRunWithAutomation)
{
    TemporaryHome home;
    auto journal = std::make_shared<MidiDeviceJournal>();
    journal->copyMessages = false;
    auto processor = createTestProcessor ({ "Synth A", "Synth B" }, journal);
    for (int lane = 0; lane < TidewellAudioProcessor::numLanes; ++lane)
        processor->laneParameters[(size_t) lane][Table::active]->setBoolValueNotifying (true);

    juce::MemoryBlock savedState;
    processor->getStateInformation (savedState);

    ProcessorTestHost host (*processor, 48000.0, 256);
    host.playHead.play (120.0, 0.0);
    auto editor = std::make_unique<TidewellAudioProcessorEditor> (*processor);

    std::atomic<bool> stop { false };
    std::thread audio (
        [&]
        {
            while (! stop.load())
            {
                host.midi.clear();
                host.runBlock (256);
            }
        });
    std::thread automation (
        [&]
        {
            juce::Random random (7);
            const int automatable[] = { Table::freq, Table::swing,  Table::offset, Table::direction,
                                        Table::gain, Table::active, Table::slew };
            while (! stop.load())
            {
                const int lane = random.nextInt (TidewellAudioProcessor::numLanes);
                processor->laneParameters[(size_t) lane][automatable[random.nextInt (7)]]->setValueNotifying (
                    random.nextFloat());
                std::this_thread::yield();
            }
        });

    auto& gain = *editor->getPanel (1).sequenceController->gainSlider;
    const auto centre = gain.getLocalBounds().getCentre().toFloat();
    auto& format = editor->getMidiSelector().getFormatBox();
    const int commands[] = { MainMenuBar::aboutItem, MainMenuBar::settingsItem, MainMenuBar::resetUiScaleItem };

    const auto until = juce::Time::getMillisecondCounter() + 8000;
    for (int round = 0; round < 200 && juce::Time::getMillisecondCounter() < until; ++round)
    {
        editor->runTimerTick();

        EditorTestBench::MouseEventSender mouse (gain);
        mouse.press (centre);
        mouse.drag (centre.translated (0.0f, (float) (round % 40) - 20.0f));
        editor->runTimerTick();
        mouse.release (centre);

        editor->getMenuBar().performMenuItem (commands[round % 3]);
        if (editor->getOverlay() != nullptr && round % 2 == 0)
            editor->componentMessage (editor->getOverlay(), 0, "Close");
        editor->componentMessage (&editor->getFooter(), 0, round % 2 == 0 ? "ViewNumPanelsInc" : "ViewNumPanelsDec");

        format.setSelectedId (1 + round % 3, juce::sendNotificationSync);
        if (round % 5 == 0)
            editor->componentParamChanged (&editor->getMidiSelector(), 0, (float) (round % 3));
        if (round % 7 == 0)
            processor->setStateInformation (savedState.getData(), (int) savedState.getSize());

        editor->runTimerTick();
        EditorTestBench::OnScreenHost::pump (1);

        ASSERT_GE (editor->getNumVisiblePanels(), 1);
        ASSERT_LE (editor->getNumVisiblePanels(), 4);
        const double shownGain = gain.getValue();
        ASSERT_GE (shownGain, -1.0);
        ASSERT_LE (shownGain, 1.0);
    }

    stop = true;
    audio.join();
    automation.join();
    editor.reset();
}
