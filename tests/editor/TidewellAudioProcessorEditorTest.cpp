// The window as a person uses it, on a real processor: what a state load and
// host automation show, what the menu, the footer and the overlays do, what
// choosing an output format does to every lane, and which edits reach the host.

#include "../processor/StateTestSupport.h"
#include "EditorWindowFixture.h"
#include "FrameTestSupport.h"
#include "KnobDrag.h"

#include "AudioCvSwitch.h"
#include "ComponentMessages.h"
#include "NoteDivisions.h"
#include "UIMidiOutHarness.h"
#include "overlays/About.h"
#include "overlays/AudioCVSettings.h"

#include <map>

namespace
{
using Table = LaneParameterTable;

juce::MemoryBlock stateOf (TidewellAudioProcessor& p)
{
    juce::MemoryBlock data;
    p.getStateInformation (data);
    return data;
}

void load (TidewellAudioProcessor& p, const juce::MemoryBlock& data)
{
    p.setStateInformation (data.getData(), (int) data.getSize());
}

juce::ComboBox& cvRangeBoxOf (SequencePanel& panel)
{
    return *dynamic_cast<juce::ComboBox*> (panel.midiOutPanel->getChildComponent (UIMidiOutHarness::cvRangeBox));
}

// Lets asynchronous box notifications and messages arrive.
void letMessagesArrive()
{
    EditorTestBench::OnScreenHost::pump (30);
}
} // namespace

//==============================================================================
// A saved state that differs from the defaults in every kind of setting.
class EditorStateLoadTest : public EditorWindowTest
{
protected:
    juce::MemoryBlock savedState()
    {
        auto source = createTestProcessor (deviceNames, journal);
        auto set = [&] (int lane, int index) -> GenericParameter&
        { return *source->laneParameters[(size_t) lane][index]; };
        set (1, Table::numSteps).setIntValueNotifying (32);
        set (3, Table::ratioNum).setRangedValueNotifying (7.0f);
        set (3, Table::swing).setRangedValueNotifying (0.25f);
        set (2, Table::retrig).setIntValueNotifying (2);
        source->midiOutput->setSlotName ("BASS", 0);
        source->midiOutput->setSlotName ({}, 2);
        source->midiOutput->setSlotMinValue (20, 0);
        source->midiOutput->setSlotMaxValue (90, 0);
        source->midiOutput->getDeviceNames(); // the list a window would have shown
        source->selectMidiDevice (1);
        source->midiOutput->setChannel (5);
        source->midiOutput->setMessageRate (100);
        source->numVisiblePanels = 2;
        return stateOf (*source);
    }
};

TEST_F (EditorStateLoadTest, OneTickShowsValuesTitlesStepCountsOutputSettingsAndPanelCount)
{
    open();
    const auto state = savedState();
    load (*processor, state);
    editor->runTimerTick();

    auto& lane1 = editor->getPanel (1);
    EXPECT_EQ (lane1.sequenceController->stepsBox->getText(), "32");
    EXPECT_EQ (lane1.stepsView->getNumSteps(), 32);
    EXPECT_EQ (editor->getPanel (3).sequenceController->ratioNumeratorBox->getText(), "7");
    EXPECT_NEAR (editor->getPanel (3).sequenceController->swingSlider->getValue(), 0.25, 1e-6);
    EXPECT_EQ (editor->getPanel (2).sequenceController->triggerBox->getSelectedId(), 2);

    EXPECT_EQ (editor->getPanel (0).titleLabel->getText(), "BASS");
    EXPECT_EQ (editor->getPanel (2).titleLabel->getText(), "SEQ >");

    auto& bar = editor->getMidiSelector();
    EXPECT_EQ (bar.getDeviceBox().getText(), "SYNTH B");
    EXPECT_EQ (bar.getChannelBox().getSelectedId(), 5);
    EXPECT_EQ (bar.getRateBox().getText(), "100");

    EXPECT_EQ (editor->getNumVisiblePanels(), 2);
    EXPECT_EQ (editor->getHeight(), 437);

    // The MIDI panel shows the stored range and leaves it in the slot.
    EXPECT_EQ (processor->midiOutput->getSlotMinValue (0), 20);
    EXPECT_EQ (processor->midiOutput->getSlotMaxValue (0), 90);
}

