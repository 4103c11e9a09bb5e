/*
 * Routes edits between a lane's child controls, the window and the lane's MIDI slot. Listener
 * callbacks bring the views up to date for zoom, snap, type and step count and then forward the
 * value to the window, while MIDI output settings go to the slot writer. Values coming down from
 * the window set buttons and labels silently, and a flag mutes the MIDI panel meanwhile. The curve
 * view is null until createCurvesPanel has run; the step view exists from construction on. Mouse
 * handlers share the preset strip's selection and lastPaintedSegment to paint presets. After a
 * modal menu or chooser, the panel is checked for deletion before it is touched.
 */
#include "lane/SequencePanel.h"

#include "ComponentMessages.h"
#include "LaneParameterTable.h"
#include "Palette.h"
#include "PresetFiles.h"
#include "StateDocumentReader.h"
#include "lane/LaneIcons.h"

#include <cmath>

namespace
{
using Table = LaneParameterTable;

// The longest lane name a saved state keeps; a longer title would come back
// shorter after the next reload.
constexpr int maxTitleLength = StateDocumentReader::maxNameLength;
// With 64 pixels per step at level 0, the range -3 to 3 runs from 8 to 512 pixels per step.
constexpr int minZoomLevel = -3;
constexpr int maxZoomLevel = 3;
// Width of one step in the views at zoom level 0.
constexpr double stepWidthAtLevel0 = 64.0;
// The step views' and the curve views' types of the lane's Type parameter.
constexpr int curvesType = 1;
// The most points a segment may have to be saved as a user preset.
constexpr int maxPresetPoints = ModuleParams::BezierCurveParameter::smallShapeCapacity;
// The component the window scales; menus open inside it.
const char* const menuParentId = "mainRescaleComp";

const juce::Colour dimText (Palette::dimScale);

void styleSmallLabel (juce::Label& label)
{
    label.setFont (juce::Font (10.0f, juce::Font::plain));
    label.setJustificationType (juce::Justification::centredRight);
    label.setEditable (false, false, false);
    label.setColour (juce::Label::textColourId, dimText);
    label.setColour (juce::TextEditor::textColourId, juce::Colours::black);
    label.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0x00000000));
}

// The path data must be in the binary form that juce::Path reads. The button is not resized to the
// icon, so it keeps the bounds given in resized(), and the icon is scaled into them with its
// proportions kept. One colour serves all three mouse states while the toggle is on, so a lit
// button looks the same under the pointer.
void styleShapeButton (juce::ShapeButton& button, const unsigned char* data, std::size_t size)
{
    juce::Path shape;
    shape.loadPathFromData (data, size);
    button.setShape (shape, false, true, false);
    const juce::Colour down (Palette::accent);
    button.setOnColours (down, down, down);
    button.shouldUseOnColours (true);
}

// Each level doubles or halves the width: level -3 gives 0.125, level 0 gives 1 and level 3 gives
// 8.
double zoomFactor (int level)
{
    return std::pow (2.0, (double) level);
}

// Where a step starts in the views at a zoom level, truncated to whole pixels.
int stepStart (int level, int step)
{
    // Level -1 and step 3 give 0.5 * 64 * 3 = 96. mouseUp() divides by the same step width to go
    // from a pixel back to a step, so the two must stay in agreement.
    return (int) (zoomFactor (level) * stepWidthAtLevel0 * step);
}
} // namespace

// The slot writer is built from the lane member, not the argument, which works because lane is
// declared before slotWriter in the class. A lane without a MIDI output gives the writer a null
// slot.
SequencePanel::SequencePanel (const LaneBinding& laneToEdit)
    : ComponentParamSender (static_cast<juce::Component&> (*this)), lane (laneToEdit),
      slotWriter (lane.midiOutput != nullptr ? lane.midiOutput->getSlot (lane.laneIndex) : nullptr)
{
    // Must come before setSize(): the size change calls resized(), which dereferences the children
    // without testing them.
    createChildren();
    setSize (1024, 400);

    sequenceController->addListener (this);
    // With nested children included, a press on any control of the strip also reaches mouseDown()
    // here, which then drops the preset selection.
    sequenceController->addMouseListener (this, true);
    presetPanel->addListener (this);
    midiOutPanel->setVisible (false);
    midiOutPanel->addListener (this);

    styleShapeButton (*activeButton, LaneIcons::powerPathData, LaneIcons::powerPathDataSize);
    styleShapeButton (*midiOutButton, LaneIcons::gearPathData, LaneIcons::gearPathDataSize);
    midiOutButton->setToggleState (false, juce::dontSendNotification);
    // Runs after setSize(), when resized() has already given the meter its bounds.
    meter->layoutScale();
    snapVButton->setToggleState (false, juce::dontSendNotification);
    snapHButton->setToggleState (false, juce::dontSendNotification);
    titleLabel->setFont (juce::Font ("Bitstream_Mono", 11.0f, juce::Font::plain));

    for (auto* button : std::initializer_list<juce::Button*> {
             hZoomOutButton.get(), hZoomInButton.get(), loadButton.get(), saveButton.get(), snapVButton.get(),
             snapHButton.get(), activeButton.get(), midiOutButton.get() })
        button->addListener (this);
}

