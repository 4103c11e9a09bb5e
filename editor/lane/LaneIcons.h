#pragma once

#include <cstddef>

// The lane panel's two button icons as path data in the framework's path
// stream format (juce::Path::loadPathFromData), about 13 x 14 units each.
namespace LaneIcons
{
// A power symbol: an open ring with a bar through its gap at the top.
extern const unsigned char powerPathData[];
extern const std::size_t powerPathDataSize;

// A gear with seven teeth and a round hole.
extern const unsigned char gearPathData[];
extern const std::size_t gearPathDataSize;
} // namespace LaneIcons
