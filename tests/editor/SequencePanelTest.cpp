/*
 * Drives lane panels of the editor window against a real audio processor and checks that controls,
 * parameters, curve tables and MIDI slot agree. A fixture builds the processor, then the editor,
 * then attaches a recording listener to the first panel; tests act through host-style setters,
 * direct component calls or real mouse events. What the panel reports lands as text in that
 * listener, whose take() hands the text over and empties it, so each check sees what happened
 * since the previous one. Changes that arrive on a later turn of the message loop need a pump
 * before they are checked. Tests that use the mouse on a display must first put the window on
 * screen, and are skipped where that fails.
 */
#include "LookAndFeelFixture.h"
#include "Palette.h"
#include "RecordingParamListener.h"
#include "UIMidiOutHarness.h"

#include "ComponentMessages.h"
#include "CustomSettingsFile.h"
#include "LaneParameterTable.h"
#include "MidiBufferBytes.h"
#include "PresetFiles.h"
#include "RecordingMidiOutputDevice.h"
#include "TemporaryHome.h"
#include "TidewellAudioProcessor.h"
#include "TidewellAudioProcessorEditor.h"

#include <algorithm>
#include <functional>
#include <thread>

using namespace EditorTestBench;

namespace
{
using Table = LaneParameterTable;
using CurvePoint = ModuleParams::CurvePoint;

// Step columns are 64 pixels wide at zoom level 0 and the editor's drawing
// area starts at its margin: the middle of a step column, in the editor.
juce::Point<float> inStep (const WaveformEditor& editor, int step, float y = 64.0f)
{
    // The extra 32 is half a column, so the point keeps 31 pixels of slack before it slips into a
    // neighbour. Step 5 gives x = margin + 320 + 32. The formula holds at zoom level 0 alone;
    // after a zoom click it points into another step.
    return { (float) (editor.getMargin() + 64 * step + 32), (float) editor.getMargin() + y };
}

// A segment's points in segment-relative coordinates, as text for readable failures.
juce::String shapeText (const SegmentShape& shape)
{
    juce::StringArray parts;
    // Only x and y go into the text. Two shapes that differ in their other fields compare as equal
    // here, so a test about those fields needs its own comparison.
    for (const auto& p : shape)
        parts.add (juce::String (p.x) + "," + juce::String (p.y));
    return parts.joinIntoString (" ");
}

// The table values the lane plays across one step column.
std::vector<double> tableOfStep (const CoreAudio::BezierCurveWavetable& curve, int step)
{
    // Each step column owns 256 consecutive table entries, so step 5 reads entries 1280 to 1535.
    // The entries are atomics and are loaded one by one: the result is a copy that later edits of
    // the curve leave alone, not a snapshot taken at one instant.
    std::vector<double> values;
    for (int i = 0; i < 256; ++i)
        values.push_back (curve.getTable()[256 * step + i].load());
    return values;
}

// False means either that the item is disabled or that no item has this id, so an EXPECT_FALSE on
// it cannot tell the two apart. The iterator is not recursive: items in submenus are not found.
bool menuItemEnabled (const juce::PopupMenu& menu, int itemId)
{
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (it.getItem().itemID == itemId)
            return it.getItem().isEnabled;
    return false;
}

// The window with a real processor in a private home: its lane panels wired
// as the host would show them. Lane 1's panel is the one under test.
class SequencePanelTest : public LookAndFeelTest
{
protected:
    // The order matters. The first timer tick brings the processor's state into the window, the
    // pump delivers what that tick left pending, and the listener joins last, so that none of this
    // setup shows up in a test's first take().
    SequencePanelTest()
    {
        editor = std::make_unique<TidewellAudioProcessorEditor> (*processor);
        editor->runTimerTick();
        useSteps (32);
        // The first tick's CV range comes back on a later turn of the loop.
        OnScreenHost::pump (30);
        panel().addListener (&log);
    }

    // The lane's step count, as the window shows it: the curve view has as
    // many segments.
    void useSteps (int n)
    {
        // Sets both sides by hand, the processor's parameter and the panel, so a test does not
        // depend on a timer tick to carry the count from one to the other.
        parameter (Table::numSteps).setIntValueNotifying (n);
        panel().setNumSteps (n);
    }

    // Takes things down against the order of use: the on-screen host refers to the editor, and the
    // editor to the processor. Members are destroyed in reverse order of declaration, which would
    // end the log before the editor, while a panel still holds a pointer to it; resetting the
    // editor here avoids that.
    ~SequencePanelTest() override
    {
        host.reset();
        editor.reset();
    }

    // Static, so that the processor member's initialiser can call it before the fixture's
    // constructor body runs. Its MIDI devices come from a recording factory that knows one device
    // name, so no hardware is needed. Processors made with the same journal share it.
    static std::unique_ptr<TidewellAudioProcessor> newProcessor (std::shared_ptr<MidiDeviceJournal> journal)
    {
        return std::make_unique<TidewellAudioProcessor> (
            std::make_unique<RecordingMidiOutputDeviceFactory> (juce::StringArray { "Synth A" }, std::move (journal)));
    }

    // Looks the panel up in the current editor at each call. A reference kept from here dangles
    // once a test resets or rebuilds the editor, so tests that reopen the window must ask again.
    SequencePanel& panel() { return editor->getPanel (0); }
    WaveformEditor& curveEditor() { return *panel().curvesView->getEditor(); }
    CoreAudio::BezierCurveWavetable& curve() { return *processor->lanes[0].curve; }
    CoreAudio::MidiOutputSlot& slot() { return *processor->midiOutput->getSlot (0); }
    // The first lane's parameter at a LaneParameterTable index, as the processor holds it;
    // comparing it with a control shows whether a change got through the window.
    GenericParameter& parameter (int index) { return *processor->laneParameters[0][index]; }

    // Shows the window on the display for real mouse dispatch; false without one.
    bool showOnScreen()
    {
        // Leaves host null when there is no display, so code that uses host may run only after
        // this has returned true.
        if (! hasDisplay())
            return false;
        host = std::make_unique<OnScreenHost> (*editor);
        return true;
    }

    // The built-in shape of a preset icon, selected by a click on the strip.
    SegmentShape selectPreset (int icon)
    {
        // Needs the window on screen, because the click goes through host. The two expectations do
        // not stop the test: after a failed click the returned points are whatever the panel then
        // calls selected. The points come back by value, so clearing the selection later leaves
        // the caller's copy intact.
        auto& presets = *panel().presetPanel;
        auto& target = presets.getIcon (icon);
        host->clickAt (target, target.getLocalBounds().getCentre().toFloat());
        EXPECT_TRUE (presets.hasSelection());
        EXPECT_EQ (presets.getSelectedIndex(), icon);
        return presets.getSelectedPoints();
    }

    // Carries the source's settings over as a serialised state, the way a host does, instead of
    // copying parameters. The tick then lets the window pick the new state up, and the pump
    // delivers what the tick left for a later turn of the loop.
    void loadState (TidewellAudioProcessor& source)
    {
        juce::MemoryBlock state;
        source.getStateInformation (state);
        processor->setStateInformation (state.getData(), (int) state.getSize());
        editor->runTimerTick();
        OnScreenHost::pump (30);
    }

    // Declared first so that it exists before the processor is built and outlives it. Members are
    // initialised in declaration order, so moving this below the processor would let the processor
    // start outside the private home.
    TemporaryHome home;
    // Must stay above the processor, whose initialiser passes it on.
    std::shared_ptr<MidiDeviceJournal> journal = std::make_shared<MidiDeviceJournal>();
    std::unique_ptr<TidewellAudioProcessor> processor = newProcessor (journal);
    std::unique_ptr<TidewellAudioProcessorEditor> editor;
    std::unique_ptr<OnScreenHost> host;
    RecordingParamListener log;
};

// Calls showOnScreen() itself, so it also sets up host. GTEST_SKIP returns from the function it
// stands in: the macro belongs directly in a test body, since in a helper or lambda it would end
// just that and let the test run on with a null host.
#define SKIP_WITHOUT_SCREEN()                                                                                          \
    if (! showOnScreen())                                                                                              \
    GTEST_SKIP() << "needs a display"
} // namespace