TEST_F (EditorStateLoadTest, LaterTicksFollowAutomationAndAHostsChangeOfAnyOtherSetting)
{
    open();
    load (*processor, savedState());
    editor->runTimerTick();

    // Host automation between loads.
    parameter (0, Table::swing).setRangedValueNotifying (-0.3f);
    parameter (0, Table::gain).setRangedValueNotifying (0.5f);
    parameter (0, Table::offset).setRangedValueNotifying (0.2f);
    parameter (0, Table::slew).setValueNotifying (0.4f);
    parameter (0, Table::direction).setIntValueNotifying (3);
    parameter (0, Table::active).setBoolValueNotifying (true);
    // Not automatable, but a host may set them all the same: the window
    // shows what the lanes now play.
    parameter (1, Table::numSteps).setIntValueNotifying (64);
    parameter (3, Table::ratioNum).setRangedValueNotifying (12.0f);
    editor->runTimerTick();

    auto& controls = *editor->getPanel (0).sequenceController;
    EXPECT_NEAR (controls.swingSlider->getValue(), -0.3, 1e-6);
    EXPECT_NEAR (controls.gainSlider->getValue(), 0.5, 1e-6);
    EXPECT_NEAR (controls.offsetSlider->getValue(), 0.2, 1e-6);
    EXPECT_NEAR (controls.slewSlider->getValue(), 0.4, 0.006);
    EXPECT_EQ (controls.directionBox->getSelectedId(), 3);
    EXPECT_TRUE (editor->getPanel (0).activeButton->getToggleState());

    EXPECT_EQ (editor->getPanel (1).sequenceController->stepsBox->getText(), "64");
    EXPECT_EQ (editor->getPanel (1).stepsView->getNumSteps(), 64);
    EXPECT_EQ (editor->getPanel (3).sequenceController->ratioNumeratorBox->getText(), "12");
}

// A state load that lands while a tick runs (here: while the tick resizes the
// window) is shown by the next tick, not swallowed by the one running.
struct LoadDuringResize : juce::ComponentListener
{
    std::function<void()> onResize;
    void componentMovedOrResized (juce::Component&, bool, bool wasResized) override
    {
        if (wasResized && onResize)
            std::exchange (onResize, nullptr)();
    }
};

TEST_F (EditorStateLoadTest, AStateLoadedWhileATickRunsIsShownByTheNextTick)
{
    const auto state = savedState();
    open();
    processor->numVisiblePanels = 4;
    processor->stateJustLoaded = true;

    LoadDuringResize listener;
    listener.onResize = [&] { load (*processor, state); };
    editor->addComponentListener (&listener);
    editor->runTimerTick(); // resizes to four panels; the load lands inside
    editor->removeComponentListener (&listener);
    ASSERT_EQ (listener.onResize, nullptr);

    editor->runTimerTick();
    EXPECT_EQ (editor->getPanel (1).sequenceController->stepsBox->getText(), "32");
    EXPECT_EQ (editor->getPanel (0).titleLabel->getText(), "BASS");
    EXPECT_EQ (editor->getNumVisiblePanels(), 2);
}

//==============================================================================
// The rate modes of lane SEQ1 as a person switches them: each item chosen in
// the rate-mode box, each knob turned with the mouse, the window's timer
// ticking in between.
class RateModeWindowTest : public EditorWindowTest
{
protected:
    static constexpr int syncMode = 1, ratioMode = 2, freeMode = 3;

    // What a knob mode showed as it was left.
    struct Shown
    {
        double knob;
        juce::String text;
    };

    // A new lane in the given rate mode, in a window opened on it.
    void openLaneIn (int mode)
    {
        editor.reset();
        if (processor != nullptr)
            processor->removeListener (&host);
        makeProcessor();
        parameter (0, Table::freqMode).setIntValueNotifying (mode);
        open();
    }

    SequenceController& strip() { return *editor->getPanel (0).sequenceController; }
    juce::Slider& knobOf (int mode) { return mode == syncMode ? *strip().syncRateKnob : *strip().freeRateKnob; }
    Shown shown (int mode) { return { knobOf (mode).getValue(), strip().rateValueLabel->getText() }; }

    // What the popup list does with a chosen item (select it and notify on a
    // later turn of the loop), then the timer's next tick.
    void choose (juce::ComboBox& box, int id)
    {
        box.setSelectedId (id);
        settle();
    }

    // Turns a knob with the mouse, then the timer's next tick.
    void turn (juce::Slider& knob, float distance)
    {
        dragKnobUp (knob, distance);
        settle();
    }

    void settle()
    {
        letMessagesArrive();
        editor->runTimerTick();
    }

    // The window and the lane show this knob mode at this place.
    void expectShown (int mode, const Shown& expected)
    {
        EXPECT_TRUE (knobOf (mode).isVisible());
        EXPECT_FALSE (knobOf (mode == syncMode ? freeMode : syncMode).isVisible());
        EXPECT_NEAR (knobOf (mode).getValue(), expected.knob, 1.0e-6);
        EXPECT_EQ (strip().rateValueLabel->getText(), expected.text);
        EXPECT_EQ (parameter (0, Table::freqMode).getIntValue(), mode);
        EXPECT_NEAR (parameter (0, Table::freq).getValue(), expected.knob, 1.0e-6);
    }

    static juce::String nameOf (int mode) { return mode == syncMode ? "SYNC" : mode == ratioMode ? "RATIO" : "FREE"; }
};