SequencePanel::~SequencePanel()
{
    // Deleting the children here, and not through the implicit member destruction, keeps lane,
    // slotWriter and the refresh flag alive while the children go. Those members are declared
    // after the children and would otherwise be destroyed first.
    deleteChildren();
}

void SequencePanel::createChildren()
{
    // Adding a child does not hand over ownership: the unique_ptr that takes the returned pointer
    // owns it, and the parent merely refers to it.
    auto add = [this] (auto* child)
    {
        addAndMakeVisible (*child);
        return child;
    };
    const juce::Colour normal (Palette::dimScale), over (Palette::text), down (Palette::accent);

    stepsViewport.reset (add (new juce::Viewport ("scrollPaneSteps")));
    curvesViewport.reset (add (new juce::Viewport ("scrollPaneCurves")));
    zoomLabel.reset (add (new juce::Label ("new label", juce::translate ("ZOOM"))));
    sequenceController.reset (add (new SequenceController()));
    hZoomOutButton.reset (add (new juce::TextButton ("new button")));
    hZoomInButton.reset (add (new juce::TextButton ("new button")));
    presetPanel.reset (add (new BezierPresetPanel()));
    loadButton.reset (add (new juce::TextButton ("btn_load_preset")));
    saveButton.reset (add (new juce::TextButton ("btn_save_preset")));
    titleLabel.reset (add (new juce::Label ("new label", juce::translate ("SEQ > DESTINATION"))));
    activeButton.reset (add (new juce::ShapeButton ("btn", normal, over, down)));
    midiOutButton.reset (add (new juce::ShapeButton ("btn", normal, over, down)));
    meter.reset (add (new MeterDisplaySmall()));
    snapVButton.reset (add (new juce::TextButton ("btn_snap_grid")));
    snapHButton.reset (add (new juce::TextButton ("btn_snap_grid")));
    snapLabel.reset (add (new juce::Label ("new label", juce::translate ("SNAP"))));
    // Added last, so it lies in front of the viewports, buttons and meter it overlaps when the
    // gear button shows it. The constructor hides it again.
    midiOutPanel.reset (add (new UIMidiOut()));
    styleChildren();

    stepsView = std::make_unique<DrawPanel_Steps>();
    // The false keeps ownership with stepsView; with true the viewport would delete the view as
    // well. The same holds for the curve view in createCurvesPanel().
    stepsViewport->setViewedComponent (stepsView.get(), false);
    // Both viewports occupy the same rectangle, so one has to be hidden. The curve viewport is the
    // visible one until setSequenceType() decides.
    stepsViewport->setVisible (false);
}

void SequencePanel::styleChildren()
{
    for (auto* viewport : { stepsViewport.get(), curvesViewport.get() })
    {
        // Horizontal scroll bar only; the last two flags also rule out scrolling by wheel in a
        // direction that has no bar.
        viewport->setScrollBarsShown (false, true, false, false);
        viewport->setScrollBarThickness (9);
    }

    styleSmallLabel (*zoomLabel);
    styleSmallLabel (*snapLabel);

    hZoomOutButton->setButtonText (juce::translate ("-"));
    hZoomInButton->setButtonText (juce::translate ("+"));
    loadButton->setButtonText (juce::translate ("LOAD"));
    saveButton->setButtonText (juce::translate ("SAVE"));
    snapVButton->setButtonText (juce::translate ("V"));
    snapHButton->setButtonText (juce::translate ("H"));

    titleLabel->setJustificationType (juce::Justification::centredLeft);
    // One click opens the editor, and losing the focus keeps the typed text instead of discarding
    // it.
    titleLabel->setEditable (true, true, false);
    titleLabel->setColour (juce::Label::textColourId, dimText);
    titleLabel->setColour (juce::TextEditor::textColourId, juce::Colours::white);
    titleLabel->setColour (juce::TextEditor::backgroundColourId, juce::Colour (0x00000000));
    titleLabel->addListener (this);
}