//==============================================================================
TEST_F (SequencePanelTest, LoadedLaneStateShowsInEveryControl)
{
    // The values are set on a second processor, so they can reach the window under test through
    // the loaded state alone. Each one has to differ from what a fresh lane shows for its check to
    // mean anything.
    auto source = newProcessor (journal);
    auto& p = source->laneParameters[0];
    p[Table::type]->setIntValueNotifying (3);
    p[Table::numSteps]->setIntValueNotifying (12);
    p[Table::freqMode]->setIntValueNotifying (2);
    p[Table::ratioNum]->setRangedValueNotifying (3.0f);
    p[Table::ratioDenum]->setRangedValueNotifying (8.0f);
    p[Table::swing]->setRangedValueNotifying (0.25f);
    p[Table::gain]->setRangedValueNotifying (0.75f);
    p[Table::active]->setBoolValueNotifying (false);
    p[Table::snapGridH]->setBoolValueNotifying (true);
    p[Table::snapGridV]->setBoolValueNotifying (true);
    p[Table::hzoom]->setIntValueNotifying (2);
    auto& midi = *source->midiOutput;
    midi.setSlotName ("FILTER CUTOFF", 0);
    auto& sourceSlot = *midi.getSlot (0);
    sourceSlot.setController (20);
    // Controllers 20 and 52 form a standard MIDI pair: the low seven bits of controller n travel
    // on n + 32.
    midi.setSlotLsbController (52, 0);
    sourceSlot.setMaxValue (100);
    sourceSlot.setMinValue (10);

    loadState (*source);
    OnScreenHost::pump (50);

    auto& lane = panel();
    EXPECT_EQ (lane.titleLabel->getText(), "FILTER CUTOFF");
    EXPECT_TRUE (lane.stepsViewport->isVisible());
    EXPECT_FALSE (lane.curvesViewport->isVisible());
    // The step view's draw mode uses the same number as the sequence type, here 3, which the mode
    // box shows as SLOPES.
    EXPECT_EQ (lane.stepsView->getDrawMode(), 3);
    EXPECT_EQ (lane.sequenceController->modeBox->getText(), "SLOPES");
    EXPECT_FALSE (lane.presetPanel->isVisible());
    EXPECT_EQ (lane.sequenceController->stepsBox->getText(), "12");
    EXPECT_EQ (lane.stepsView->getNumSteps(), 12);
    EXPECT_EQ (lane.sequenceController->rateModeBox->getSelectedId(), 2);
    EXPECT_EQ (lane.sequenceController->ratioNumeratorBox->getText(), "3");
    EXPECT_EQ (lane.sequenceController->ratioDenominatorBox->getText(), "8");
    EXPECT_NEAR (lane.sequenceController->swingSlider->getValue(), 0.25, 0.01);
    EXPECT_NEAR (lane.sequenceController->gainSlider->getValue(), 0.75, 0.01);
    EXPECT_FALSE (lane.activeButton->getToggleState());
    EXPECT_TRUE (lane.snapHButton->getToggleState());
    EXPECT_TRUE (lane.snapVButton->getToggleState());
    EXPECT_FALSE (lane.snapVButton->isEnabled()) << "the V snap has no use in the step view";
    EXPECT_EQ (lane.getHZoomLevel(), 2);
    EXPECT_EQ (curveEditor().getHZoomLevel(), 2);

    // The MIDI output panel shows the slot's target and range, and the slot
    // keeps the range it was stored with.
    auto& midiPanel = *lane.midiOutPanel;
    // The boxes are reached by child index, so the order in which the MIDI panel adds its children
    // is part of what this test relies on. The cast gives null for a child that is no combo box,
    // and the lines below dereference it unchecked: after reordering the children, update these
    // numbers.
    auto box = [&midiPanel] (int child) { return dynamic_cast<juce::ComboBox*> (midiPanel.getChildComponent (child)); };
    EXPECT_EQ (box (4)->getText(), "20");  // the MSB box
    EXPECT_EQ (box (6)->getText(), "52");  // the LSB box
    EXPECT_EQ (box (7)->getText(), "10");  // MIN
    EXPECT_EQ (box (8)->getText(), "100"); // MAX
    // Checked after the boxes on purpose: filling the boxes must not write a different range back
    // into the slot.
    EXPECT_EQ (slot().getMinValue(), 10);
    EXPECT_EQ (slot().getMaxValue(), 100);
    EXPECT_EQ (slot().getController(), 20);
    EXPECT_EQ (slot().getLsbController(), 52);
}

TEST_F (SequencePanelTest, SequenceTypeSwitchesViewAndTheCurveOnlyControls)
{
    auto& lane = panel();
    struct Case
    {
        int type;
        bool curves;
    };
    // The order crosses from a step type to curves and back, and reaches curves from both type 3
    // and type 2, so a control left over from the previous view is noticed.
    for (const auto& c : { Case { 3, false }, Case { 1, true }, Case { 2, false }, Case { 1, true } })
    {
        lane.setSequenceType (c.type);
        EXPECT_EQ (lane.curvesViewport->isVisible(), c.curves) << c.type;
        EXPECT_EQ (lane.stepsViewport->isVisible(), ! c.curves) << c.type;
        EXPECT_EQ (lane.loadButton->isVisible(), c.curves) << c.type;
        EXPECT_EQ (lane.saveButton->isVisible(), c.curves) << c.type;
        EXPECT_EQ (lane.presetPanel->isVisible(), c.curves) << c.type;
        EXPECT_EQ (lane.snapVButton->isEnabled(), c.curves) << c.type;
        // The draw mode is checked for the step types alone; type 1 shows the curve view, and what
        // the hidden step view keeps then is left open.
        if (! c.curves)
        {
            EXPECT_EQ (lane.stepsView->getDrawMode(), c.type);
        }
    }
    EXPECT_EQ (log.take(), "") << "showing a type reports nothing";
}

TEST_F (SequencePanelTest, IntParametersForPolarityZoomAndVerticalZoom)
{
    auto& lane = panel();

    // CV OUTPUT RANGE shows the lane's polarity and reports nothing, neither
    // now nor on a later turn, when a host may have loaded another state.
    auto& cvRange = *dynamic_cast<juce::ComboBox*> (lane.midiOutPanel->getChildComponent (15));
    // The 2 comes twice in a row to cover setting the value already shown. The pump inside the
    // loop matters: a combo box may announce its change asynchronously, and the log would still be
    // empty if it were read straight away.
    for (const int mode : { 3, 2, 2, 1 })
    {
        lane.setIntParameter (Table::gainOutMode, mode);
        EXPECT_EQ (cvRange.getSelectedId(), mode);
        OnScreenHost::pump (30);
        EXPECT_EQ (log.take(), "") << mode;
    }

    // Zoom from the host: clamped, no message and no scrolling.
    lane.curvesViewport->setViewPosition (100, 0);
    // The levels run from -3 to 3: 5 is cut to 3, and -7 further down to -3. The panel and its
    // curve editor must be cut alike, or the drawn columns would no longer match the level the
    // panel steps from.
    lane.setIntParameter (Table::hzoom, 5);
    EXPECT_EQ (lane.getHZoomLevel(), 3);
    EXPECT_EQ (curveEditor().getHZoomLevel(), 3);
    EXPECT_EQ (lane.curvesViewport->getViewPositionX(), 100);
    lane.setIntParameter (Table::hzoom, -7);
    EXPECT_EQ (lane.getHZoomLevel(), -3);

    // The vertical zoom is not the panel's: both views stay at level 0.
    lane.setIntParameter (Table::vzoom, 2);
    EXPECT_EQ (curveEditor().getVZoomLevel(), 0);
    EXPECT_EQ (log.take(), "");
}

TEST_F (SequencePanelTest, ZoomButtonsStepToTheirLimitsAndScrollToTheLastClickedStep)
{
    SKIP_WITHOUT_SCREEN();
    auto& lane = panel();

    // A release in the curve view on step 5 remembers it.
    host->clickAt (curveEditor(), inStep (curveEditor(), 5));
    // An assertion rather than an expectation, because the scroll positions below are worked out
    // from step 5.
    ASSERT_EQ (lane.getLastClickedStep(), 5);

    auto& plus = *lane.hZoomInButton;
    auto& minus = *lane.hZoomOutButton;
    auto click = [this] (juce::Button& b) { host->clickAt (b, b.getLocalBounds().getCentre().toFloat()); };

    click (plus);
    // A report reads as the word, the parameter index and the new value: 13 is the horizontal
    // zoom, 1 its level.
    EXPECT_EQ (log.take(), "changed 13 1");
    // Step 5 moves to the left edge: a column is 64 pixels at level 0 and 128 at level 1, and 5 *
    // 128 = 640. The hidden step view scrolls along, so switching views keeps the place.
    EXPECT_EQ (lane.curvesViewport->getViewPositionX(), 640);
    EXPECT_EQ (lane.stepsViewport->getViewPositionX(), 640);
    EXPECT_EQ (parameter (Table::hzoom).getIntValue(), 1) << "the window sets the lane's parameter";

    click (plus);
    click (plus);
    EXPECT_EQ (log.take(), "changed 13 2 | changed 13 3");
    // A position that no zoom step would choose for step 5, whose column starts at a multiple of 5
    // columns, so a scroll from the refused click would show.
    lane.curvesViewport->setViewPosition (300, 0);
    click (plus);
    EXPECT_EQ (log.take(), "") << "beyond the limit nothing is reported";
    EXPECT_EQ (lane.getHZoomLevel(), 3);
    EXPECT_EQ (lane.curvesViewport->getViewPositionX(), 300) << "and nothing scrolls";

    // Six clicks, from level 3 down to -3. The seventh click after the loop is refused, which is
    // why the log below holds six reports and no more.
    for (int level = 2; level >= -3; --level)
        click (minus);
    EXPECT_EQ (lane.getHZoomLevel(), -3);
    click (minus);
    EXPECT_EQ (log.take(),
               "changed 13 2 | changed 13 1 | changed 13 0 | changed 13 -1 | changed 13 -2 | changed 13 -3");
    EXPECT_EQ (curveEditor().getHZoomLevel(), -3);
}