TEST_F (RateModeWindowTest, EveryRoundTripBringsBackTheModesOwnKnobOrRatio)
{
    // Every way of leaving a mode and coming back through the other two.
    const std::vector<std::vector<int>> trips = {
        { syncMode, freeMode, syncMode },
        { syncMode, ratioMode, syncMode },
        { syncMode, freeMode, ratioMode, syncMode },
        { syncMode, ratioMode, freeMode, syncMode },
        { freeMode, syncMode, freeMode },
        { freeMode, ratioMode, freeMode },
        { freeMode, syncMode, ratioMode, freeMode },
        { freeMode, ratioMode, syncMode, freeMode },
        { ratioMode, syncMode, ratioMode },
        { ratioMode, freeMode, ratioMode },
        { ratioMode, syncMode, freeMode, ratioMode },
        { ratioMode, freeMode, syncMode, ratioMode },
    };

    for (const auto& trip : trips)
    {
        juce::StringArray names;
        for (int mode : trip)
            names.add (nameOf (mode));
        SCOPED_TRACE (names.joinIntoString (" > "));

        openLaneIn (trip.front());
        std::map<int, Shown> left;
        bool ratioSet = false;

        for (size_t step = 0; step < trip.size(); ++step)
        {
            const int mode = trip[step];
            SCOPED_TRACE ("at " + nameOf (mode) + ", step " + juce::String ((int) step));
            if (step > 0)
            {
                if (const int before = trip[step - 1]; before != ratioMode)
                    left[before] = shown (before);
                choose (*strip().rateModeBox, mode);
            }

            if (mode == ratioMode)
            {
                if (ratioSet)
                {
                    EXPECT_TRUE (strip().ratioNumeratorBox->isVisible());
                    EXPECT_EQ (strip().ratioNumeratorBox->getText(), "3");
                    EXPECT_EQ (strip().ratioDenominatorBox->getText(), "8");
                    EXPECT_EQ (parameter (0, Table::freqMode).getIntValue(), ratioMode);
                    EXPECT_FLOAT_EQ (parameter (0, Table::ratioNum).getRangedValue(), 3.0f);
                    EXPECT_FLOAT_EQ (parameter (0, Table::ratioDenum).getRangedValue(), 8.0f);
                }
                else
                {
                    choose (*strip().ratioNumeratorBox, 3);
                    choose (*strip().ratioDenominatorBox, 8);
                    ratioSet = true;
                }
            }
            else if (left.count (mode) > 0)
            {
                expectShown (mode, left[mode]);
            }
            else
            {
                // First time here: the knob goes to a place of this mode's own.
                turn (knobOf (mode), mode == syncMode ? -20.0f : 35.0f);
                for (const auto& [other, place] : left)
                    ASSERT_NE (knobOf (mode).getValue(), place.knob) << "each mode needs a place of its own";
                ASSERT_NEAR (parameter (0, Table::freq).getValue(), knobOf (mode).getValue(), 1.0e-6);
            }
        }
    }
}

TEST_F (RateModeWindowTest, TheFirstTickAfterALoadShowsTheLoadedRateAndTheModeLeftKeepsItsKnob)
{
    struct Case
    {
        int shownBefore, loaded;
        const char* text; // of the loaded rate
        int back;         // the knob mode chosen after the load
    };
    const Case table[] = {
        { syncMode, freeMode, "7.000Hz", syncMode }, { freeMode, syncMode, "2/1", freeMode },
        { syncMode, syncMode, "2/1", freeMode },     { freeMode, freeMode, "7.000Hz", syncMode },
        { ratioMode, syncMode, "2/1", freeMode },    { freeMode, ratioMode, "", freeMode },
    };

    for (const auto& c : table)
    {
        SCOPED_TRACE ("shown " + nameOf (c.shownBefore) + ", loaded " + nameOf (c.loaded));

        // A state of the lane in the loaded mode, saved elsewhere.
        auto source = createTestProcessor (deviceNames, journal);
        auto& sourceLane = source->laneParameters[0];
        sourceLane[Table::freqMode]->setIntValueNotifying (c.loaded);
        sourceLane[Table::freq]->setValueNotifying (c.loaded == freeMode ? 0.35f : 0.2f);
        sourceLane[Table::ratioNum]->setRangedValueNotifying (5.0f);
        sourceLane[Table::ratioDenum]->setRangedValueNotifying (16.0f);
        const auto state = stateOf (*source);

        // Both knobs get places of their own, then the mode shown is chosen.
        openLaneIn (syncMode);
        turn (knobOf (syncMode), 30.0f);
        choose (*strip().rateModeBox, freeMode);
        turn (knobOf (freeMode), -30.0f);
        std::map<int, Shown> before { { freeMode, shown (freeMode) } };
        choose (*strip().rateModeBox, syncMode);
        before[syncMode] = shown (syncMode);
        choose (*strip().rateModeBox, c.shownBefore);

        load (*processor, state);
        editor->runTimerTick();

        if (c.loaded == ratioMode)
        {
            EXPECT_FALSE (strip().syncRateKnob->isVisible());
            EXPECT_FALSE (strip().freeRateKnob->isVisible());
            EXPECT_TRUE (strip().ratioNumeratorBox->isVisible());
            EXPECT_EQ (strip().ratioNumeratorBox->getText(), "5");
            EXPECT_EQ (strip().ratioDenominatorBox->getText(), "16");
        }
        else
        {
            const auto& loadedFreq = *sourceLane[Table::freq];
            expectShown (c.loaded, { (double) loadedFreq.getValue(), c.text });
        }

        // The load stays in the lane; the mode chosen next comes back where
        // its own knob stood.
        letMessagesArrive();
        EXPECT_EQ (parameter (0, Table::freqMode).getIntValue(), c.loaded);
        EXPECT_FLOAT_EQ (parameter (0, Table::freq).getValue(), sourceLane[Table::freq]->getValue());
        choose (*strip().rateModeBox, c.back);
        expectShown (c.back, before[c.back]);
    }
}