void SequencePanel::deleteChildren()
{
    // Each view goes before the viewport that shows it.
    zoomLabel.reset();
    sequenceController.reset();
    hZoomOutButton.reset();
    hZoomInButton.reset();
    presetPanel.reset();
    loadButton.reset();
    saveButton.reset();
    titleLabel.reset();
    activeButton.reset();
    midiOutButton.reset();
    meter.reset();
    snapVButton.reset();
    snapHButton.reset();
    snapLabel.reset();
    midiOutPanel.reset();
    stepsView.reset();
    curvesView.reset();
    curvesViewport.reset();
    stepsViewport.reset();
}

//==============================================================================
void SequencePanel::createCurvesPanel (CoreAudio::BezierCurveWavetable& curve)
{
    // Detaches any earlier view before the assignment below destroys it, so the viewport is not
    // left showing a deleted component.
    curvesViewport->setViewedComponent (nullptr, false);
    curvesView = std::make_unique<DrawPanel_Curves> (&curve);
    curvesViewport->setViewedComponent (curvesView.get(), false);
    curvesView->addListener (this);
    // Nested children are included because presses and drags land on the editor inside the view.
    // Their events carry coordinates of the component that was hit, which is why the mouse
    // handlers convert them.
    curvesView->addMouseListener (this, true);
}

// Has no effect before createCurvesPanel(), and the flags are not remembered for a view created
// later, so the curve view must be made first.
void SequencePanel::setSegmentFlags (std::vector<std::atomic<bool>>* flags)
{
    if (curvesView != nullptr)
        curvesView->setSegmentFlags (flags);
}

void SequencePanel::setStepData (std::vector<CoreAudio::StepValue>* records)
{
    stepsView->setStepData (records);
}

//==============================================================================
void SequencePanel::setBoolParameter (int index, bool on)
{
    // Toggle states are set without notification, and no branch sends a parameter. An index other
    // than the three handled here is ignored.
    auto* editor = getCurveEditor();

    if (index == Table::active)
        activeButton->setToggleState (on, juce::dontSendNotification);

    if (index == Table::snapGridH)
    {
        snapHButton->setToggleState (on, juce::dontSendNotification);
        if (editor != nullptr)
            editor->setSnapGridH (on);
        // The step view takes the horizontal snap alone; the vertical one below exists just for
        // the curve editor.
        stepsView->setSnapGridH (on);
    }

    if (index == Table::snapGridV)
    {
        snapVButton->setToggleState (on, juce::dontSendNotification);
        if (editor != nullptr)
            editor->setSnapGridV (on);
    }
}

void SequencePanel::setIntParameter (int index, int value)
{
    // Every index is offered to the control strip first; the branches below add what other parts
    // of the panel must show for it.
    sequenceController->setIntParameter (index, value);

    if (index == Table::gainOutMode)
    {
        // Stored modes count from 1 and meter polarities from 0: mode 2 becomes polarity 1. A
        // value outside 1 to 3 leaves the meter as it was. handleMidiOutMessage() uses the same
        // mapping the other way round.
        if (value >= 1 && value <= 3)
            meter->setPolarity (value - 1);
        // What the lane stores, shown: it goes back to no one.
        refreshingMidiOutPanel = true;
        midiOutPanel->setCvOutputRange (value, juce::sendNotificationSync);
        refreshingMidiOutPanel = false;
    }
    else if (index == Table::type)
    {
        setSequenceType (value);
    }
    else if (index == Table::hzoom)
    {
        // An out-of-range level is limited, so 5 is shown as 3. Unlike zoomBy(), this neither
        // scrolls the viewports nor reports the level.
        hZoomLevel = juce::jlimit (minZoomLevel, maxZoomLevel, value);
        stepsView->setHZoom (hZoomLevel);
        if (curvesView != nullptr)
            curvesView->setHZoom (hZoomLevel);
    }
}

void SequencePanel::setFloatParameter (int index, float value)
{
    sequenceController->setFloatParameter (index, value);
}