TEST_F (SequencePanelTest, LastClickedStepComesOnlyFromReleasesInTheCurveView)
{
    SKIP_WITHOUT_SCREEN();
    auto& lane = panel();
    auto& ed = curveEditor();

    host->clickAt (ed, inStep (ed, 9));
    EXPECT_EQ (lane.getLastClickedStep(), 9);

    // A release on the control strip is no step.
    auto& strip = *lane.sequenceController;
    // The previous click left step 9 behind, so a strip click taken for a curve click would
    // replace that value with another step.
    host->clickAt (strip, { 70.0f, 150.0f });
    EXPECT_EQ (lane.getLastClickedStep(), 9);

    // A drag from the curve view onto the strip ends left of step 0.
    host->pressAt (ed, inStep (ed, 2));
    host->dragTo (strip, { 40.0f, 60.0f });
    host->releaseAt (strip, { 40.0f, 60.0f });
    EXPECT_EQ (lane.getLastClickedStep(), 0);

    // A double-click deleting a point of step 7: the release's own position is
    // relative to the deleted point, the step is where the pointer is.
    auto shape = SegmentShape { { 0, 64, 0, 0, 10, 64, true, 0 },
                                { 40, 20, 30, 20, 50, 20, true, 0 },
                                { 64, 64, 54, 64, 0, 0, true, 0 } };
    ed.setSegmentShape (7, shape);
    // The next line indexes points[1], so a segment without its three points must end the test
    // here.
    ASSERT_EQ (ed.getColumn (7).points.size(), 3u);
    auto& middle = *ed.getColumn (7).points[1].point;
    // The first click of the pair may record the step as well; what counts is that the last
    // release, whose target has just been deleted, does not spoil it.
    host->doubleClickAt (middle, middle.getLocalBounds().getCentre().toFloat());
    EXPECT_EQ (ed.getColumn (7).points.size(), 2u) << "the point is gone";
    EXPECT_EQ (lane.getLastClickedStep(), 7);
}

TEST_F (SequencePanelTest, TitleIsShownAndSentInUpperCaseAndCutToWhatAStateKeeps)
{
    auto& lane = panel();
    auto& title = *lane.titleLabel;

    // Types into the label as a user would: opens its text field, replaces the text without
    // notifying, then closes the field with false, meaning the contents are kept and not
    // discarded. The ASSERT leaves this lambda alone, not the calling test, and needs the lambda
    // to return void.
    auto type = [&title] (const juce::String& text)
    {
        title.showEditor();
        auto* field = title.getCurrentTextEditor();
        ASSERT_NE (field, nullptr);
        field->setText (text, false);
        title.hideEditor (false);
    };

    type ("lead > cutoff");
    EXPECT_EQ (title.getText(), "LEAD > CUTOFF");
    // The title travels as a component message with tag 1000, not as a parameter change, and
    // already carries the upper-case text.
    EXPECT_EQ (log.take(), "message 1000 LEAD > CUTOFF");
    EXPECT_EQ (processor->midiOutput->getSlotName (0), "LEAD > CUTOFF");

    // A long name comes back from a saved state as it is shown.
    const auto longName = juce::String::repeatedString ("ab", 100);
    // 200 characters go in and 128 are kept. The cut has to happen in the label too: if just the
    // saved state were cut, the title shown before saving would differ from the one after loading.
    type (longName);
    EXPECT_EQ (title.getText().length(), 128);
    auto copy = newProcessor (journal);
    juce::MemoryBlock state;
    processor->getStateInformation (state);
    copy->setStateInformation (state.getData(), (int) state.getSize());
    EXPECT_EQ (copy->midiOutput->getSlotName (0), title.getText());

    // Drops the report of the long name, so that the next take() covers setTitleText alone.
    log.take();
    lane.setTitleText (longName);
    // The comparison is case sensitive and longName is lower case: a title set by the window is
    // cut to 128 characters but not turned to upper case, unlike one typed into the label.
    EXPECT_EQ (title.getText(), longName.substring (0, 128));
    EXPECT_EQ (log.take(), "") << "a title shown by the window is not sent back";
}

TEST_F (SequencePanelTest, CopiedSegmentPastesIntoAnotherAndPlaysThere)
{
    auto& lane = panel();
    auto& ed = curveEditor();
    ed.setSegmentShape (2, SegmentShape { { 0, 120, 0, 0, 20, 120, true, 0 },
                                          { 30, 10, 20, 10, 40, 10, true, 0 },
                                          { 64, 100, 50, 100, 0, 0, true, 0 } });
    // Putting a shape into the editor does not by itself count as played here: this call writes
    // points 0 to 2 of segment 2 into the curve, and with them its wavetable. The assertion after
    // it makes sure that steps 2 and 5 start out different, otherwise the comparison after the
    // paste would prove nothing.
    ed.writePointsToCurve (2, 0, 2, true);
    ASSERT_NE (tableOfStep (curve(), 2), tableOfStep (curve(), 5));

    EXPECT_FALSE (menuItemEnabled (lane.createSegmentMenu (5), SequencePanel::pasteItem)) << "nothing copied yet";
    EXPECT_TRUE (menuItemEnabled (lane.createSegmentMenu (5), SequencePanel::copyItem));

    // Menu results are handed over directly, without opening a menu, so this test needs no
    // display.
    lane.handleSegmentMenuResult (SequencePanel::copyItem, 2);
    lane.handleSegmentMenuResult (SequencePanel::pasteItem, 5);
    EXPECT_EQ (shapeText (ed.getSegmentShape (5)), shapeText (ed.getSegmentShape (2)));
    // No writePointsToCurve call stands between the paste and this read: the paste has to update
    // the wavetable itself, or the lane would show one shape and play another.
    const auto pasted = tableOfStep (curve(), 5);
    const auto original = tableOfStep (curve(), 2);
    for (size_t i = 0; i < pasted.size(); ++i)
        ASSERT_NEAR (pasted[i], original[i], 1.0e-9) << i;

    // The clipboard keeps its shape for further pastes.
    EXPECT_TRUE (menuItemEnabled (lane.createSegmentMenu (5), SequencePanel::pasteItem));
    lane.handleSegmentMenuResult (SequencePanel::pasteItem, 9);
    EXPECT_EQ (shapeText (ed.getSegmentShape (9)), shapeText (ed.getSegmentShape (2)));

    // A column inside a merged segment starts no segment: a paste there changes nothing.
    ed.mergeSegment (11);
    const auto merged = shapeText (ed.getSegmentShape (10));
    lane.handleSegmentMenuResult (SequencePanel::pasteItem, 11);
    EXPECT_EQ (shapeText (ed.getSegmentShape (10)), merged);
    EXPECT_EQ (ed.getSegmentSpans()[11], 0);
}

TEST_F (SequencePanelTest, SaveIsOfferedOnlyForSegmentsAPresetIconCanHold)
{
    auto& lane = panel();
    auto& ed = curveEditor();
    // Builds a zigzag with exactly the given number of points. The first x is 0 and the last is
    // 64, and y alternates between 10 and 110. With 25 points the second x is 1 * 64 / 24 = 2 in
    // integer division. It needs at least two points, because it divides by points - 1.
    auto shapeOf = [] (int points)
    {
        SegmentShape shape;
        for (int i = 0; i < points; ++i)
        {
            const int x = i * 64 / (points - 1);
            shape.push_back ({ x, (i % 2) * 100 + 10, i == 0 ? 0 : x, 60, i == points - 1 ? 0 : x, 60, true, 0 });
        }
        return shape;
    };
    // Counts the filled icons among the user slots, so that a save shows as one more, whichever
    // slot it went into.
    auto userShapes = [&lane]
    {
        int n = 0;
        for (int i = BezierPresetPanel::firstUserSlot; i < BezierPresetPanel::iconCount; ++i)
            n += lane.presetPanel->getIcon (i).hasShape() ? 1 : 0;
        return n;
    };

    // One segment takes at most 25 points; merging two makes a larger one.
    ed.setSegmentShape (4, shapeOf (25));
    // Two segments of 20 points each pass on their own. Merged they exceed 25 even if the point
    // where they meet is counted once, so the test need not know the exact sum.
    ed.setSegmentShape (6, shapeOf (20));
    ed.setSegmentShape (7, shapeOf (20));
    ed.mergeSegment (7);
    struct Case
    {
        int segment;
        bool offered;
    };
    for (const auto& c : { Case { 2, true }, Case { 4, true }, Case { 6, false } })
    {
        const int points = (int) ed.getSegmentShape (c.segment).size();
        // Checks the case table itself: if merging came to yield 25 points or fewer, the last case
        // would no longer cover the refusal, and this line would say so.
        EXPECT_EQ (points <= 25, c.offered) << c.segment << ": " << points;
        EXPECT_EQ (menuItemEnabled (lane.createSegmentMenu (c.segment), SequencePanel::saveItem), c.offered)
            << c.segment;

        const int before = userShapes();
        // The result is passed in even where the menu item is disabled. The handler must refuse an
        // oversized segment by itself and leave the user slots as they were.
        lane.handleSegmentMenuResult (SequencePanel::saveItem, c.segment);
        EXPECT_EQ (userShapes(), before + (c.offered ? 1 : 0)) << c.segment;
    }
}

