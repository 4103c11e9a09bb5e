/*
 * Implements a draggable handle that is placed relative to an anchor, the top-left position of its
 * point. Dragging turns the new position into an offset, and later anchor moves turn that offset
 * back into a position. The area is read through a pointer at every clamp, so the rectangle must
 * outlive its use here; with none set, the handle moves freely.
 */
#include "curve/CurveHandleControl.h"

#include "curve/CurveAreaClamp.h"

CurveHandleControl::CurveHandleControl (int handleSide) : side (handleSide)
{
    setBounds (0, 0, 16, 16);
    setPaintingIsUnclipped (true); // as the points: it draws only inside its bounds
}

CurveHandleControl::~CurveHandleControl() = default;

void CurveHandleControl::mouseDown (const juce::MouseEvent& e)
{
    dragger.startDraggingComponent (this, e);
}

void CurveHandleControl::mouseDrag (const juce::MouseEvent& e)
{
    dragger.dragComponent (this, e, nullptr);
    constrainToArea();

    // A handle on the wrong side of its point would make the piece run backwards.
    if ((side == incoming && getX() > anchorX) || (side == outgoing && getX() < anchorX))
        setTopLeftPosition (anchorX, getY());

    offsetX = getX() - anchorX;
    offsetY = getY() - anchorY;
}

void CurveHandleControl::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xff4dc1eb));
    g.fillEllipse (5.0f, 5.0f, 6.0f, 6.0f);
    g.setColour (juce::Colour (0x80808080));
    g.drawEllipse (0.5f, 0.5f, 15.0f, 15.0f, 1.0f);
}

void CurveHandleControl::constrainToArea()
{
    if (area != nullptr)
        CurveAreaClamp::clamp (*this, *area, margin);
}

void CurveHandleControl::followAnchor (juce::Point<int> anchor)
{
    anchorX = anchor.x;
    anchorY = anchor.y;
    setTopLeftPosition (anchorX + offsetX, anchorY + offsetY);
    // The clamp moves only the component and leaves the offset alone, so a handle stopped at the
    // edge regains its full distance when the point comes back.
    constrainToArea();
}

void CurveHandleControl::keepDistanceAndFollow (juce::Point<int> anchor)
{
    // Must be measured before followAnchor replaces the old anchor: a handle at 130 with its
    // anchor moving from 100 to 110 keeps 30 and lands at 140.
    offsetX = getX() - anchorX;
    offsetY = getY() - anchorY;
    followAnchor (anchor);
}

void CurveHandleControl::anchorAt (juce::Point<int> anchor)
{
    anchorX = anchor.x;
    anchorY = anchor.y;
    offsetX = getX() - anchorX;
    offsetY = getY() - anchorY;
}

void CurveHandleControl::setOffsetAndFollow (juce::Point<int> offset, juce::Point<int> anchor)
{
    offsetX = offset.x;
    offsetY = offset.y;
    followAnchor (anchor);
}
