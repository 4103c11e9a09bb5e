/*
 * Implements a draggable curve point that pulls its handles along. During a drag the handles
 * follow at their stored offsets, and the release turns the distances they ended up with into the
 * new offsets. The point does not own its handles, and either may be null, which also selects how
 * it is painted.
 */
#include "curve/CurveHandlePoint.h"

#include "curve/CurveAreaClamp.h"

namespace
{
const juce::Colour accent (0xff4dc1eb);
}

CurveHandlePoint::CurveHandlePoint()
{
    setBounds (0, 0, 16, 16);
}

CurveHandlePoint::~CurveHandlePoint() = default;

void CurveHandlePoint::mouseDown (const juce::MouseEvent& e)
{
    selected = true;
    dragger.startDraggingComponent (this, e);
}

void CurveHandlePoint::mouseDrag (const juce::MouseEvent& e)
{
    dragger.dragComponent (this, e, nullptr);
    // The clamp has to come first, since the handles take the point's final position as their
    // anchor.
    constrainToArea();
    handlesFollow();
}

void CurveHandlePoint::mouseUp (const juce::MouseEvent&)
{
    commitHandleOffsets();
}

void CurveHandlePoint::commitHandleOffsets()
{
    // After a drag the anchor already equals the point's position, so nothing moves here. Only the
    // offset changes: a handle with offset 30 that the area's edge held at 12 now keeps 12.
    for (auto* handle : { inHandle, outHandle })
        if (handle != nullptr)
            handle->keepDistanceAndFollow (getPosition());
}

void CurveHandlePoint::paint (juce::Graphics& g)
{
    g.setColour (selected ? accent : juce::Colours::white);

    if (inHandle == nullptr || outHandle == nullptr)
    {
        // An end point: a triangle pointing into its segment.
        juce::Path triangle;
        // The missing handle tells which end this is: without an incoming one the tip points
        // right, otherwise left.
        if (inHandle == nullptr)
            triangle.addTriangle (8.0f, 4.0f, 13.0f, 8.0f, 8.0f, 12.0f);
        else
            triangle.addTriangle (9.0f, 4.0f, 4.0f, 8.0f, 9.0f, 12.0f);
        g.fillPath (triangle);
    }
    else
    {
        juce::Path ring;
        ring.addEllipse (5.0f, 5.0f, 6.0f, 6.0f);
        g.strokePath (ring, juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }

    if (selected)
    {
        g.setColour (accent);
        g.drawEllipse (0.5f, 0.5f, 15.0f, 15.0f, 1.0f);
    }
}

void CurveHandlePoint::moveTo (int x, int y)
{
    setTopLeftPosition (x, y);
    constrainToArea();
    handlesFollow();
}

void CurveHandlePoint::moveToKeepingHandles (int x, int y)
{
    setTopLeftPosition (x, y);
    constrainToArea();
    // Each handle still has the old anchor at this stage, so its distance is taken from where the
    // point was, not from the stored offset as in moveTo.
    commitHandleOffsets();
}

void CurveHandlePoint::constrainToArea()
{
    if (area != nullptr)
        CurveAreaClamp::clamp (*this, *area, margin);
}

void CurveHandlePoint::setHandles (CurveHandleControl* incoming, CurveHandleControl* outgoing) noexcept
{
    inHandle = incoming;
    outHandle = outgoing;
}

void CurveHandlePoint::setSelected (bool shouldBeSelected)
{
    if (selected != shouldBeSelected)
    {
        selected = shouldBeSelected;
        repaint();
    }
}

void CurveHandlePoint::handlesFollow()
{
    for (auto* handle : { inHandle, outHandle })
        if (handle != nullptr)
            handle->followAnchor (getPosition());
}