// A host writes any Freq, also one that the knob's grid cannot hold. The
// window's ticks show the rate the lane plays for it and write nothing; a
// mode switch and back keeps the division the lane played.
TEST_F (RateModeWindowTest, AHostsFreqOffTheKnobsGridShowsTheRateTheLanePlays)
{
    struct Case
    {
        int mode;
        float freq;
        const char* text;
    };
    const Case table[] = {
        { syncMode, 0.5f, "1/4 t" }, { syncMode, 0.1f, "16/1" },    { syncMode, 0.0f, "0" },
        { syncMode, 1.0f, "0" },     { freeMode, 0.0f, "0.000Hz" }, { freeMode, 0.123457f, "2.469Hz" },
    };

    for (const auto& c : table)
    {
        SCOPED_TRACE (nameOf (c.mode) + " at " + juce::String (c.freq));
        openLaneIn (c.mode);
        parameter (0, Table::freq).setValueNotifying (c.freq);
        const auto saved = stateOf (*processor);

        for (int tick = 0; tick < 25; ++tick)
            settle();
        EXPECT_EQ (strip().rateValueLabel->getText(), c.text);
        EXPECT_EQ (parameter (0, Table::freq).getValue(), c.freq);
        EXPECT_TRUE (stateOf (*processor) == saved) << "the ticks wrote the state";

        if (c.mode == syncMode && c.freq > 0.02f && c.freq <= 0.98f)
        {
            choose (*strip().rateModeBox, freeMode);
            choose (*strip().rateModeBox, syncMode);
            EXPECT_EQ (CoreAudio::getDivisionText (parameter (0, Table::freq).getValue()), c.text);
            EXPECT_EQ (strip().rateValueLabel->getText(), c.text);
        }
    }
}

// A ratio that is no whole number, loaded or left by a host, shows as the
// lane runs it, and a mode switch and back keeps it.
TEST_F (RateModeWindowTest, ARatioThatIsNoWholeNumberShowsAndStaysAsTheLaneRunsIt)
{
    openLaneIn (ratioMode);
    parameter (0, Table::ratioNum).setRangedValueNotifying (2.5f);
    parameter (0, Table::ratioDenum).setRangedValueNotifying (40.25f);
    const float numerator = parameter (0, Table::ratioNum).getRangedValue();
    const float denominator = parameter (0, Table::ratioDenum).getRangedValue();
    load (*processor, stateOf (*processor));
    settle();

    EXPECT_EQ (strip().ratioNumeratorBox->getText().getFloatValue(), numerator) << strip().ratioNumeratorBox->getText();
    EXPECT_EQ (strip().ratioDenominatorBox->getText().getFloatValue(), denominator)
        << strip().ratioDenominatorBox->getText();

    choose (*strip().rateModeBox, syncMode);
    choose (*strip().rateModeBox, ratioMode);
    EXPECT_EQ (parameter (0, Table::ratioNum).getRangedValue(), numerator);
    EXPECT_EQ (parameter (0, Table::ratioDenum).getRangedValue(), denominator);
}

