#pragma once

#include <juce_graphics/juce_graphics.h>

// The editor's artwork, drawn as vector outlines so it stays sharp at every
// window scale. Each call builds a fresh path; callers fit it into their own
// box with juce::Path::getTransformToScaleToFit.
namespace Marks
{
// The maker's name as a word mark, six times as wide as it is high.
juce::Path makerWordMark();

// The product's emblem: a drop holding three waves, taller than wide.
juce::Path productEmblem();

// The footer's lane-count arrows: chevrons 14 wide and 10.4 high with rounded
// arm ends.
juce::Path chevronUp();
juce::Path chevronDown();
} // namespace Marks