void SequencePanel::refreshMidiOutPanel()
{
    // Looked up again on each refresh; without an output or a slot the panel keeps showing what it
    // had.
    auto* slot = lane.midiOutput != nullptr ? lane.midiOutput->getSlot (lane.laneIndex) : nullptr;
    if (slot == nullptr)
        return;

    // Type and range are read before the panel is touched, so the values shown below come from one
    // reading of the slot.
    const int type = slot->getType();
    const int minValue = slot->getMinValue();
    const int maxValue = slot->getMaxValue();
    const bool isParameter = type == CoreAudio::MidiOutputSlot::rpn || type == CoreAudio::MidiOutputSlot::nrpn;

    // The panel reports its full range while it rebuilds its boxes; those
    // reports must not reach the slot, which keeps the range it has.
    refreshingMidiOutPanel = true;
    midiOutPanel->showTarget (slot->getController(), slot->getLsbController(),
                              lane.midiOutput->getSlotSysExText (lane.laneIndex));

    // An RPN or NRPN has no LSB controller to show 14 BIT by: its 14-bit flag
    // does, before the boxes are rebuilt for that range.
    if (isParameter && slot->is14Bit())
        midiOutPanel->showFourteenBitParameter();

    midiOutPanel->setOutputFormat (lane.midiOutput->getOutputMode());
    midiOutPanel->setValue (ComponentMessages::midiOutMinValueIndex, (float) minValue);
    midiOutPanel->setValue (ComponentMessages::midiOutMaxValueIndex, (float) maxValue);
    // Comes last and notifies synchronously: the handlers it triggers run before the flag is
    // cleared on the next line, so their reports are still dropped.
    midiOutPanel->setEventType (type, juce::sendNotificationSync);
    refreshingMidiOutPanel = false;
}

// Shared by the window's setter and by the strip's own report, and sends nothing itself. Type 1
// shows the curves and leaves the step view's draw mode untouched; any other type is passed to the
// step view as its draw mode. Loading, saving, presets and vertical snap apply to curves, so they
// are hidden or disabled for the other types, while horizontal snap stays enabled.
void SequencePanel::setSequenceType (int type)
{
    const bool curves = type == curvesType;
    curvesViewport->setVisible (curves);
    stepsViewport->setVisible (! curves);
    if (! curves)
        stepsView->setDrawMode (type);
    loadButton->setVisible (curves);
    saveButton->setVisible (curves);
    snapVButton->setEnabled (curves);
    presetPanel->setVisible (curves);
}

void SequencePanel::setCurrentStep (int step)
{
    if (curvesView != nullptr)
        curvesView->setCurrentStep (step);
    stepsView->setCurrentStep (step);
}

// Updates both views without reporting. showSegmentCount() is the variant that also tells the
// window.
void SequencePanel::setNumSteps (int n)
{
    stepsView->setNumSteps (n);
    if (curvesView != nullptr)
        curvesView->setSegmentCount (n);
}

// Both views are refreshed, the hidden one too, so switching the type later does not bring up old
// values.
void SequencePanel::refreshFromEngine()
{
    if (curvesView != nullptr)
        curvesView->refresh();
    stepsView->loadStepValues();
}

double SequencePanel::getControlInterval (int index) const
{
    const juce::Slider* knob = nullptr;
    switch (index)
    {
    case Table::swing:
        knob = sequenceController->swingSlider.get();
        break;
    case Table::offset:
        knob = sequenceController->offsetSlider.get();
        break;
    case Table::gain:
        knob = sequenceController->gainSlider.get();
        break;
    case Table::slew:
        knob = sequenceController->slewSlider.get();
        break;
    default:
        break;
    }
    // Any index outside the four cases leaves the pointer null and yields 0, so a caller must not
    // divide by the result untested.
    return knob != nullptr ? knob->getInterval() : 0.0;
}

void SequencePanel::setTitleText (const juce::String& text)
{
    // Set silently, so a title coming from the window does not go back to it through
    // labelTextChanged(). The text is cut but, unlike typed text, not changed to upper case.
    titleLabel->setText (text.substring (0, maxTitleLength), juce::dontSendNotification);
}

void SequencePanel::reloadUserPresets()
{
    presetPanel->reloadUserPresets();
}

//==============================================================================
void SequencePanel::componentParamChanged (juce::Component* source, int index, float value)
{
    // The source decides the route: the strip's values go up to the window, the MIDI panel's go to
    // the slot. The views follow a new step count or type at once, without waiting for the window
    // to show the value again. A count of 8, for example, reaches setNumSteps(8) and is then sent
    // on as 8.0.
    if (source == sequenceController.get())
    {
        if (index == Table::numSteps)
            setNumSteps ((int) value);
        else if (index == Table::type)
            setSequenceType ((int) value);
        sendParamChanged (index, value);
    }
    else if (source == midiOutPanel.get())
    {
        handleMidiOutReport (index, value);
    }
}

void SequencePanel::componentParamGestureBegin (juce::Component* source, int index)
{
    // The MIDI panel's gestures stop here, since its settings are not sent to the window as
    // gesture-based edits.
    if (source == sequenceController.get())
        sendGestureBegin (index);
}

void SequencePanel::componentParamGestureEnd (juce::Component* source, int index)
{
    if (source == sequenceController.get())
        sendGestureEnd (index);
}