//==============================================================================
TEST_F (EditorWindowTest, MenuCommandsOpenOverlaysAndResetTheScale)
{
    struct Case
    {
        int item;
        const char* overlayMode; // nullptr: no overlay
        float scaleAfter;
    };
    // A display on which the window fits at 1.5 with four panels.
    const ScopedDisplays large (juce::Rectangle<int> (0, 0, 2560, 1600));
    for (const auto& c :
         { Case { MainMenuBar::aboutItem, "About", 1.5f }, Case { MainMenuBar::settingsItem, "AudioCVSetting", 1.5f },
           Case { MainMenuBar::resetUiScaleItem, nullptr, 1.0f } })
    {
        SCOPED_TRACE (c.item);
        editor.reset();
        storeScale (1.5f);
        makeProcessor().numVisiblePanels = 4;
        open();
        ASSERT_EQ (sizeOf (*editor), juce::Point<int> (1482, 1210));

        editor->getMenuBar().performMenuItem (c.item);

        EXPECT_EQ (editor->getNumVisiblePanels(), 3);
        EXPECT_EQ (processor->numVisiblePanels.load(), 3);
        EXPECT_FLOAT_EQ (editor->getUiScale(), c.scaleAfter);
        EXPECT_EQ (sizeOf (*editor), juce::Point<int> ((int) (c.scaleAfter * 988), (int) (c.scaleAfter * 622)));
        EXPECT_FLOAT_EQ (storedScale(), c.scaleAfter);

        if (c.overlayMode == nullptr)
        {
            EXPECT_EQ (editor->getOverlay(), nullptr);
            continue;
        }
        auto* overlay = editor->getOverlay();
        ASSERT_NE (overlay, nullptr);
        const bool settingsShown = dynamic_cast<AudioCVSettings*> (overlay->getContent()) != nullptr;
        const bool aboutShown = dynamic_cast<About*> (overlay->getContent()) != nullptr;
        EXPECT_EQ (settingsShown, juce::String (c.overlayMode) == "AudioCVSetting");
        EXPECT_EQ (aboutShown, juce::String (c.overlayMode) == "About");
        EXPECT_EQ (overlay->getParentComponent(), &editor->getScaledContent());
        EXPECT_EQ (editor->getScaledContent().getIndexOfChildComponent (overlay),
                   editor->getScaledContent().getNumChildComponents() - 1);
        EXPECT_EQ (overlay->getBounds(), juce::Rectangle<int> (0, 0, 988, 622));
        editor.reset();
    }
}

TEST_F (EditorWindowTest, AnotherOverlayReplacesTheOneShownAndCloseRemovesItKeepingThePanelCount)
{
    SKIP_WITHOUT_DISPLAY();
    open();
    editor->getMenuBar().performMenuItem (MainMenuBar::aboutItem);
    editor->getMenuBar().performMenuItem (MainMenuBar::settingsItem);
    ASSERT_NE (editor->getOverlay(), nullptr);
    int overlays = 0;
    for (auto* child : editor->getScaledContent().getChildren())
        overlays += dynamic_cast<MainSplashScreen*> (child) != nullptr ? 1 : 0;
    EXPECT_EQ (overlays, 1);

    processor->numVisiblePanels = 4; // what a host state may bring meanwhile
    EditorTestBench::OnScreenHost screen (*editor);
    clickOnScreen (screen, editor->getOverlay()->getCloseButton());
    EXPECT_EQ (editor->getOverlay(), nullptr);
    EXPECT_EQ (editor->getNumVisiblePanels(), 3);
    EXPECT_EQ (editor->getHeight(), 622);
}

TEST_F (EditorWindowTest, FooterButtonsChangeThePanelCountWithinOneToFour)
{
    SKIP_WITHOUT_DISPLAY();
    open();
    auto& footer = editor->getFooter();

    struct Step
    {
        bool increase;
        int panelsAfter;
    };
    for (const auto& step : { Step { true, 4 }, Step { true, 4 }, Step { false, 3 }, Step { false, 2 },
                              Step { false, 1 }, Step { false, 1 }, Step { true, 2 } })
    {
        // A new window each time: the host's window follows the editor's size.
        EditorTestBench::OnScreenHost screen (*editor);
        clickOnScreen (screen, step.increase ? footer.getIncreaseButton() : footer.getDecreaseButton());
        EXPECT_EQ (editor->getNumVisiblePanels(), step.panelsAfter);
        EXPECT_EQ (processor->numVisiblePanels.load(), step.panelsAfter);
        EXPECT_EQ (editor->getHeight(), 622 + (step.panelsAfter - 3) * 185);
    }
}

