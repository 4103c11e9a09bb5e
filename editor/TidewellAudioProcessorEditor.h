#pragma once

#include "ComponentParamChangedListener.h"
#include "EditorWindowGeometry.h"
#include "SharedLookAndFeel.h"
#include "TidewellAudioProcessor.h"
#include "frame/MainFooter.h"
#include "frame/MainMenuBar.h"
#include "frame/MainMenuBarBackground.h"
#include "frame/UIMainBackground.h"
#include "frame/UIMidiSelector.h"
#include "lane/SequencePanel.h"
#include "overlays/MainSplashScreen.h"
#include "widgets/CustomViewport.h"
#include "widgets/ScreenCornerResizer.h"

#include <array>
#include <memory>
#include <set>

// The plug-in window: the menu bar, the output settings bar, one to four lane
// panels in a scrolling container and the footer, laid out in a design space
// 988 units wide and scaled as a whole to the window's width at a fixed
// aspect ratio. Its 40 ms timer shows the processor's state in the panels;
// the panels' messages come back here and become parameter changes, output
// settings and window commands.
//
// Message thread only: the host builds and deletes it there, and the timer
// and every handler run there. It reads the processor's parameters and
// engine data without a lock; it changes devices and the output mode only
// through the processor's locked calls.
class TidewellAudioProcessorEditor : public juce::AudioProcessorEditor,
                                     private juce::Timer,
                                     public ComponentParamChangedListener
{
public:
    static constexpr int numLanes = TidewellAudioProcessor::numLanes;
    static constexpr int timerIntervalMs = 40;

    explicit TidewellAudioProcessorEditor (TidewellAudioProcessor& processor);
    ~TidewellAudioProcessorEditor() override;

    // Shows n lane panels and stores the count in the processor, for the
    // host to save: the user's panel commands and a loaded state's count.
    void setNumVisiblePanels (int n);
    int getNumVisiblePanels() const noexcept { return numVisiblePanels; }
    float getUiScale() const noexcept { return uiScale; }
    bool isHostedMode() const noexcept { return hostedMode; }

    // One tick of the window's timer, for tests.
    void runTimerTick() { timerCallback(); }

    SequencePanel& getPanel (int lane) { return *sequencePanels[(size_t) lane]; }
    UIMidiSelector& getMidiSelector() { return *midiSelector; }
    MainMenuBar& getMenuBar() { return *menuBar; }
    MainFooter& getFooter() { return *footer; }
    MainMenuBarBackground& getMenuBarBackground() { return *menuBarBackground; }
    MainSplashScreen* getOverlay() { return overlay.get(); }
    juce::Component& getScaledContent() { return *mainRescaleComp; }
    juce::Component& getResizer() { return *resizer; }
    CustomViewport& getViewport() { return *viewport; }
    juce::ComponentBoundsConstrainer& getWindowConstrainer() { return constrainer; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseUp (const juce::MouseEvent&) override;

    void componentParamChanged (juce::Component* source, int index, float value) override;
    void componentParamGestureBegin (juce::Component* source, int index) override;
    void componentParamGestureEnd (juce::Component* source, int index) override;
    void componentMessage (juce::Component* source, int value, juce::String message) override;

private:
    void timerCallback() override;

    // Shows n lane panels at the current scale and stores nothing: opening the
    // window, and the hosting product's fixed three panels, change no state.
    void showPanels (int n);

    // Construction, in its steps.
    void setUpConstrainer();
    void createFrame();
    void createLanePanels();
    void enterNormalMode();
    void enterHostedMode();
    LaneBinding bindingForLane (int lane);

    // The timer's parts.
    void refreshLaneAfterLoad (int lane);
    void pushLaneParameters (int lane, bool all);
    void pushParameter (int lane, int index);
    void showCurrentStep (int lane);
    void showSelectedDevice();
    void refreshOutputSettings();
    void pinHostedScale();

    // Upward messages.
    int laneOfPanel (const juce::Component* source) const;
    void setLaneParameter (int lane, int index, float value);
    GenericParameter* automatableParameterOf (juce::Component* source, int index) const;
    bool isEchoOfShownValue (int lane, int index, float value) const;
    void applyOutputFormat (int format);
    void handleMenuCommand (const juce::String& message);
    void handleFooterCommand (const juce::String& message);
    void handleOverlayCommand (const juce::String& message);
    void showOverlay (const juce::String& mode);
    void endOpenGestures();

    TidewellAudioProcessor& processor;
    SharedLookAndFeel lookAndFeel;
    std::unique_ptr<juce::Component> lanesContainer;
    int numVisiblePanels = 3;
    std::array<std::unique_ptr<SequencePanel>, numLanes> sequencePanels;
    std::unique_ptr<ScreenCornerResizer> resizer;
    juce::ComponentBoundsConstrainer constrainer;
    EditorWindowGeometry::Limits limits {};
    juce::Rectangle<int> overlayBounds { 0, 0, 988, 622 };
    std::unique_ptr<MainSplashScreen> overlay;
    bool hostedMode = false;
    int topOffset = 0;
    bool extWindowMode = false;
    float uiScale = 1.0f;
    std::unique_ptr<juce::Component> mainRescaleComp;
    std::unique_ptr<UIMainBackground> background;
    std::unique_ptr<MainMenuBarBackground> menuBarBackground;
    std::unique_ptr<UIMidiSelector> midiSelector;
    std::unique_ptr<CustomViewport> viewport;
    std::unique_ptr<MainFooter> footer;
    std::unique_ptr<MainMenuBar> menuBar;
    // Each lane parameter's normalised value as the panels last showed it.
    std::array<std::array<float, (size_t) LaneParameterTable::numParameters>, numLanes> shownValues {};
    // Host gestures begun by a drag and not yet ended: (lane, index).
    std::set<std::pair<int, int>> openGestures;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TidewellAudioProcessorEditor)
};