//==============================================================================
TEST_F (SequencePanelTest, LoadReportsTheSegmentCountEvenWhenCancelledOrEmpty)
{
    auto& lane = panel();
    // Brings panel and curve editor to the same 16 steps and then empties the log, so the report
    // below can come from the load alone.
    lane.setNumSteps (16);
    curveEditor().setNumSegments (16);
    log.take();

    // An empty juce::File stands for a file chooser closed without a choice. The curve stays, yet
    // the count is still reported: index 6 is the number of steps, 16 its unchanged value.
    lane.loadSequencePresetFrom (juce::File());
    EXPECT_EQ (log.take(), "changed 6 16");
    EXPECT_EQ (lane.sequenceController->stepsBox->getText(), "16");
    EXPECT_EQ (parameter (Table::numSteps).getIntValue(), 16);

    // A preset whose curve has no segment count: the views and the lane get at least one.
    auto file = home.getHome().getChildFile ("empty.kvcur");
    // Writes a valid preset first and then takes one attribute out of its XML, so that everything
    // else in the file stays well formed.
    ASSERT_TRUE (SequencePresetFile::write (file, curve()));
    auto document = juce::parseXML (file);
    ASSERT_NE (document, nullptr);
    auto* settings = document->getChildElement (0)->getChildElement (0);
    // Makes sure that the attribute was there; without this, a changed file layout would turn the
    // removal into a no-op and the test into one of an ordinary load.
    ASSERT_TRUE (settings->hasAttribute ("NumSegments"));
    settings->removeAttribute ("NumSegments");
    ASSERT_TRUE (document->writeTo (file));
    lane.loadSequencePresetFrom (file);
    const auto report = log.take();
    EXPECT_TRUE (report.startsWith ("changed 6 ")) << report;
    // Takes the number after the last space, so "changed 6 4" gives 4. Any count from 1 up is
    // accepted, since the file no longer names one.
    EXPECT_GE (report.fromLastOccurrenceOf (" ", false, false).getIntValue(), 1) << report;
    EXPECT_GE (lane.stepsView->getNumSteps(), 1);
    EXPECT_GE (parameter (Table::numSteps).getIntValue(), 1);

    // A saved curve comes back whole.
    lane.setNumSteps (16);
    auto saved = home.getHome().getChildFile ("saved.kvcur");
    curveEditor().setSegmentShape (
        3, SegmentShape { { 0, 0, 0, 0, 20, 0, true, 0 }, { 64, 128, 44, 128, 0, 0, true, 0 } });
    curveEditor().writePointsToCurve (3, 0, 1, true);
    const auto shape = shapeText (curveEditor().getSegmentShape (3));
    lane.saveSequencePresetTo (saved);
    // Resets both what the editor shows and what the curve holds. Otherwise the shape found after
    // loading could be a leftover instead of coming from the file.
    curveEditor().resetSegmentToDefault (3);
    curveEditor().writePointsToCurve (3, 0, 1, true);
    ASSERT_NE (shapeText (curveEditor().getSegmentShape (3)), shape);
    log.take();
    lane.loadSequencePresetFrom (saved);
    EXPECT_EQ (shapeText (curveEditor().getSegmentShape (3)), shape);
    // The expected count is read from the editor after the load, so the check is that the report
    // and the view agree, not that a certain number comes out.
    EXPECT_EQ (log.take(), "changed 6 " + juce::String (curveEditor().getNumSegments()));
}

TEST_F (SequencePanelTest, LoadPutsTheCurveInPlaceOnlyWhileNoHostSavesIt)
{
    auto& lane = panel();
    auto file = home.getHome().getChildFile ("preset.kvcur");
    {
        // The preset comes from a second processor, which is gone at the end of this block. The y
        // value of 3 marks its curve, so the test can tell the loaded curve by a single point.
        auto other = newProcessor (journal);
        auto& otherCurve = *other->lanes[0].curve;
        otherCurve.points[1].y = 3;
        otherCurve.points[3].y = 3;
        ASSERT_TRUE (SequencePresetFile::write (file, otherCurve));
    }

    // A host thread saves the state under the curve's lock meanwhile: it must
    // see the curve unchanged from its first look to its last.
    std::atomic<bool> holding { false };
    int before = -1, after = -1;
    std::thread hostSave (
        [&]
        {
            // Held until the lambda ends, across both reads and the sleep. The 300 milliseconds
            // give the load ample time to reach the curve; if it wrote without taking this lock,
            // the second read could differ from the first.
            const juce::ScopedLock whileSaving (curve().getPointsLock());
            holding = true;
            before = curve().points[1].y;
            std::this_thread::sleep_for (std::chrono::milliseconds (300));
            after = curve().points[1].y;
        });
    while (! holding)
        std::this_thread::yield();

    // Runs on the test's own thread and has to wait for the lock before it puts the new points in
    // place.
    lane.loadSequencePresetFrom (file);
    // before and after are plain ints written by the other thread; joining first is what makes
    // reading them here well defined.
    hostSave.join();
    EXPECT_EQ (before, after);
    EXPECT_EQ (curve().points[1].y, 3) << "the load took place after the host's save";
}

//==============================================================================
TEST_F (SequencePanelTest, MidiModeItemsSetTheSlotType)
{
    auto& modeBox = *dynamic_cast<juce::ComboBox*> (panel().midiOutPanel->getChildComponent (17));
    struct Case
    {
        int item, type;
    };
    // Item ids and slot types are different numbers: item 2 selects type 3, item 3 type 4 and item
    // 1 type 1. Going back to item 3 at the end shows that a mode can be chosen again after
    // leaving it.
    for (const auto& c : { Case { 2, 3 }, Case { 3, 4 }, Case { 1, 1 }, Case { 3, 4 } })
    {
        modeBox.setSelectedId (c.item, juce::sendNotificationSync);
        OnScreenHost::pump (20);
        EXPECT_EQ (slot().getType(), c.type) << c.item;
    }
}

TEST_F (SequencePanelTest, MidiPanelSettingsWriteTheSlotAndCvRangesReportThePolarity)
{
    auto& lane = panel();
    // Calls the panel's listener methods as its MIDI output panel would, with the setting's index
    // and its value as a float. This checks the route from the panel to the slot without depending
    // on the combo boxes.
    lane.componentParamChanged (lane.midiOutPanel.get(), ComponentMessages::midiOutControllerIndex, 33.0f);
    lane.componentParamChanged (lane.midiOutPanel.get(), ComponentMessages::midiOutLsbControllerIndex, 65.0f);
    lane.componentParamChanged (lane.midiOutPanel.get(), ComponentMessages::midiOutMaxValueIndex, 9000.0f);
    lane.componentParamChanged (lane.midiOutPanel.get(), ComponentMessages::midiOutMinValueIndex, 5.0f);
    EXPECT_EQ (slot().getController(), 33);
    EXPECT_EQ (slot().getLsbController(), 65);
    EXPECT_EQ (slot().getMinValue(), 5);
    EXPECT_EQ (slot().getMaxValue(), 9000);
    // The range up to 9000 does not fit seven bits, whose largest value is 127, so the slot has to
    // work with both controllers.
    EXPECT_TRUE (slot().is14Bit());

    lane.componentMessage (lane.midiOutPanel.get(), ComponentMessages::sysexTemplateTag, "f0 7f 01 xx f7");
    EXPECT_EQ (processor->midiOutput->getSlotSysExText (0), "f0 7f 01 xx f7");

    struct Case
    {
        const char* text;
        int mode;
    };
    // The texts do not follow the order of the numbers: negative only is 3, both polarities 1 and
    // positive only 2. Index 11 in the report is the lane's polarity parameter, which must then
    // hold the same number.
    for (const auto& c : { Case { ComponentMessages::cvOutNegOnly, 3 }, Case { ComponentMessages::cvOutPosNeg, 1 },
                           Case { ComponentMessages::cvOutPosOnly, 2 } })
    {
        lane.componentMessage (lane.midiOutPanel.get(), 0, c.text);
        EXPECT_EQ (log.take(), "changed 11 " + juce::String (c.mode));
        EXPECT_EQ (parameter (Table::gainOutMode).getIntValue(), c.mode);
    }
    // The loop has taken one report per case, so anything left here would be a second report for
    // the same change.
    EXPECT_EQ (log.take(), "");
}