void SequencePanel::componentMessage (juce::Component* source, int value, juce::String message)
{
    // Other messages from the preset strip are dropped. Messages from the MIDI panel carry either
    // a range name or a SysEx text, told apart in handleMidiOutMessage().
    if (source == presetPanel.get() && message == ComponentMessages::userPresetsNeedUpdate)
        sendMessage (ComponentMessages::commandValue, ComponentMessages::userPresetsNeedUpdate);
    else if (source == midiOutPanel.get())
        handleMidiOutMessage (value, message);
}

void SequencePanel::handleMidiOutReport (int index, float value)
{
    if (refreshingMidiOutPanel)
        return;

    slotWriter.applyParamChange (index, value);
}

void SequencePanel::handleMidiOutMessage (int value, const juce::String& message)
{
    if (refreshingMidiOutPanel)
        return;

    // The order matters: the position in this array is the meter polarity, and the position plus 1
    // is the mode sent. cvOutPosOnly stands at position 1, so it sends mode 2 and sets polarity 1.
    const juce::String ranges[] = { ComponentMessages::cvOutPosNeg, ComponentMessages::cvOutPosOnly,
                                    ComponentMessages::cvOutNegOnly };
    for (int mode = 0; mode < 3; ++mode)
    {
        if (message == ranges[mode])
        {
            sendParamChanged (Table::gainOutMode, (float) (mode + 1));
            meter->setPolarity (mode);
            return;
        }
    }

    // Reached when the text named none of the ranges. The slot is tested as well as the output,
    // because an output may have no slot for this lane.
    if (value == ComponentMessages::sysexTemplateTag && lane.midiOutput != nullptr &&
        lane.midiOutput->getSlot (lane.laneIndex) != nullptr)
        lane.midiOutput->setSlotSysExTemplate (message, lane.laneIndex);
}

//==============================================================================
void SequencePanel::buttonClicked (juce::Button* button)
{
    if (button == hZoomOutButton.get())
        zoomBy (-1);
    else if (button == hZoomInButton.get())
        zoomBy (1);
    else if (button == loadButton.get())
        chooseAndLoadSequencePreset();
    else if (button == saveButton.get())
        chooseAndSaveSequencePreset();
    else if (button == snapVButton.get())
        flipSnap (*snapVButton, Table::snapGridV);
    else if (button == snapHButton.get())
        flipSnap (*snapHButton, Table::snapGridH);
    else if (button == activeButton.get())
    {
        // A JUCE button does not toggle on a click unless told to, so the state is flipped by hand
        // first and then read back as the value to send.
        activeButton->setToggleState (! activeButton->getToggleState(), juce::dontSendNotification);
        sendParamChanged (Table::active, activeButton->getToggleState() ? 1.0f : 0.0f);
    }
    else if (button == midiOutButton.get())
    {
        // Showing or hiding the MIDI panel is a matter of this view: no parameter is sent for it.
        midiOutButton->setToggleState (! midiOutButton->getToggleState(), juce::dontSendNotification);
        midiOutPanel->setVisible (midiOutButton->getToggleState());
    }
}

void SequencePanel::zoomBy (int step)
{
    // At a limit the click does nothing at all: from level 3, zooming in wants 4, the limit gives
    // 3, and the mismatch returns before anything is sent or scrolled.
    const int wanted = hZoomLevel + step;
    hZoomLevel = juce::jlimit (minZoomLevel, maxZoomLevel, wanted);
    if (hZoomLevel != wanted)
        return;

    stepsView->setHZoom (hZoomLevel);
    if (curvesView != nullptr)
        curvesView->setHZoom (hZoomLevel);
    sendParamChanged (Table::hzoom, (float) hZoomLevel);

    // The last clicked step lands at the left edge of both views.
    const int x = stepStart (hZoomLevel, lastClickedStep);
    curvesViewport->setViewPosition (x, 0);
    stepsViewport->setViewPosition (x, 0);
}

void SequencePanel::flipSnap (juce::TextButton& button, int index)
{
    // The button's toggle state is the record of the setting: it is flipped here, passed to the
    // views and then sent as 1 or 0.
    const bool on = ! button.getToggleState();
    button.setToggleState (on, juce::dontSendNotification);

    if (auto* editor = getCurveEditor())
        index == Table::snapGridV ? editor->setSnapGridV (on) : editor->setSnapGridH (on);
    if (index == Table::snapGridH)
        stepsView->setSnapGridH (on);

    sendParamChanged (index, on ? 1.0f : 0.0f);
}

