#pragma once

#include "curve/CurveHandleControl.h"

/** One point of a curve: a 16 x 16 component the user drags, whose centre
    stays inside its area (a segment's edge for its end points, the whole
    segment otherwise). Its handles follow it at their stored offsets. A
    segment's first point has no incoming handle and paints a triangle
    pointing into the segment; its last point has no outgoing handle.

    Like the handles it keeps its exact position in curve units beside its
    pixel position. Message thread only. */
class CurveHandlePoint : public juce::Component
{
public:
    CurveHandlePoint();
    ~CurveHandlePoint() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override {}

    /** Puts the point at (x, y), kept inside its area; the handles follow at
        their stored offsets. */
    void moveTo (int x, int y);

    /** Puts the point at (x, y), kept inside its area; each handle keeps its
        present distance from the point. */
    void moveToKeepingHandles (int x, int y);

    /** Makes each handle's present distance from the point its stored offset
        (what the point's release does). */
    void commitHandleOffsets();

    /** Keeps the point's centre inside its area, edges included. */
    void constrainToArea();

    void setArea (juce::Rectangle<int>* newArea) noexcept { area = newArea; }
    void setHandles (CurveHandleControl* incoming, CurveHandleControl* outgoing) noexcept;
    CurveHandleControl* getInHandle() const noexcept { return inHandle; }
    CurveHandleControl* getOutHandle() const noexcept { return outHandle; }

    bool isSelected() const noexcept { return selected; }
    void setSelected (bool shouldBeSelected);

    /** The point's position in curve units; see the class comment. */
    juce::Point<int> curvePosition;

private:
    void handlesFollow();

    juce::ComponentDragger dragger;
    CurveHandleControl* inHandle = nullptr;
    CurveHandleControl* outHandle = nullptr;
    juce::Rectangle<int>* area = nullptr;
    int margin = 8;
    bool selected = false;

    JUCE_DECLARE_NON_COPYABLE (CurveHandlePoint)
};