//==============================================================================
TEST_F (SequencePanelTest, PresetPaintsSegmentsByPressAndDragOncePerSegment)
{
    SKIP_WITHOUT_SCREEN();
    auto& lane = panel();
    auto& ed = curveEditor();
    const auto untouched = shapeText (ed.getSegmentShape (6));

    // A press on segment 3 gives it the shape.
    auto preset = selectPreset (3);
    // Moves the pointer over first, since it comes from the preset strip: the press should find it
    // already at its target, as it would with a real mouse.
    host->moveMouseTo (ed, inStep (ed, 3));
    host->pressAt (ed, inStep (ed, 3));
    EXPECT_EQ (shapeText (ed.getSegmentShape (3)), shapeText (preset));
    host->releaseAt (ed, inStep (ed, 3));
    EXPECT_TRUE (lane.presetPanel->hasSelection()) << "a press keeps the selection";

    // A drag from segment 1 across to segment 3 paints every segment it passes.
    preset = selectPreset (5);
    host->moveMouseTo (ed, inStep (ed, 1, 64.0f));
    host->pressAt (ed, inStep (ed, 1, 64.0f));
    // Eight intermediate moves over two columns, 128 pixels, put one about every 16 pixels, so
    // segment 2 receives some of them. The height changes by just 4 pixels; a mostly vertical drag
    // would end the selection.
    host->dragTo (ed, inStep (ed, 3, 60.0f), 8);
    // Checked while the button is still down: painting happens during the drag and does not wait
    // for the release.
    for (int s = 1; s <= 3; ++s)
        EXPECT_EQ (shapeText (ed.getSegmentShape (s)), shapeText (preset)) << s;
    host->releaseAt (ed, inStep (ed, 3, 60.0f));
    EXPECT_EQ (shapeText (ed.getSegmentShape (6)), untouched);

    // Within one segment the shape is applied once: the editor's own drag of
    // the segment's points after that stays.
    host->moveMouseTo (ed, inStep (ed, 8, 50.0f));
    host->pressAt (ed, inStep (ed, 8, 50.0f));
    // Starts at 32 within the column and ends at 52, so the pointer stays inside segment 8. Were
    // the shape applied again at each move, the editor's own dragging of the points would be
    // undone each time.
    host->dragTo (ed, inStep (ed, 8, 50.0f).translated (20.0f, 10.0f), 4);
    host->releaseAt (ed, inStep (ed, 8, 50.0f).translated (20.0f, 10.0f));
    const auto dragged = ed.getSegmentShape (8);
    EXPECT_NE (shapeText (dragged), shapeText (preset)) << "the drag moved the painted shape down";
    int lowered = 0;
    // y grows downwards, so a larger y means a lowered point. One is enough, because points at the
    // edge of their range may not be able to move.
    for (size_t i = 0; i < dragged.size() && i < preset.size(); ++i)
        lowered += dragged[i].y > preset[i].y ? 1 : 0;
    EXPECT_GT (lowered, 0);

    // The lane plays what it shows.
    ed.writePointsToCurve (8, 0, (int) dragged.size() - 1, true);
    EXPECT_TRUE (lane.presetPanel->hasSelection());
}

TEST_F (SequencePanelTest, MostlyVerticalDragPaintsOnceAndEndsTheSelection)
{
    SKIP_WITHOUT_SCREEN();
    auto& lane = panel();
    auto& ed = curveEditor();
    // Remembers the neighbour before anything is selected, to show later that the drag passed over
    // it without painting.
    const auto before4 = shapeText (ed.getSegmentShape (4));
    const auto preset = selectPreset (2);

    host->moveMouseTo (ed, inStep (ed, 3, 30.0f));
    host->pressAt (ed, inStep (ed, 3, 30.0f));
    // 4 pixels sideways against 40 down counts as mostly vertical and ends the selection while the
    // button is held. The x stays in column 3, so the change of direction is the cause and not a
    // change of segment.
    host->dragTo (ed, inStep (ed, 3, 30.0f).translated (4.0f, 40.0f), 2);
    EXPECT_FALSE (lane.presetPanel->hasSelection());
    host->dragTo (ed, inStep (ed, 4, 70.0f), 4);
    host->releaseAt (ed, inStep (ed, 4, 70.0f));
    EXPECT_EQ (shapeText (ed.getSegmentShape (4)), before4) << "the drag paints nothing after the selection ended";
    // Compares just the number of points: the press painted the shape, but the drag that followed
    // may have moved its points.
    EXPECT_EQ (ed.getSegmentShape (3).size(), preset.size());
}

TEST_F (SequencePanelTest, SelectionRulesForPressesAndLeavingThePanel)
{
    SKIP_WITHOUT_SCREEN();
    auto& lane = panel();
    auto& ed = curveEditor();
    auto& presets = *lane.presetPanel;

    // Moving from the preset strip onto the curve view keeps the selection,
    // and so does moving from the panel's background onto a child.
    selectPreset (4);
    // The pointer passes over the strip and the curve view without a press. Crossing from one
    // child to another makes JUCE send exit and enter events even though the pointer is still
    // inside the panel, and these must not count as leaving it.
    host->moveMouseTo (presets, { 100.0f, 14.0f });
    host->moveMouseTo (ed, inStep (ed, 2, 5.0f));
    EXPECT_TRUE (presets.hasSelection());
    host->moveMouseTo (lane, { 400.0f, 3.0f });
    host->moveMouseTo (*lane.loadButton, { 10.0f, 6.0f });
    host->moveMouseTo (lane, { 400.0f, 3.0f });
    host->moveMouseTo (ed, inStep (ed, 2, 5.0f));
    EXPECT_TRUE (presets.hasSelection());

    struct Case
    {
        const char* what;
        std::function<void()> act;
    };
    // JUCE sends the exit event to the component that was under the pointer. Leaving the panel
    // from its background and leaving it from a child are therefore separate paths, and a pointer
    // moved quickly can skip the background altogether.
    const Case cases[] = {
        { "a press on the control strip",
          [&] {
              host->clickAt (*lane.sequenceController, { 70.0f, 150.0f });
          } },
        { "a press on the panel's background",
          [&] {
              host->clickAt (lane, { 600.0f, 3.0f });
          } },
        { "leaving the panel from its background",
          [&]
          {
              host->moveMouseTo (lane, { 600.0f, 3.0f });
              host->moveMouseTo (editor->getMenuBar(), { 400.0f, 10.0f });
          } },
        { "leaving the panel straight from the curve view",
          [&]
          {
              host->moveMouseTo (ed, inStep (ed, 2, 5.0f));
              host->moveMouseTo (editor->getMenuBar(), { 400.0f, 10.0f });
          } },
        { "leaving the panel straight from the control strip",
          [&]
          {
              host->moveMouseTo (*lane.sequenceController, { 70.0f, 150.0f });
              host->moveMouseTo (editor->getMenuBar(), { 400.0f, 10.0f });
          } },
    };
    for (const auto& c : cases)
    {
        // Each case starts with no selection, so the click in selectPreset has the same effect
        // each time and nothing from a failed case carries over.
        presets.clearSelection();
        selectPreset (4);
        c.act();
        EXPECT_FALSE (presets.hasSelection()) << c.what;
    }
}

TEST_F (SequencePanelTest, MidiOutputPanelTakesTheMouseOverItsWholeBoundsWhileShown)
{
    SKIP_WITHOUT_SCREEN();
    auto& lane = panel();
    auto& ed = curveEditor();
    auto& gear = *lane.midiOutButton;
    const auto before = shapeText (ed.getSegmentShape (6));
    // A drag on a segment's background moves its points; a click on "+" zooms;
    // a click on a preset selects it.
    auto tryEverything = [&]
    {
        host->pressAt (ed, inStep (ed, 6, 40.0f));
        host->dragTo (ed, inStep (ed, 6, 70.0f));
        host->releaseAt (ed, inStep (ed, 6, 70.0f));
        host->clickAt (*lane.hZoomInButton, { 8.0f, 6.0f });
        auto& icon = lane.presetPanel->getIcon (1);
        host->clickAt (icon, icon.getLocalBounds().getCentre().toFloat());
    };

    // The gear stays reachable while the MIDI panel is shown; the same click hides it again
    // further down.
    host->clickAt (gear, gear.getLocalBounds().getCentre().toFloat());
    ASSERT_TRUE (lane.midiOutPanel->isVisible());
    EXPECT_TRUE (gear.getToggleState());
    tryEverything();
    EXPECT_EQ (shapeText (ed.getSegmentShape (6)), before);
    EXPECT_EQ (lane.getHZoomLevel(), 0);
    EXPECT_FALSE (lane.presetPanel->hasSelection());
    // Index 13 would appear here if the click on the zoom button had got through.
    EXPECT_EQ (log.take(), "");

    // Hidden again, the same actions work.
    host->clickAt (gear, gear.getLocalBounds().getCentre().toFloat());
    EXPECT_FALSE (lane.midiOutPanel->isVisible());
    tryEverything();
    EXPECT_NE (shapeText (ed.getSegmentShape (6)), before);
    EXPECT_EQ (lane.getHZoomLevel(), 1);
    EXPECT_TRUE (lane.presetPanel->hasSelection());
}

//==============================================================================
namespace
{
// Runs a check on the segment menu once it is open, then ends it the given way.
struct OpenMenuProbe : juce::Timer
{
    // Called once, from within a timer callback, with the open menu. It may pump the message loop
    // and close the menu. It usually captures locals of the test by reference, so the probe must
    // not outlive them.
    std::function<void (juce::Component& menu)> whileOpen;
    bool ran = false;
    int ticks = 0;

