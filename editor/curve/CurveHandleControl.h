#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** One Bezier handle of a curve point: a 16 x 16 component the user drags,
    whose centre stays inside its area (the whole segment). It keeps its
    distance from its point (the offset) so that it follows the point while
    the point is dragged. An incoming handle never passes to the right of its
    point, an outgoing one never to the left.

    Besides its pixel position it keeps its exact position in curve units: the
    editor derives the pixels from it at every zoom and recomputes it only when
    the user has moved the handle. Message thread only. */
class CurveHandleControl : public juce::Component
{
public:
    enum Side
    {
        incoming = 0,
        outgoing = 1
    };

    explicit CurveHandleControl (int side);
    ~CurveHandleControl() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override {}
    void moved() override {}

    int getSide() const noexcept { return side; }
    void setArea (juce::Rectangle<int>* newArea) noexcept { area = newArea; }

    /** Keeps the handle's centre inside its area, edges included. */
    void constrainToArea();

    /** The point the handle belongs to is now at anchor: the handle goes to
        anchor + its stored offset, kept inside its area. */
    void followAnchor (juce::Point<int> anchor);

    /** Makes the handle's present distance from its old anchor its offset, then
        follows the new anchor. */
    void keepDistanceAndFollow (juce::Point<int> anchor);

    /** Anchors the handle at anchor with its present position: offset :=
        position - anchor. */
    void anchorAt (juce::Point<int> anchor);

    /** Gives the handle a new offset from the anchor and follows it. */
    void setOffsetAndFollow (juce::Point<int> offset, juce::Point<int> anchor);

    juce::Point<int> getOffset() const noexcept { return { offsetX, offsetY }; }

    /** The handle's position in curve units; see the class comment. */
    juce::Point<int> curvePosition;

private:
    juce::ComponentDragger dragger;
    juce::Rectangle<int>* area = nullptr;
    int margin = 8;
    int anchorX = 0, anchorY = 0;
    int offsetX = 0, offsetY = 0;
    int side;

    JUCE_DECLARE_NON_COPYABLE (CurveHandleControl)
};