void SequencePanel::chooseAndLoadSequencePreset()
{
    // The chooser runs a modal loop: the host may close the window meanwhile.
    juce::Component::SafePointer<SequencePanel> self (this);
    const auto file = SequencePresetFile::chooseForLoading();
    if (self != nullptr)
        loadSequencePresetFrom (file);
}

void SequencePanel::chooseAndSaveSequencePreset()
{
    juce::Component::SafePointer<SequencePanel> self (this);
    const auto file = SequencePresetFile::chooseForSaving();
    if (self != nullptr)
        saveSequencePresetTo (file);
}

void SequencePanel::loadSequencePresetFrom (const juce::File& file)
{
    // Without a curve view or a curve nothing is loaded and no count is reported.
    auto* editor = getCurveEditor();
    if (editor == nullptr || lane.curve == nullptr)
        return;

    // A cancelled chooser, or a file that holds no curve, changes nothing;
    // the lane's segment count is reported again all the same.
    if (file != juce::File() && SequencePresetFile::load (file, *lane.curve))
        editor->layoutFromCurve();

    // The lower limit keeps a count of 0 from reaching the step parameter; it would be reported as
    // 1.
    showSegmentCount (juce::jmax (1, editor->getNumSegments()));
}

void SequencePanel::showSegmentCount (int n)
{
    setNumSteps (n);
    // The box is filled without notification, so the count is reported once, by the next line, and
    // not a second time through the strip.
    sequenceController->stepsBox->setText (juce::String (n), juce::dontSendNotification);
    sendParamChanged (Table::numSteps, (float) n);
}

void SequencePanel::saveSequencePresetTo (const juce::File& file)
{
    // The stored curve with the segment count shown: loading the preset
    // gives the lane that many steps.
    if (auto* editor = getCurveEditor(); editor != nullptr && file != juce::File())
        SequencePresetFile::write (file, *editor->copyCurveAsShown());
}

void SequencePanel::labelTextChanged (juce::Label* label)
{
    if (label != titleLabel.get())
        return;

    // While the label is being edited, the open editor's text is taken; otherwise the label's own.
    // The result is changed to upper case and cut to the length a saved state keeps.
    const auto* editor = titleLabel->getCurrentTextEditor();
    const auto text =
        (editor != nullptr ? editor->getText() : titleLabel->getText()).toUpperCase().substring (0, maxTitleLength);
    // Silent, because a notification would call this method again.
    titleLabel->setText (text, juce::dontSendNotification);
    sendMessage (ComponentMessages::laneTitleTag, text);
}

//==============================================================================
WaveformEditor* SequencePanel::getCurveEditor() const
{
    return curvesView != nullptr ? curvesView->getEditor() : nullptr;
}

int SequencePanel::segmentAt (float editorX) const
{
    auto* editor = getCurveEditor();
    if (editor == nullptr)
        return -1;

    const int s = editor->getSegmentAt (editorX);
    // A column at or past the segment count is refused: with 4 segments, 0 to 3 pass and 4 becomes
    // -1. Callers use a result of 0 or more as proof that the editor exists.
    return s >= 0 && s < editor->getNumSegments() ? s : -1;
}

bool SequencePanel::isCurveEditorUnder() const
{
    auto* editor = getCurveEditor();
    // The false leaves out the editor's children: with the pointer on one of them this is not
    // true, so no segment menu opens there.
    return editor != nullptr && curvesViewport->isVisible() && editor->isMouseOver (false);
}

bool SequencePanel::isPointerOverPanel() const
{
    return isMouseOver (true);
}

void SequencePanel::mouseDown (const juce::MouseEvent& e)
{
    auto* editor = getCurveEditor();
    // The event may come from the panel, the strip or the curve view, so its position is converted
    // first. The 0 used without an editor is not read, since isCurveEditorUnder() is false in that
    // case.
    const float editorX = editor != nullptr ? e.getEventRelativeTo (editor).position.x : 0.0f;

    if (e.mods.isRightButtonDown() && isCurveEditorUnder())
    {
        const int segment = segmentAt (editorX);
        if (segment >= 0)
        {
            // The menu blocks until it is closed, and the panel may be deleted meanwhile. The code
            // after it reads members, so it must stop in that case.
            juce::Component::SafePointer<SequencePanel> self (this);
            showSegmentMenu (e, segment);
            if (self == nullptr)
                return;
        }
    }

    if (e.mods.isLeftButtonDown() && presetPanel->hasSelection())
    {
        // Forgets the previous stroke, so a new press paints even the segment that was painted
        // last.
        lastPaintedSegment = -1;
        if (isCurveEditorUnder())
            applySelectedPreset (segmentAt (editorX));
        else
            presetPanel->clearSelection();
    }

    if (e.mods.isLeftButtonDown() && sequenceController->isMouseOver (true))
        presetPanel->clearSelection();
}

