#pragma once

#include "ComponentMessages.h"
#include "LookAndFeelFixture.h"
#include "lane/UIMidiOut.h"

#include <functional>
#include <ostream>
#include <vector>

// A lane's MIDI output panel with the editor's look and feel, a listener that
// records its reports, and the hands of a user: typing into its boxes and its
// COMMAND text, choosing items, clicking the 14 BIT switch.
namespace UIMidiOutHarness
{
// The panel's children in the order it creates them.
enum Child
{
    cvAuxLabel = 0,
    commandLabel,
    sysexLabel,
    sysexText,
    msbBox,
    fourteenBitToggle,
    lsbBox,
    minBox,
    maxBox,
    minLabel,
    maxLabel,
    msbLabel,
    lsbLabel,
    valueRangeLabel,
    midiLabel,
    cvRangeBox,
    cvRangeLabel,
    midiModeBox,
    numChildren
};

// One report: a componentParamChanged (index, value) or a componentMessage
// (tag in index, text).
struct Report
{
    bool isMessage;
    int index;
    float value;
    juce::String text;

    static Report changed (int index, float value) { return { false, index, value, {} }; }
    static Report message (int tag, const juce::String& text) { return { true, tag, 0.0f, text }; }

    bool operator== (const Report& other) const
    {
        return isMessage == other.isMessage && index == other.index && value == other.value && text == other.text;
    }
};

inline std::ostream& operator<< (std::ostream& stream, const Report& report)
{
    if (report.isMessage)
        return stream << "message " << report.index << " \"" << report.text << "\"";

    return stream << report.index << ": " << report.value;
}

using Reports = std::vector<Report>;

class RecordingListener : public ComponentParamChangedListener
{
public:
    void componentParamChanged (juce::Component* source, int index, float value) override
    {
        record (source, Report::changed (index, value));
    }
    void componentParamGestureBegin (juce::Component*, int) override { ++gestures; }
    void componentParamGestureEnd (juce::Component*, int) override { ++gestures; }
    void componentMessage (juce::Component* source, int value, juce::String message) override
    {
        record (source, Report::message (value, message));
    }

    juce::Component* expectedSource = nullptr;
    Reports reports;
    int gestures = 0;
    std::function<void (const Report&)> onReport;

private:
    void record (juce::Component* source, const Report& report)
    {
        EXPECT_EQ (source, expectedSource) << report;
        reports.push_back (report);

        if (onReport)
            onReport (report);
    }
};

// Runs the message loop: the boxes' asynchronous notifications and the text
// editors' commands arrive.
inline void settle()
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (15);
}

// Opens the field's editor as a click on it does (the click's own hit test
// needs a window on the desktop), replaces everything in it with the text, or
// adds the text where the caret is, and presses return.
inline void typeInto (juce::Label& field, const juce::String& text, bool replaceAll = true)
{
    field.showEditor();
    auto* editor = field.getCurrentTextEditor();
    ASSERT_NE (editor, nullptr) << "the field opens no editor";

    if (replaceAll)
        editor->selectAll();

    editor->insertTextAtCaret (text);
    editor->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    settle();
}

// Types a number into an editable combo box's text field.
inline void typeInto (juce::ComboBox& box, const juce::String& text)
{
    for (auto* c : box.getChildren())
        if (auto* field = dynamic_cast<juce::Label*> (c))
            return typeInto (*field, text);

    FAIL() << "the box has no text field";
}

class UIMidiOutTest : public LookAndFeelTest
{
protected:
    UIMidiOutTest()
    {
        listener.expectedSource = &panel;
        panel.addListener (&listener);
    }

    juce::Component& child (Child which) { return *panel.getChildComponent (which); }
    juce::ComboBox& box (Child which) { return dynamic_cast<juce::ComboBox&> (child (which)); }
    juce::Label& label (Child which) { return dynamic_cast<juce::Label&> (child (which)); }
    juce::ToggleButton& toggle() { return dynamic_cast<juce::ToggleButton&> (child (fourteenBitToggle)); }
    bool shows (Child which) { return child (which).isVisible(); }

    void typeInto (Child numberBox, const juce::String& text) { UIMidiOutHarness::typeInto (box (numberBox), text); }
    void typeInto (juce::Label& field, const juce::String& text, bool replaceAll = true)
    {
        UIMidiOutHarness::typeInto (field, text, replaceAll);
    }

    void typeCommand (const juce::String& text) { typeInto (label (sysexText), text); }

    // What choosing an item in a box's list does.
    void choose (Child which, int itemId)
    {
        box (which).setSelectedId (itemId, juce::sendNotificationAsync);
        settle();
    }

    void clickFourteenBit()
    {
        auto& button = toggle();
        EditorTestBench::MouseEventSender (button).click (button.getLocalBounds().getCentre().toFloat());
        settle();
    }

    // The reports since the last call. A typed number runs its box's handler a
    // second time (the box shows the corrected number with a notification);
    // that repetition is removed, so a test reads each action's reports once.
    Reports take()
    {
        Reports all;
        std::swap (all, listener.reports);
        const auto half = all.size() / 2;

        if (half > 0 && all.size() % 2 == 0 &&
            std::equal (all.begin(), all.begin() + (long) half, all.begin() + (long) half))
            all.resize (half);

        return all;
    }

    // The panel as the editor's first refresh leaves it for the MIDI CC format.
    void showMidiCc()
    {
        panel.setOutputFormat (UIMidiOut::midiCc);
        panel.setEventType (1);
        settle();
        take();
    }

    UIMidiOut panel;
    RecordingListener listener;
};

inline Report changed (int index, float value)
{
    return Report::changed (index, value);
}
} // namespace UIMidiOutHarness