// An overlay opened with three panels, then a state with four arrives: the
// overlay grows with the window, so lane 4 and the footer show dimmed and no
// press reaches them.
TEST_F (EditorWindowTest, AnOverlayCoversTheWholeWindowAfterAStateLoadWithFourPanels)
{
    open();
    editor->getMenuBar().performMenuItem (MainMenuBar::aboutItem);
    auto source = createTestProcessor (deviceNames, journal);
    source->numVisiblePanels = 4;
    load (*processor, stateOf (*source));
    editor->runTimerTick();
    ASSERT_EQ (sizeOf (*editor), juce::Point<int> (988, 807));
    auto* overlay = editor->getOverlay();
    ASSERT_NE (overlay, nullptr);
    EXPECT_EQ (overlay->getBounds(), juce::Rectangle<int> (0, 0, 988, 807));

    // What a press on lane 4, the footer or the corner resizer finds, in the
    // window as the host shows it.
    editor->setVisible (true);
    auto& lane4 = editor->getPanel (3);
    for (juce::Component* target :
         std::initializer_list<juce::Component*> { lane4.activeButton.get(), lane4.sequenceController->gainSlider.get(),
                                                   &editor->getFooter().getDecreaseButton(), &editor->getResizer() })
    {
        const auto at = editor->getLocalPoint (target, target->getLocalBounds().getCentre());
        auto* found = editor->getComponentAt (at);
        EXPECT_TRUE (found == overlay || overlay->isParentOf (found)) << at.toString();
    }

    // What a person sees: lane 4 and the footer dimmed as the rest of the
    // window, against the same window once the overlay is closed.
    const auto dimmed = EditorTestBench::snapshot (*editor, "window_about_after_loading_four_panels");
    editor->componentMessage (overlay, 0, ComponentMessages::close);
    ASSERT_EQ (editor->getOverlay(), nullptr);
    const auto plain = EditorTestBench::paint (*editor);
    const juce::Colour dim (0xbb000000);
    int undimmed = 0;
    for (int y = 600; y < 807; ++y)
        for (int x = 0; x < 988; ++x)
            if (! EditorTestBench::colourNear (dimmed.getPixelAt (x, y),
                                               EditorTestBench::blended (plain.getPixelAt (x, y), dim)))
                ++undimmed;
    EXPECT_EQ (undimmed, 0);
}

// Whatever changes the window's size while an overlay is shown, the overlay
// covers all of it.
TEST_F (EditorWindowTest, AnOverlayFollowsEveryChangeOfTheWindowsSize)
{
    open();
    editor->getMenuBar().performMenuItem (MainMenuBar::settingsItem);
    auto& content = editor->getScaledContent();
    const auto covers = [&] { return editor->getOverlay()->getBounds() == content.getLocalBounds(); };

    editor->componentMessage (&editor->getFooter(), 0, ComponentMessages::viewNumPanelsDec);
    EXPECT_EQ (content.getHeight(), 437);
    EXPECT_TRUE (covers());
    processor->numVisiblePanels = 4;
    processor->stateJustLoaded = true;
    editor->runTimerTick();
    EXPECT_EQ (content.getHeight(), 807);
    EXPECT_TRUE (covers());
    // The host makes the window larger: still all of it, in design units.
    editor->setSize (1482, 1210);
    EXPECT_TRUE (covers());
    EXPECT_TRUE (editor->getOverlay()->getScreenBounds().contains (editor->getScreenBounds()));
}

TEST_F (EditorWindowTest, AudioCvSwitchedOnInTheSettingsOverlayIsChoosableAtOnce)
{
    SKIP_WITHOUT_DISPLAY();
    open();
    audioCvEnabled = false;
    editor->runTimerTick();
    auto& format = editor->getMidiSelector().getFormatBox();
    ASSERT_FALSE (format.isItemEnabled (3));

    editor->getMenuBar().performMenuItem (MainMenuBar::settingsItem);
    auto* settings = dynamic_cast<AudioCVSettings*> (editor->getOverlay()->getContent());
    ASSERT_NE (settings, nullptr);
    EditorTestBench::OnScreenHost screen (*editor);

    clickOnScreen (screen, settings->getEnableButton());
    EXPECT_TRUE (audioCvEnabled.load());
    EXPECT_TRUE (format.isItemEnabled (3));

    clickOnScreen (screen, settings->getDisableButton());
    EXPECT_FALSE (audioCvEnabled.load());
    EXPECT_FALSE (format.isItemEnabled (3));
}

TEST_F (EditorWindowTest, TheAudioCvItemFollowsTheProcessWideSwitchOnEveryTick)
{
    open();
    audioCvEnabled = true;
    editor->runTimerTick();
    auto& format = editor->getMidiSelector().getFormatBox();
    EXPECT_TRUE (format.isItemEnabled (3));

    // Another instance's settings panel switches it off.
    audioCvEnabled = false;
    editor->runTimerTick();
    EXPECT_FALSE (format.isItemEnabled (3));

    audioCvEnabled = true;
    editor->runTimerTick();
    EXPECT_TRUE (format.isItemEnabled (3));
}