void SequencePanel::showSegmentMenu (const juce::MouseEvent& e, int segment)
{
    // Relies on the caller having found a segment, which implies an editor. The position is taken
    // before the menu opens, because the event's component may be gone once it closes.
    const float editorX = e.getEventRelativeTo (getCurveEditor()).position.x;
    auto menu = createSegmentMenu (segment);

    // Inside the scaled window content, at the pointer, so no sibling lane
    // panel or viewport edge hides the lower items.
    auto options =
        juce::PopupMenu::Options().withTargetScreenArea (juce::Rectangle<int> (e.getScreenX(), e.getScreenY(), 1, 1));
    // The search goes all the way up, so an outer match would replace an inner one. Without a
    // match, the menu opens as its own window.
    for (auto* parent = getParentComponent(); parent != nullptr; parent = parent->getParentComponent())
        if (parent->getComponentID() == menuParentId)
            options = options.withParentComponent (parent);

    juce::Component::SafePointer<SequencePanel> self (this);
    const int result = menu.showMenu (options);
    if (self == nullptr)
        return;

    // A state load during the menu may have laid the curve out anew: act only
    // on a segment that still starts where the menu was opened.
    if (segmentAt (editorX) == segment)
        handleSegmentMenuResult (result, segment);
}

juce::PopupMenu SequencePanel::createSegmentMenu (int segment) const
{
    auto* editor = getCurveEditor();
    const auto points = editor != nullptr ? (int) editor->getSegmentShape (segment).size() : 0;

    juce::PopupMenu menu;
    menu.addItem (copyItem, juce::translate ("COPY"));
    // A shape needs at least two points to be pasted, so the entry stays disabled until a segment
    // has been copied in this panel. Each panel has its own clipboard.
    menu.addItem (pasteItem, juce::translate ("PASTE"), segmentClipboard.size() >= 2);
    // A preset icon holds at most 25 points: a larger segment cannot be kept whole.
    menu.addItem (saveItem, juce::translate ("SAVE"), points <= maxPresetPoints);
    return menu;
}

void SequencePanel::handleSegmentMenuResult (int itemId, int segment)
{
    // The checks made for the menu are repeated, because this method is public and can be called
    // without a menu. An id of 0, from a dismissed menu, matches no branch.
    auto* editor = getCurveEditor();
    if (editor == nullptr || segment < 0 || segment >= editor->getNumSegments())
        return;

    const auto spans = editor->getSegmentSpans();
    // A column with a span of 0 is refused. With spans 2, 0, 1, columns 0 and 2 can be acted on
    // and column 1 cannot.
    if ((size_t) segment >= spans.size() || spans[(size_t) segment] == 0)
        return;

    if (itemId == copyItem)
        segmentClipboard = editor->getSegmentShape (segment);
    else if (itemId == pasteItem && segmentClipboard.size() >= 2)
        editor->setSegmentShape (segment, segmentClipboard);
    else if (itemId == saveItem)
    {
        auto shape = editor->getSegmentShape (segment);
        if ((int) shape.size() <= maxPresetPoints)
            presetPanel->storeInFirstFreeUserSlot (std::move (shape));
    }
}

void SequencePanel::applySelectedPreset (int segment)
{
    // Dragging sends many events inside one segment, and this paints it once on entry: a drag over
    // 2, 2, 3, 2 paints 2, then 3, then 2 again. The editor is not tested, since a segment of 0 or
    // more comes from segmentAt(), which found one.
    if (segment < 0 || segment == lastPaintedSegment)
        return;

    lastPaintedSegment = segment;
    getCurveEditor()->setSegmentShape (segment, presetPanel->getSelectedPoints());
}

void SequencePanel::mouseDrag (const juce::MouseEvent& e)
{
    auto* editor = getCurveEditor();
    // A drag the curve was laid out anew under (a state load) paints no more.
    if (! e.mods.isLeftButtonDown() || ! presetPanel->hasSelection() || editor == nullptr ||
        editor->isGestureAbandoned())
        return;

    // Tested against the whole editor area, so leaving it at the top or bottom ends the selection
    // just as leaving it sideways does.
    const auto position = e.getEventRelativeTo (editor).position.roundToInt();
    if (editor->getLocalBounds().contains (position))
        applySelectedPreset (segmentAt ((float) position.x));
    else
        presetPanel->clearSelection();

    // A mostly vertical drag paints once where the pointer is, then ends the selection.
    const int dx = juce::roundToInt (e.getDistanceFromDragStartX());
    const int dy = juce::roundToInt (e.getDistanceFromDragStartY());
    // Distances are from where the drag began: 5 across and 8 up ends the selection, while 8
    // across and 8 up does not.
    if (presetPanel->hasSelection() && std::abs (dy) > std::abs (dx))
        presetPanel->clearSelection();
}

