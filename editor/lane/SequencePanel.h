#pragma once

#include "ComponentParamSender.h"
#include "curve/BezierPresetPanel.h"
#include "curve/DrawPanel_Curves.h"
#include "curve/SegmentShape.h"
#include "lane/DrawPanel_Steps.h"
#include "lane/LaneBinding.h"
#include "lane/MidiSlotWriter.h"
#include "lane/SequenceController.h"
#include "lane/UIMidiOut.h"
#include "widgets/MeterDisplaySmall.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// One lane's whole editing surface: the control strip, the step and curve
// views in their scrolling viewports, the segment preset strip, the title,
// the Active, zoom, snap, LOAD and SAVE buttons, the meter and, behind the
// gear button, the lane's MIDI output panel.
//
// User actions go up to the window as lane parameter messages (table index
// 0..17); MIDI output settings are written straight into the lane's slot. The
// window shows parameter values through the three setters, which send
// nothing themselves. Message thread only.
class SequencePanel : public juce::Component,
                      public ComponentParamSender,
                      public ComponentParamChangedListener,
                      public juce::Button::Listener,
                      public juce::Label::Listener
{
public:
    // Item ids of the right-click segment menu.
    enum SegmentMenuItem
    {
        copyItem = 1,
        pasteItem = 2,
        saveItem = 3
    };

    // The lane names what the panel may reach; the curve view is created by
    // createCurvesPanel.
    explicit SequencePanel (const LaneBinding& lane);
    ~SequencePanel() override;

    //==============================================================================
    // Wiring, by the window right after construction.
    void createCurvesPanel (CoreAudio::BezierCurveWavetable& curve);
    void setSegmentFlags (std::vector<std::atomic<bool>>* flags);
    void setStepData (std::vector<CoreAudio::StepValue>* records);

    // Values shown by the window's timer; they send nothing themselves.
    void setBoolParameter (int index, bool on);
    void setIntParameter (int index, int value);
    void setFloatParameter (int index, float value);

    // After a state load: the MIDI output panel shows the slot's target,
    // format, range and type; the slot keeps its stored range.
    void refreshMidiOutPanel();

    void setSequenceType (int type);
    void setCurrentStep (int step);
    void setNumSteps (int n);
    void refreshFromEngine();
    void setTitleText (const juce::String& text);
    void reloadUserPresets();

    // The step of the control strip's knob for a lane parameter, 0 for a
    // parameter no knob shows.
    double getControlInterval (int index) const;

    int getLaneIndex() const noexcept { return lane.laneIndex; }
    int getHZoomLevel() const noexcept { return hZoomLevel; }
    int getLastClickedStep() const noexcept { return lastClickedStep; }
    const SegmentShape& getSegmentClipboard() const noexcept { return segmentClipboard; }

    // The right-click menu for the segment starting at the given column.
    juce::PopupMenu createSegmentMenu (int segment) const;
    // What a choice in the segment menu does for the segment starting at the
    // given column (0 = dismissed); the menu itself runs modally in mouseDown.
    void handleSegmentMenuResult (int itemId, int segment);
    // LOAD and SAVE with the file already chosen (an empty File = cancelled).
    void loadSequencePresetFrom (const juce::File& file);
    void saveSequencePresetTo (const juce::File& file);

    //==============================================================================
    void componentParamChanged (juce::Component* source, int index, float value) override;
    void componentParamGestureBegin (juce::Component* source, int index) override;
    void componentParamGestureEnd (juce::Component* source, int index) override;
    void componentMessage (juce::Component* source, int value, juce::String message) override;

    void buttonClicked (juce::Button* button) override;
    void labelTextChanged (juce::Label* label) override;

    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    //==============================================================================
    // The children, in creation and stacking order; the two views come last.
    std::unique_ptr<juce::Viewport> stepsViewport, curvesViewport;
    std::unique_ptr<juce::Label> zoomLabel;
    std::unique_ptr<SequenceController> sequenceController;
    std::unique_ptr<juce::TextButton> hZoomOutButton, hZoomInButton;
    std::unique_ptr<BezierPresetPanel> presetPanel;
    std::unique_ptr<juce::TextButton> loadButton, saveButton;
    std::unique_ptr<juce::Label> titleLabel;
    std::unique_ptr<juce::ShapeButton> activeButton, midiOutButton;
    std::unique_ptr<MeterDisplaySmall> meter;
    std::unique_ptr<juce::TextButton> snapVButton, snapHButton;
    std::unique_ptr<juce::Label> snapLabel;
    std::unique_ptr<UIMidiOut> midiOutPanel;
    std::unique_ptr<DrawPanel_Steps> stepsView;
    std::unique_ptr<DrawPanel_Curves> curvesView;

private:
    void createChildren();
    void styleChildren();
    void deleteChildren();

    void zoomBy (int step);
    void flipSnap (juce::TextButton& button, int index);
    void chooseAndLoadSequencePreset();
    void chooseAndSaveSequencePreset();
    void showSegmentCount (int n);

    void handleMidiOutReport (int index, float value);
    void handleMidiOutMessage (int value, const juce::String& message);

    WaveformEditor* getCurveEditor() const;
    // The segment starting column under an x of the curve editor, or -1 when
    // no active segment lies there.
    int segmentAt (float editorX) const;
    bool isCurveEditorUnder() const;
    bool isPointerOverPanel() const;
    void showSegmentMenu (const juce::MouseEvent&, int segment);
    void applySelectedPreset (int segment);

    LaneBinding lane;
    // Until the panel has a lane, the MIDI output panel's settings reach no slot.
    MidiSlotWriter slotWriter;
    SegmentShape segmentClipboard;
    int hZoomLevel = 0;
    int lastClickedStep = 0;
    // The segment the selected preset was last painted into during a drag.
    int lastPaintedSegment = -1;
    // Set while the panel shows what the slot and the lane store: the MIDI
    // output panel's reports then must not reach the slot or the window. The
    // boxes' handlers run before it is cleared, so that none reports later,
    // over a state a host may load meanwhile.
    bool refreshingMidiOutPanel = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SequencePanel)
};