//==============================================================================
TEST_F (EditorWindowTest, EachOutputFormatSetsEveryLanesPolarityRangeBoxAndGainOutMode)
{
    open();
    audioCvEnabled = true;
    editor->runTimerTick();
    auto& format = editor->getMidiSelector().getFormatBox();

    struct Case
    {
        int formatItem;
        int polarity, cvRangeItem, gainOutMode;
    };
    // From the default MIDI CC to audio CV and back through both MIDI formats.
    for (const auto& c : { Case { 3, 0, 1, 1 }, Case { 1, 1, 2, 2 }, Case { 3, 0, 1, 1 }, Case { 2, 1, 2, 2 } })
    {
        SCOPED_TRACE (c.formatItem);
        format.setSelectedId (c.formatItem, juce::sendNotificationSync);
        letMessagesArrive();

        EXPECT_EQ (processor->midiOutput->getOutputMode(), c.formatItem - 1);
        for (int lane = 0; lane < 4; ++lane)
        {
            SCOPED_TRACE (lane);
            auto& panel = editor->getPanel (lane);
            EXPECT_EQ (processor->lanes[(size_t) lane].shaper->getPolarity(), c.polarity);
            EXPECT_EQ (cvRangeBoxOf (panel).getSelectedId(), c.cvRangeItem);
            EXPECT_EQ (parameter (lane, Table::gainOutMode).getIntValue(), c.gainOutMode);
            EXPECT_EQ (panel.midiOutPanel->getOutputFormat(), c.formatItem - 1);
        }
    }
    // Audio CV closed the device: nothing shows selected.
    format.setSelectedId (3, juce::sendNotificationSync);
    EXPECT_EQ (editor->getMidiSelector().getDeviceBox().getSelectedId(), 0);
}

namespace
{
// The four boxes of the output settings bar, as their selected item ids.
std::array<int, 4> shownOutputSettings (TidewellAudioProcessorEditor& editor)
{
    auto& bar = editor.getMidiSelector();
    return { bar.getDeviceBox().getSelectedId(), bar.getChannelBox().getSelectedId(),
             bar.getFormatBox().getSelectedId(), bar.getRateBox().getSelectedId() };
}
} // namespace

