/*
 * Keeps a column's three rectangles consistent, with zero-width edges at its sides.
 */
#include "curve/SegmentColumn.h"

void SegmentColumn::setBounds (juce::Rectangle<int> newBounds)
{
    bounds = newBounds;
    leftEdge = { bounds.getX(), bounds.getY(), 0, bounds.getHeight() };
    rightEdge = { bounds.getRight(), bounds.getY(), 0, bounds.getHeight() };
}