    void timerCallback() override
    {
        auto* modal = juce::Component::getCurrentlyModalComponent();
        // A menu that is being set up can already be the modal component without having a size or
        // being on screen; that counts as not open yet.
        if (modal == nullptr || modal->getWidth() == 0 || ! modal->isShowing())
        {
            // Gives up on the 101st tick without a menu, about two seconds at the 20 milliseconds
            // the tests use, and leaves ran false so that the test fails instead of hanging.
            if (++ticks > 100)
            {
                stopTimer();
                juce::PopupMenu::dismissAllActiveMenus();
            }
            return;
        }
        // Stopped before whileOpen runs: that function may pump the message loop, and a running
        // timer would then call back into this method while the first call is still busy.
        stopTimer();
        ran = true;
        whileOpen (*modal);
    }
};

// The menu's item components, top to bottom.
std::vector<juce::Component*> menuItems (juce::Component& menu)
{
    // The size limits drop children too small to be a readable entry. Sorting by y makes the index
    // independent of child order: index 0 is COPY and index 1 PASTE in the tests below. The
    // pointers are good while the menu is open and no longer.
    std::vector<juce::Component*> items;
    for (auto* child : menu.getChildren())
        if (child->getHeight() > 8 && child->getWidth() > 20)
            items.push_back (child);
    std::sort (items.begin(), items.end(), [] (auto* a, auto* b) { return a->getY() < b->getY(); });
    return items;
}

// Picks a menu item as a user does who pressed the right button to open the
// menu: moves onto the item with the button held, waits for the menu to
// highlight it and lets go there. The menu follows the pointer on its own
// timer, so each step is given time. A menu still open after that is closed,
// so that a failing test ends.
void choose (OnScreenHost& host, juce::Component& itemToChoose)
{
    // Pumping the loop can close the menu and delete it with its items. These pointers then turn
    // null, which the checks after each pump rely on. The centre is worked out up front, while the
    // item is known to exist.
    const juce::Component::SafePointer<juce::Component> menu (juce::Component::getCurrentlyModalComponent());
    const juce::Component::SafePointer<juce::Component> item (&itemToChoose);
    const auto centre = item->getLocalBounds().getCentre().toFloat();
    // A release counts as a choice only once the menu has been open a moment.
    OnScreenHost::pump (300);
    if (item == nullptr)
    {
        ADD_FAILURE() << "the menu closed before a choice";
        return;
    }
    host.dragTo (*item, centre, 3);
    OnScreenHost::pump (150);
    if (item == nullptr)
    {
        ADD_FAILURE() << "the menu closed before a choice";
        return;
    }
    host.releaseAt (*item, centre);

    // Waits up to 20 times 50 milliseconds, one second, and stops as soon as the menu is gone or
    // hidden.
    for (int wait = 0; wait < 20 && menu != nullptr && menu->isShowing(); ++wait)
        OnScreenHost::pump (50);
    if (menu != nullptr && menu->isShowing())
    {
        ADD_FAILURE() << "the menu took no choice";
        juce::PopupMenu::dismissAllActiveMenus();
    }
}

// True when every corner of the component, just inside, is what the window
// shows there: nothing covers it and no parent clips it.
::testing::AssertionResult fullyVisibleIn (juce::Component& window, juce::Component& c)
{
    // JUCE's right and bottom edges lie one past the last pixel. Without the inset of 2, the right
    // corner of a component 100 wide would be tested at 100, which already belongs to its
    // neighbour; with it the test is at 98. The area is in window coordinates, so a scaled parent
    // is accounted for.
    const auto area = window.getLocalArea (&c, c.getLocalBounds()).reduced (2);
    if (! window.getLocalBounds().contains (area))
        return ::testing::AssertionFailure() << "outside the window: " << area.toString();
    for (auto p : { area.getTopLeft(), area.getTopRight(), area.getBottomLeft(), area.getBottomRight() })
    {
        auto* top = window.getComponentAt (p);
        // A child of the component on top is fine, it is part of the component; anything else, or
        // nothing at all, means that the corner is covered or clipped.
        if (top != &c && ! c.isParentOf (top))
            return ::testing::AssertionFailure()
                   << "covered at " << p.toString() << " by " << (top != nullptr ? top->getName() : "nothing");
    }
    return ::testing::AssertionSuccess();
}
} // namespace

TEST_F (SequencePanelTest, SegmentMenuInTheLowestRowsIsFullyVisibleAndUsable)
{
    SKIP_WITHOUT_SCREEN();
    // At the design size and scaled down: the menu lives in the scaled content.
    for (float scale : { 1.0f, 0.75f })
    {
        SCOPED_TRACE (scale);
        // Keeps the fixture's window if it already has the wanted scale. Otherwise the scale is
        // saved first and the window rebuilt, because a new editor reads it when it is created.
        // The host goes before the editor it refers to. The processor survives, and with it the
        // curves of the earlier pass.
        if (scale != editor->getUiScale())
        {
            host.reset();
            editor.reset();
            saveUiScale (scale);
            editor = std::make_unique<TidewellAudioProcessorEditor> (*processor);
            editor->runTimerTick();
            ASSERT_FLOAT_EQ (editor->getUiScale(), scale);
            host = std::make_unique<OnScreenHost> (*editor);
        }
        // The third lane shows at the bottom of the lane viewport, the fourth lies below it.
        auto& lane = editor->getPanel (2);
        auto& ed = *lane.curvesView->getEditor();
        ed.setSegmentShape (2, SegmentShape { { 0, 100, 0, 0, 20, 100, true, 0 }, { 64, 20, 44, 20, 0, 0, true, 0 } });
        ed.writePointsToCurve (2, 0, 1, true);
        const auto copied = shapeText (ed.getSegmentShape (2));
        auto& window = *editor;

        OpenMenuProbe probe;
        // Noted while the menu is open and just compared afterwards, when the menu itself no
        // longer exists.
        juce::Component* menuParent = nullptr;
        probe.whileOpen = [&] (juce::Component& menu)
        {
            menuParent = menu.getParentComponent();
            EXPECT_TRUE (fullyVisibleIn (window, menu));
            const auto items = menuItems (menu);
            // Ends the callback if the item count is off, since the index below would pick the
            // wrong entry. It leaves the callback, not the test; the clipboard check after it then
            // fails.
            ASSERT_EQ (items.size(), 3u);
            for (auto* item : items)
                EXPECT_TRUE (fullyVisibleIn (window, *item));
            choose (*host, *items[0]);
        };
        // Started before the right click, so that the probe is already ticking when the menu
        // opens.
        probe.startTimer (20);
        // 14 pixels above the editor's lower edge in a lane at the bottom of the viewport: a menu
        // opening downwards from there has no room and must move up to stay inside the window.
        const auto lowest = juce::Point<float> (inStep (ed, 2).x, (float) ed.getHeight() - 14.0f);
        host->moveMouseTo (ed, lowest);
        host->pressAt (ed, lowest, juce::ModifierKeys::rightButtonModifier);
        host->releaseAt (ed, lowest);
        OnScreenHost::pump (50);

        ASSERT_TRUE (probe.ran) << "the menu opened";
        EXPECT_EQ (menuParent, &editor->getScaledContent());
        EXPECT_EQ (shapeText (lane.getSegmentClipboard()), copied) << "COPY was chosen";

        // PASTE onto segment 5 through the menu, from its lowest rows as well.
        OpenMenuProbe paste;
        paste.whileOpen = [&] (juce::Component& menu)
        {
            const auto items = menuItems (menu);
            ASSERT_EQ (items.size(), 3u);
            choose (*host, *items[1]);
        };
        paste.startTimer (20);
        // Depends on the first menu: the shape pasted here is the one COPY put on the clipboard.
        const auto onFive = juce::Point<float> (inStep (ed, 5).x, (float) ed.getHeight() - 14.0f);
        host->moveMouseTo (ed, onFive);
        host->pressAt (ed, onFive, juce::ModifierKeys::rightButtonModifier);
        host->releaseAt (ed, onFive);
        OnScreenHost::pump (50);
        ASSERT_TRUE (paste.ran);
        EXPECT_EQ (shapeText (ed.getSegmentShape (5)), copied);
    }
}

TEST_F (SequencePanelTest, SegmentMenuActsOnlyOnASegmentThatStillStartsThereAfterwards)
{
    SKIP_WITHOUT_SCREEN();
    auto& lane = panel();
    auto& ed = curveEditor();
    ed.setSegmentShape (0, SegmentShape { { 0, 0, 0, 0, 20, 0, true, 0 }, { 64, 128, 44, 128, 0, 0, true, 0 } });
    // Fills the clipboard with a shape unlike the one given to segment 6 below, so a paste that
    // got through would show in the text.
    lane.handleSegmentMenuResult (SequencePanel::copyItem, 0);

    // While the menu is open, a state load lays the curve out anew; PASTE then
    // must not write into what the pointer's column has become.
    struct Case
    {
        const char* what;
        std::function<void()> relayout;
    };
    // Both layouts leave column 7 without a segment that starts there: in one it belongs to
    // segment 6, in the other it lies beyond the last of 6 steps.
    const Case cases[] = {
        { "the segment merged into the one before", [&] { ed.mergeSegment (7); } },
        { "the lane down to 6 steps", [&] { useSteps (6); } },
    };
    for (const auto& c : cases)
    {
        useSteps (32);
        ed.setSegmentShape (6, SegmentShape { { 0, 90, 0, 0, 20, 90, true, 0 }, { 64, 30, 44, 30, 0, 0, true, 0 } });
        juce::String six, seven;

        OpenMenuProbe probe;
        probe.whileOpen = [&] (juce::Component& menu)
        {
            // The expected texts are taken after the new layout and before the choice, so they
            // show what the paste alone might change and not what the layout did.
            c.relayout();
            six = shapeText (ed.getSegmentShape (6));
            seven = shapeText (ed.getSegmentShape (7));
            const auto items = menuItems (menu);
            ASSERT_EQ (items.size(), 3u);
            choose (*host, *items[1]);
        };
        probe.startTimer (20);
        host->moveMouseTo (ed, inStep (ed, 7, 100.0f));
        host->pressAt (ed, inStep (ed, 7, 100.0f), juce::ModifierKeys::rightButtonModifier);
        host->releaseAt (ed, inStep (ed, 7, 100.0f));
        OnScreenHost::pump (50);
        ASSERT_TRUE (probe.ran) << c.what;
        EXPECT_EQ (shapeText (ed.getSegmentShape (6)), six) << c.what;
        EXPECT_EQ (shapeText (ed.getSegmentShape (7)), seven) << c.what;
    }
}