// Each choice in the output settings bar, one after the other: the output
// holds it, the bar shows what the output holds, and closing and opening the
// window again, or loading the saved state into another instance, shows the
// same and saves the same.
TEST_F (EditorWindowTest, EachOutputBarChoiceLandsInTheOutputAndShowsAgainAfterAReopenAndAReload)
{
    const juce::StringArray devices { "Synth A", "Synth B", "broken C" }; // the last refuses to open
    processor = createTestProcessor (devices, journal);
    audioCvEnabled = true;
    open();

    enum Box
    {
        device,
        channel,
        format,
        rate
    };
    struct Case
    {
        const char* name;
        Box box;
        int itemId;
        std::function<bool (const ProcessorMidiOutput&)> holds;
        int shownId; // in that box afterwards
    };
    const Case cases[] = {
        { "SYNTH B", device, 2, [] (auto& o) { return o.getDeviceName() == "Synth B"; }, 2 },
        { "a device that does not open", device, 3, [] (auto& o) { return o.getSelectedDeviceIndex() == -1; }, 0 },
        { "MIDI TO HOST", device, 4, [] (auto& o) { return o.isSendingToHost(); }, 4 },
        { "channel 7", channel, 7, [] (auto& o) { return o.getChannel() == 7; }, 7 },
        { "MIDI SYSEX", format, 2, [] (auto& o) { return o.getOutputMode() == 1 && o.isSendingToHost(); }, 2 },
        { "100 a second", rate, 10, [] (auto& o) { return o.getMessageRate() == 100; }, 10 },
        { "AUDIO CV", format, 3, [] (auto& o) { return o.getOutputMode() == 2; }, 3 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto& bar = editor->getMidiSelector();
        juce::ComboBox* boxes[] = { &bar.getDeviceBox(), &bar.getChannelBox(), &bar.getFormatBox(), &bar.getRateBox() };
        boxes[c.box]->setSelectedId (c.itemId, juce::sendNotificationSync);
        letMessagesArrive();
        editor->runTimerTick();

        EXPECT_TRUE (c.holds (*processor->midiOutput));
        const auto shown = shownOutputSettings (*editor);
        EXPECT_EQ (shown[(size_t) c.box], c.shownId);
        const auto saved = stateBytes (*processor);

        editor.reset();
        open();
        letMessagesArrive();
        EXPECT_EQ (shownOutputSettings (*editor), shown) << "reopened";
        EXPECT_TRUE (stateBytes (*processor) == saved) << firstDifference (stateBytes (*processor), saved);

        // A state saved without a destination loads as sending to the host.
        auto reloaded = createTestProcessor (devices, journal);
        loadStateBytes (*reloaded, saved);
        TidewellAudioProcessorEditor reloadedWindow (*reloaded);
        reloadedWindow.runTimerTick();
        auto expected = shown;
        if (shown[device] == 0 && shown[format] != 3)
            expected[device] = 4;
        EXPECT_EQ (shownOutputSettings (reloadedWindow), expected) << "reloaded";
        if (expected == shown)
        {
            EXPECT_TRUE (stateBytes (*reloaded) == saved) << firstDifference (stateBytes (*reloaded), saved);
        }
    }
}

//==============================================================================
TEST_F (EditorWindowTest, AKnobDragOpensAndEndsOneHostGestureOnlyForAutomatableParameters)
{
    open();
    auto& panel = editor->getPanel (0);
    auto& gain = *panel.sequenceController->gainSlider;
    EditorTestBench::MouseEventSender mouse (gain);
    const auto centre = gain.getLocalBounds().getCentre().toFloat();
    host.clear();
    mouse.press (centre);
    mouse.drag (centre.translated (0.0f, -30.0f));
    mouse.release (centre.translated (0.0f, -30.0f));

    const std::vector<int> gainOnly { hostIndex (0, Table::gain) };
    EXPECT_EQ (host.begun, gainOnly);
    EXPECT_EQ (host.ended, gainOnly);
    EXPECT_FALSE (host.changed.empty());
    EXPECT_GT (parameter (0, Table::gain).getRangedValue(), 0.0f);

    // A drag on a control of a parameter the host cannot automate.
    host.clear();
    editor->componentParamGestureBegin (&panel, Table::ratioNum);
    editor->componentParamChanged (&panel, Table::ratioNum, 9.0f);
    editor->componentParamGestureEnd (&panel, Table::ratioNum);
    EXPECT_TRUE (host.begun.empty());
    EXPECT_TRUE (host.ended.empty());
    EXPECT_TRUE (host.changed.empty());
    EXPECT_FLOAT_EQ (parameter (0, Table::ratioNum).getRangedValue(), 9.0f);
}

TEST_F (EditorWindowTest, AWindowClosedDuringAKnobDragEndsTheHostGesture)
{
    open();
    auto& swing = *editor->getPanel (2).sequenceController->swingSlider;
    EditorTestBench::MouseEventSender mouse (swing);
    const auto centre = swing.getLocalBounds().getCentre().toFloat();
    mouse.press (centre);
    mouse.drag (centre.translated (0.0f, -20.0f));
    ASSERT_EQ (host.begun, std::vector<int> { hostIndex (2, Table::swing) });

    editor.reset();
    EXPECT_EQ (host.ended, std::vector<int> { hostIndex (2, Table::swing) });
}

TEST_F (EditorWindowTest, TheSlewKnobsEchoDoesNotRewriteHostAutomation)
{
    open();
    // Host automation between the knob's 0.01 steps.
    parameter (1, Table::slew).setValueNotifying (0.4237f);
    host.clear();
    for (int tick = 0; tick < 3; ++tick)
    {
        editor->runTimerTick();
        letMessagesArrive();
    }
    EXPECT_FLOAT_EQ (parameter (1, Table::slew).getValue(), 0.4237f);
    EXPECT_TRUE (host.changed.empty());

    // The host moves on before the echo of the value shown arrives: the
    // echo is still only the window showing a value, not the user's.
    parameter (1, Table::slew).setValueNotifying (0.2f);
    editor->runTimerTick();
    parameter (1, Table::slew).setValueNotifying (0.7f);
    host.clear();
    letMessagesArrive();
    EXPECT_FLOAT_EQ (parameter (1, Table::slew).getValue(), 0.7f);
    EXPECT_TRUE (host.changed.empty());

    // A real move of one step still reaches the host.
    editor->runTimerTick();
    letMessagesArrive();
    editor->componentParamChanged (&editor->getPanel (1), Table::slew, 0.72f);
    EXPECT_FLOAT_EQ (parameter (1, Table::slew).getValue(), 0.72f);
    EXPECT_EQ (host.changed, std::vector<int> { hostIndex (1, Table::slew) });
}

TEST_F (EditorWindowTest, ATitleTypedInAPanelNamesThatLanesSlot)
{
    open();
    editor->componentMessage (&editor->getPanel (2), ComponentMessages::laneTitleTag, "LEAD");
    EXPECT_EQ (processor->midiOutput->getSlotName (2), "LEAD");
    EXPECT_EQ (processor->midiOutput->getSlotName (1), "");
}

TEST_F (EditorWindowTest, TheStepIndicatorsFollowTheStepAnActiveLanePlaysAndStayInAnInactiveOne)
{
    makeProcessor();
    parameter (0, Table::active).setBoolValueNotifying (true);
    ProcessorTestHost blocks (*processor, 48000.0, 512);
    blocks.playHead.play (120.0, 0.0);
    open();
    auto& playing = editor->getPanel (0).curvesView->getIndicator();
    auto& resting = editor->getPanel (1).curvesView->getIndicator();
    const int restingBefore = resting.getCurrentStep();

    // Half a second at 120 beats a minute: two quarter-note steps on.
    for (int block = 0; block < 48; ++block)
    {
        blocks.midi.clear();
        blocks.runBlock (512);
    }
    editor->runTimerTick();

    const int played = processor->lanes[0].curveEngine->getCurrentStep();
    ASSERT_GT (played, 0);
    EXPECT_EQ (playing.getCurrentStep(), played);
    EXPECT_EQ (resting.getCurrentStep(), restingBefore);
}
