#pragma once

#include "ComponentParamSender.h"
#include "curve/SegmentShape.h"

#include "BezierCurveParameter.h"

// One segment shape as a small thumbnail button in a lane's preset strip: a
// built-in shape or one of the user's slots in the segment-preset file. A
// release toggles its selection; a right click on a user shape offers
// "DELETE". Selection changes and deletions go to the listeners (the preset
// panel). Message thread only.
class SegmentPointsIcon : public juce::Component, public ComponentParamSender
{
public:
    // Item id of the right-click menu's only entry.
    static constexpr int deleteItemId = 1;

    SegmentPointsIcon();

    // Shows built-in shape n (0..7); out-of-range numbers change nothing.
    void loadBuiltInShape (int n);
    // Replaces the shape by the user slot's shape from the segment-preset file.
    void loadUserSlot (int slotNumber);
    // Stores the shape into the user slot of the segment-preset file.
    void saveToUserSlot (int slotNumber) const;

    SegmentShape getPoints() const;
    // Takes at most the icon's 25 slots; the point count never passes them.
    void setPoints (SegmentShape records);
    // A shape counts only with at least two points.
    bool hasShape() const noexcept;
    void clearPoints();

    void deselect();
    bool isSelected() const noexcept { return selected; }
    bool isHovered() const noexcept { return hover; }
    bool isBuiltIn() const noexcept { return builtIn; }

    // What the right-click menu's choice does (0 = dismissed); the menu itself
    // runs modally inside mouseDown.
    void handleDeleteMenuResult (int itemId);

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

private:
    bool offersDeleteMenu (const juce::MouseEvent&) const;
    juce::Colour strokeColour() const;
    juce::Path thumbnailPath() const;

    ModuleParams::BezierCurveParameter shape { ModuleParams::BezierCurveParameter::Size::smallShape };
    bool builtIn = false;
    bool hover = false;
    bool selected = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SegmentPointsIcon)
};