TEST_F (SequencePanelTest, WindowClosedWhileTheSegmentMenuIsOpen)
{
    SKIP_WITHOUT_SCREEN();
    auto& ed = curveEditor();
    OpenMenuProbe probe;
    probe.whileOpen = [&] (juce::Component&)
    {
        // The menu sits inside the editor's content, so this takes its parent away while it is
        // open. ed dangles from here on, which is why no release is sent after the press and the
        // checks use just the probe and the editor pointer.
        editor.reset();
        juce::PopupMenu::dismissAllActiveMenus();
    };
    probe.startTimer (20);
    host->moveMouseTo (ed, inStep (ed, 4));
    host->pressAt (ed, inStep (ed, 4), juce::ModifierKeys::rightButtonModifier);
    OnScreenHost::pump (50);
    EXPECT_TRUE (probe.ran);
    EXPECT_EQ (editor, nullptr);
}

//==============================================================================
TEST_F (SequencePanelTest, EveryPathToleratesAPanelWithoutItsCurveView)
{
    // Sets a lane index and the MIDI output and leaves the rest of the binding at its defaults;
    // this is what gives a panel without a curve view.
    LaneBinding binding;
    binding.laneIndex = 1;
    binding.midiOutput = processor->midiOutput.get();
    SequencePanel bare (binding);
    RecordingParamListener bareLog;
    bare.addListener (&bareLog);

    bare.setSegmentFlags (nullptr);
    bare.setBoolParameter (Table::snapGridH, true);
    bare.setBoolParameter (Table::snapGridV, true);
    // The setters stand for the host and report nothing. From level 2 the click on "+" below goes
    // to 3, and the V snap, on since the setter, is switched off by its click. These two clicks
    // are the whole log: "changed 13 3 | changed 16 0".
    bare.setIntParameter (Table::hzoom, 2);
    bare.setCurrentStep (3);
    bare.setNumSteps (8);
    bare.refreshFromEngine();
    bare.loadSequencePresetFrom (juce::File());
    bare.handleSegmentMenuResult (SequencePanel::copyItem, 0);
    bare.buttonClicked (bare.hZoomInButton.get());
    bare.buttonClicked (bare.snapVButton.get());
    bare.refreshMidiOutPanel();
    EXPECT_TRUE (bare.snapHButton->getToggleState());
    EXPECT_EQ (bare.getHZoomLevel(), 3);
    EXPECT_EQ (bareLog.take(), "changed 13 3 | changed 16 0");
    (void) bare.createSegmentMenu (0);

    // Sends events straight to the component, so no display is needed. The right press, the drag
    // and the leave each take a path that would normally consult the curve view.
    MouseEventSender mouse (bare);
    mouse.press ({ 500.0f, 100.0f }, juce::ModifierKeys::rightButtonModifier);
    mouse.release ({ 500.0f, 100.0f });
    mouse.press ({ 500.0f, 100.0f });
    mouse.drag ({ 520.0f, 100.0f });
    mouse.release ({ 520.0f, 100.0f });
    mouse.leave();
    // Stays at its starting value, as there is no curve view whose releases could set a step.
    EXPECT_EQ (bare.getLastClickedStep(), 0);
}

//==============================================================================
namespace
{
// The lane panel's painted area over the window's panel colour, as it shows
// in the window (the panel's own gradients are translucent).
juce::Image lanePicture (SequencePanel& lane, float scale)
{
    // The lane measures 988 by 185 pixels at scale 1, and 1976 by 370 at scale 2. The painted
    // image is clipped to that and laid over an opaque fill, as translucent parts would otherwise
    // be compared against transparent pixels.
    const auto area = juce::Rectangle<int> (0, 0, juce::roundToInt (988 * scale), juce::roundToInt (185 * scale));
    juce::Image picture (juce::Image::ARGB, area.getWidth(), area.getHeight(), true);
    juce::Graphics g (picture);
    g.fillAll (juce::Colour (Palette::panelBackground));
    g.drawImageAt (paint (lane, scale).getClippedImage (area), 0, 0);
    return picture;
}
} // namespace

TEST_F (SequencePanelTest, SnapshotsOfTheLaneInEachViewAndOutputFormat)
{
    auto& lane = panel();
    useSteps (8);
    for (float scale : { 1.0f, 2.0f })
    {
        const auto suffix = "_x" + juce::String ((int) scale);
        auto curves = lanePicture (lane, scale);
        saveSnapshot (curves, "SequencePanel_curves" + suffix);
        if (scale == 1.0f)
        {
            // The separator under the lane and the first value line behind the views.
            EXPECT_TRUE (pixelNear (curves, 500, 184, juce::Colours::black));
        }
    }

    // A pattern in the step records.
    auto* steps = processor->lanes[0].stepValues;
    // 5 and 16 share no factor, so (i * 5) % 16 takes each value from 0 to 15 once: 0, 5, 10, 15,
    // 4 and so on. Divided by 15 this covers the range from 0 to 1 with no two steps alike.
    for (size_t i = 0; i < 16; ++i)
        (*steps)[i].value.store ((double) ((i * 5) % 16) / 15.0);
    lane.setIntParameter (Table::numSteps, 16);
    lane.setNumSteps (16);
    // The step values were written to the processor directly, past the panel, which has to fetch
    // them before it is painted.
    lane.refreshFromEngine();
    for (int type : { 2, 3 })
    {
        lane.setIntParameter (Table::type, type);
        for (float scale : { 1.0f, 2.0f })
            saveSnapshot (lanePicture (lane, scale),
                          juce::String (type == 2 ? "SequencePanel_steps" : "SequencePanel_slopes") + "_x" +
                              juce::String ((int) scale));
    }
    lane.setIntParameter (Table::type, 1);

    lane.buttonClicked (lane.midiOutButton.get());
    ASSERT_TRUE (lane.midiOutPanel->isVisible());
    const char* formats[] = { "cc", "sysex", "cv" };
    for (int format = 0; format < 3; ++format)
    {
        lane.midiOutPanel->setOutputFormat (format);
        // The gear shows in the accent colour while its panel is open.
        const auto shown = lanePicture (lane, 1.0f);
        // The gear's edges are blended with what lies behind them. Looking for the pixel in its 14
        // by 14 area that differs most from the background finds its full colour, which may be off
        // the accent by 24.
        EXPECT_TRUE (
            colourNear (mostDifferentPixel (shown, { 131, 8, 14, 14 }, juce::Colour (Palette::panelBackground)),
                        juce::Colour (Palette::accent), 24));
        for (float scale : { 1.0f, 2.0f })
            saveSnapshot (lanePicture (lane, scale),
                          juce::String ("SequencePanel_midi_") + formats[format] + "_x" + juce::String ((int) scale));
    }
}

//==============================================================================
namespace
{
namespace MidiOut = UIMidiOutHarness;
using Events = std::vector<MidiEventBytes>;

// What the host receives from lane 1's slot at one message tick with the lane at x.
Events laneOneTick (ProcessorMidiOutput& midi, float x)
{
    juce::MidiBuffer host;
    // Sets everything a tick depends on, then collects the messages in a fresh buffer, so each
    // call returns its own tick alone. With x = 1 the slot sends the top of its range, with x = 0
    // the bottom.
    midi.setSampleRate (44100.0);
    midi.setSlotValue (x, 0);
    midi.generateMessages (0, host);
    return eventsOf (host);
}

// An NRPN on channel 1 with a 14-bit value, in the framework's order.
Events nrpn14Bit (int parameter, int value)
{
    // Controllers 0x62 and 0x63 carry the low and high seven bits of the parameter number, 0x26
    // and 0x06 those of the value. Parameter 300 splits into 44 and 2, as 2 * 128 + 44 = 300;
    // value 9000 splits into 40 and 70. The low half comes first in both pairs, and the comparison
    // depends on that order.
    return { { 0, { 0xB0, 0x62, parameter & 127 } },
             { 0, { 0xB0, 0x63, parameter >> 7 } },
             { 0, { 0xB0, 0x26, value & 127 } },
             { 0, { 0xB0, 0x06, value >> 7 } } };
}
} // namespace

