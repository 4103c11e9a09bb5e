#pragma once

// Comparing pictures of a host window, pixel for pixel.
#include <juce_graphics/juce_graphics.h>

namespace tidewell_test
{
/** True when both pictures have the same size and the same pixels in the area:
    the same to the letter, or no colour channel apart by more than the
    tolerance (shapes drawn anew may shade an edge a little differently). */
bool samePixels (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area, int tolerance = 0);
bool samePixels (const juce::Image& a, const juce::Image& b);

/** The smallest rectangle holding every pixel in which two pictures of one
    size differ; empty when they are the same. */
juce::Rectangle<int> differingArea (const juce::Image& a, const juce::Image& b);

/** True when every pixel has the first one's colour (nothing drawn yet). */
bool isUniform (const juce::Image& picture);

/** Writes the picture as a PNG file; false when it could not. */
bool writePng (const juce::Image& picture, const juce::File& file);
} // namespace tidewell_test