void SequencePanel::mouseUp (const juce::MouseEvent& e)
{
    if (curvesView == nullptr || ! curvesViewport->isVisible())
        return;

    // Only releases in the curve view count. The pointer's own position is
    // used: after a point was deleted by the click, the event's position is
    // relative to a component that is gone.
    auto* source = e.eventComponent;
    if (source != curvesView.get() && ! curvesView->isParentOf (source))
        return;

    // Measured in the scrolled view itself, so the scroll offset is already included. At level 0,
    // x = 200 gives 200 / 64 = 3.125, so step 3; at level -1 the step is 32 pixels wide and the
    // result is 6.
    const auto x = curvesView->getLocalPoint (nullptr, e.source.getScreenPosition()).x;
    const double step = std::trunc ((double) x / (zoomFactor (hZoomLevel) * stepWidthAtLevel0));
    // A drag can end left of the view, where x is negative; that counts as step 0. zoomBy() later
    // scrolls to the step kept here.
    lastClickedStep = juce::jmax (0, (int) step);
}

void SequencePanel::mouseExit (const juce::MouseEvent&)
{
    // The panel hears its own exit also when the pointer moves from its
    // background onto a child, and hears no exit of its own when the pointer
    // leaves straight from a child: whichever exit it hears, only a pointer
    // over neither the panel nor any of its children has left it.
    if (presetPanel->hasSelection() && ! isPointerOverPanel())
        presetPanel->clearSelection();
}

//==============================================================================
void SequencePanel::paint (juce::Graphics& g)
{
    // The colours are partly transparent black, so each area darkens what was painted beneath it,
    // and the order of the calls is part of the look.
    auto fillGradient =
        [&g] (juce::uint32 from, juce::Point<float> a, juce::uint32 to, juce::Point<float> b, juce::Rectangle<int> area)
    {
        g.setGradientFill (juce::ColourGradient (juce::Colour (from), a, juce::Colour (to), b, false));
        g.fillRect (area);
    };

    fillGradient (0x34000000, { 640, 8 }, 0x08000000, { 656, 168 }, { 152, 0, 864, 184 });
    fillGradient (0x40000000, { 56, 0 }, 0x00000000, { 144, 160 }, { 0, 0, 152, 184 });
    g.setColour (juce::Colours::black);
    g.fillRect (0, 184, 1024, 1);
    fillGradient (0x83000000, { 464, 0 }, 0x14000000, { 464, 88 }, { 152, 0, 864, 92 });
    fillGradient (0x83000000, { 472, 184 }, 0x14000000, { 472, 96 }, { 152, 92, 864, 92 });

    // Lines at y = 29, 61, 93, 125 and 157, the even ones brighter. They lie behind the viewports
    // and start at the same x of 160.
    for (int i = 0; i < 5; ++i)
    {
        g.setColour (juce::Colour (i % 2 == 0 ? 0x26ffffffu : 0x0dffffffu));
        g.fillRect (juce::Rectangle<float> (160.0f, (float) (29 + 32 * i), 776.0f, 1.0f));
    }
}

void SequencePanel::resized()
{
    // All positions are fixed for the 1024 pixel width set in the constructor and ignore the
    // current size, so a child that moves may need paint() changed with it.
    stepsViewport->setBounds (160, 21, 777, 160);
    curvesViewport->setBounds (160, 21, 777, 160);
    zoomLabel->setBounds (872, 8, 40, 13);
    sequenceController->setBounds (8, 32, 144, 160);
    hZoomOutButton->setBounds (914, 8, 16, 13);
    hZoomInButton->setBounds (930, 8, 16, 13);
    presetPanel->setBounds (232, 8, 464, 16);
    loadButton->setBounds (720, 8, 31, 13);
    saveButton->setBounds (752, 8, 31, 13);
    titleLabel->setBounds (24, 8, 96, 13);
    activeButton->setBounds (8, 8, 14, 14);
    midiOutButton->setBounds (131, 8, 14, 14);
    meter->setBounds (937, 25, 48, 152);
    snapVButton->setBounds (848, 8, 16, 13);
    snapHButton->setBounds (832, 8, 16, 13);
    snapLabel->setBounds (792, 8, 40, 13);
    // Starts at x = 152, just right of the gear button, which ends at 145. The button therefore
    // stays reachable to close the panel again.
    midiOutPanel->setBounds (152, 0, 832, 184);
}
