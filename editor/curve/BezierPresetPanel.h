#pragma once

#include "ComponentParamSender.h"
#include "curve/SegmentPointsIcon.h"

#include <memory>
#include <vector>

// The row of twenty segment-shape icons above a lane's curve view: the eight
// built-in shapes, then the user's twelve slots of the segment-preset file,
// which every lane and every instance share. At most one icon is selected.
// Message thread only.
class BezierPresetPanel : public juce::Component, public ComponentParamSender, public ComponentParamChangedListener
{
public:
    static constexpr int iconCount = 20;
    static constexpr int firstUserSlot = 8;
    static constexpr int iconPitch = 21;

    BezierPresetPanel();

    // Copies of the selected icon's points; empty without a selection.
    SegmentShape getSelectedPoints() const;
    // True while an icon holding a usable shape (two points or more) is selected.
    bool hasSelection() const;
    void clearSelection();
    int getSelectedIndex() const noexcept { return selectedIndex; }

    // Stores the shape into the first free user slot (reading the file first,
    // so a slot another instance filled meanwhile is not overwritten) and
    // tells the listeners. A full set of slots, a shape of fewer than two or
    // more than an icon's 25 records stores nothing.
    void storeInFirstFreeUserSlot (SegmentShape shape);
    void reloadUserPresets();

    SegmentPointsIcon& getIcon (int index) { return *icons[(size_t) index]; }

    void componentParamChanged (juce::Component* source, int index, float value) override;
    void componentParamGestureBegin (juce::Component*, int) override {}
    void componentParamGestureEnd (juce::Component*, int) override {}
    void componentMessage (juce::Component* source, int value, juce::String message) override;

    void paint (juce::Graphics&) override;

private:
    int indexOf (juce::Component* source) const;

    std::vector<std::unique_ptr<SegmentPointsIcon>> icons;
    int selectedIndex = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BezierPresetPanel)
};
