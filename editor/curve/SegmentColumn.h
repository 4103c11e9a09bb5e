#pragma once

#include "curve/CurvePointHandles.h"

#include <vector>

/** One of the curve editor's 128 step columns. A column either starts a
    segment (span >= 1, its points ordered by x) or lies inside a merged
    segment that starts further left (span 0, no points). The rectangles are
    in editor pixels; the point and handle components keep pointers to them
    as their areas, so a column never moves in memory. Message thread only. */
struct SegmentColumn
{
    /** Sets bounds to the rectangle and both edges from it. */
    void setBounds (juce::Rectangle<int> newBounds);

    juce::Rectangle<int> bounds;    // the whole segment for a segment's first column
    juce::Rectangle<int> leftEdge;  // the line of the segment's first point
    juce::Rectangle<int> rightEdge; // the line of the segment's last point
    int span = 1;
    std::vector<CurvePointHandles> points;
};