TEST_F (SequencePanelTest, FourteenBitNrpnKeepsItsRangeThroughAReloadAReopenAndLaterEdits)
{
    auto& midi = *processor->midiOutput;
    // Looks the child up through panel() at each call, because the window is closed and reopened
    // halfway through and earlier references would dangle.
    auto midiPanelChild = [this] (int child) { return panel().midiOutPanel->getChildComponent (child); };
    auto box = [&] (int child) -> juce::ComboBox& { return *dynamic_cast<juce::ComboBox*> (midiPanelChild (child)); };
    auto fourteenBitShown = [&]
    { return dynamic_cast<juce::ToggleButton*> (midiPanelChild (MidiOut::fourteenBitToggle))->getToggleState(); };

    // NRPN 300 in 14 bit over 1000..9000, set up as a user does.
    box (MidiOut::midiModeBox).setSelectedId (ComponentMessages::midiOutModeNrpn, juce::sendNotificationAsync);
    MidiOut::settle();
    MidiOut::typeInto (box (MidiOut::msbBox), "300");
    // The 14-bit switch comes before the range is typed: 1000 and 9000 both lie above 127, the
    // most a single data byte can hold. The reference is used right here, before the window is
    // replaced.
    auto& toggle = *midiPanelChild (MidiOut::fourteenBitToggle);
    MouseEventSender (toggle).click (toggle.getLocalBounds().getCentre().toFloat());
    MidiOut::settle();
    MidiOut::typeInto (box (MidiOut::minBox), "1000");
    MidiOut::typeInto (box (MidiOut::maxBox), "9000");
    ASSERT_EQ (slot().getType(), CoreAudio::MidiOutputSlot::nrpn);
    ASSERT_EQ (slot().getMaxValue(), 9000);
    // If the slot were inactive or sent elsewhere, the host's buffer would stay empty and the
    // comparison below would fail with a misleading message.
    ASSERT_TRUE (midi.isSendingToHost() && midi.isSlotActive (0));
    EXPECT_EQ (laneOneTick (midi, 1.0f), nrpn14Bit (300, 9000));

    // The host saves and reloads the state, then the window is closed and opened again.
    juce::MemoryBlock state;
    processor->getStateInformation (state);
    // Loads the state back into the same processor while the window is open, so the tick that
    // follows has to show the reloaded slot without narrowing its range.
    processor->setStateInformation (state.getData(), (int) state.getSize());
    editor->runTimerTick();
    OnScreenHost::pump (30);
    EXPECT_TRUE (fourteenBitShown()) << "after the reload";

    // The old window goes completely before the new one is built on the same processor. The
    // fixture's log was attached to the old panel and is not attached again, so reports are not
    // checked past this point.
    editor.reset();
    editor = std::make_unique<TidewellAudioProcessorEditor> (*processor);
    editor->runTimerTick();
    OnScreenHost::pump (30);
    EXPECT_TRUE (fourteenBitShown()) << "after the reopen";
    EXPECT_EQ (box (MidiOut::minBox).getText(), "1000");
    EXPECT_EQ (box (MidiOut::maxBox).getText(), "9000");
    EXPECT_EQ (slot().getMinValue(), 1000);
    EXPECT_EQ (slot().getMaxValue(), 9000);

    // Later edits of the range keep the slot 14-bit, with the range typed.
    MidiOut::typeInto (box (MidiOut::minBox), "2000");
    MidiOut::typeInto (box (MidiOut::maxBox), "12000");
    EXPECT_EQ (box (MidiOut::minBox).getText(), "2000");
    EXPECT_EQ (box (MidiOut::maxBox).getText(), "12000");
    EXPECT_EQ (slot().getMinValue(), 2000);
    EXPECT_EQ (slot().getMaxValue(), 12000);
    EXPECT_TRUE (slot().is14Bit());
    EXPECT_EQ (laneOneTick (midi, 1.0f), nrpn14Bit (300, 12000));
    EXPECT_EQ (laneOneTick (midi, 0.0f), nrpn14Bit (300, 2000));

    panel().buttonClicked (panel().midiOutButton.get());
    saveSnapshot (lanePicture (panel(), 2.0f), "SequencePanel_midi_nrpn_14bit_reopened_x2");
}

//==============================================================================
TEST_F (SequencePanelTest, ControlStripChoicesReachTheViewsAndTheLane)
{
    auto& lane = panel();
    auto& strip = *lane.sequenceController;
    auto selectText = [] (juce::ComboBox& box, const juce::String& text)
    {
        // Chooses by the text a user sees, not by item id. A text that matches nothing leaves the
        // box as it was, and the expectations after the call then fail.
        for (int k = 0; k < box.getNumItems(); ++k)
            if (box.getItemText (k) == text)
                box.setSelectedId (box.getItemId (k), juce::sendNotificationSync);
        OnScreenHost::pump (20);
    };

    selectText (*strip.stepsBox, "16");
    EXPECT_EQ (lane.stepsView->getNumSteps(), 16);
    EXPECT_EQ (curveEditor().getNumSegments(), 16);
    EXPECT_EQ (parameter (Table::numSteps).getIntValue(), 16);

    selectText (*strip.modeBox, "SLOPES");
    EXPECT_TRUE (lane.stepsViewport->isVisible());
    EXPECT_EQ (lane.stepsView->getDrawMode(), 3);
    EXPECT_EQ (parameter (Table::type).getIntValue(), 3);
    selectText (*strip.modeBox, "CURVES");
    EXPECT_TRUE (lane.curvesViewport->isVisible());
    // Three choices give exactly three reports, in the order they were made: index 6 for the
    // steps, then index 0 for the type, first 3 and then 1.
    EXPECT_EQ (log.take(), "changed 6 16 | changed 0 3 | changed 0 1");
}

TEST_F (SequencePanelTest, SwitchButtonsFlipAndReportTheirState)
{
    auto& lane = panel();
    struct Case
    {
        juce::Button* button;
        int index;
        const char* reported;
    };
    // The V snap appears twice, so it is switched on and off again. The lane starts out active, so
    // its first click reports 0.
    const Case cases[] = {
        { lane.snapVButton.get(), Table::snapGridV, "changed 16 1" },
        { lane.snapHButton.get(), Table::snapGridH, "changed 15 1" },
        { lane.activeButton.get(), Table::active, "changed 12 0" },
        { lane.snapVButton.get(), Table::snapGridV, "changed 16 0" },
    };
    for (const auto& c : cases)
    {
        const bool wasOn = c.button->getToggleState();
        // triggerClick does its work on a later turn of the message loop, hence the pump before
        // the checks.
        c.button->triggerClick();
        OnScreenHost::pump (20);
        EXPECT_NE (c.button->getToggleState(), wasOn) << c.reported;
        EXPECT_EQ (log.take(), c.reported);
        // Reads the raw parameter value as a switch, on above one half, and checks it against the
        // button instead of a fixed state, so both directions are covered.
        EXPECT_EQ (parameter (c.index).getValue() > 0.5f, c.button->getToggleState()) << c.reported;
    }
    EXPECT_FALSE (processor->lanes[0].active.load()) << "the lane stopped";

    // The gear only shows and hides the MIDI output panel.
    lane.midiOutButton->triggerClick();
    OnScreenHost::pump (20);
    EXPECT_TRUE (lane.midiOutPanel->isVisible());
    EXPECT_EQ (log.take(), "");
}

TEST_F (SequencePanelTest, RightClicksOutsideTheSegmentsOpenNoMenu)
{
    SKIP_WITHOUT_SCREEN();
    auto& lane = panel();
    useSteps (8);
    auto& ed = curveEditor();
    struct Case
    {
        const char* what;
        juce::Component* target;
        juce::Point<float> at;
    };
    // With 8 steps the last column ends 512 pixels past the margin; the middle of step 9 is at
    // 608, inside the editor component but beyond its segments.
    const Case cases[] = {
        { "right of the last segment", &ed, inStep (ed, 9) },
        { "on the control strip", lane.sequenceController.get(), { 70.0f, 150.0f } },
        { "on the panel's background", &lane, { 600.0f, 3.0f } },
    };
    for (const auto& c : cases)
    {
        OpenMenuProbe probe;
        // If a menu does open, it is closed at once, so the failure ends the test and does not
        // block it.
        probe.whileOpen = [] (juce::Component&) { juce::PopupMenu::dismissAllActiveMenus(); };
        probe.startTimer (20);
        host->moveMouseTo (*c.target, c.at);
        host->rightClickAt (*c.target, c.at);
        // 200 milliseconds are about ten ticks of the probe, far fewer than it takes to give up.
        // It is stopped by hand afterwards, so ran stays false when no menu came.
        OnScreenHost::pump (200);
        probe.stopTimer();
        EXPECT_FALSE (probe.ran) << c.what;
    }
}

TEST_F (SequencePanelTest, WheelOverTheCurveViewScrollsItSideways)
{
    SKIP_WITHOUT_SCREEN();
    auto& lane = panel();
    auto& ed = curveEditor();
    ASSERT_EQ (lane.curvesViewport->getViewPositionX(), 0);
    // The curve view lies in its own viewport inside the list of lanes, which scrolls vertically.
    // The wheel movement must end at the inner one; passed on, it would move the whole list under
    // the pointer, which the last check rules out.
    host->wheelAt (ed, inStep (ed, 3), -0.5f);
    EXPECT_GT (lane.curvesViewport->getViewPositionX(), 0);
    EXPECT_EQ (editor->getViewport().getViewPositionY(), 0) << "the lane list stays";
}
