#pragma once

#include <juce_core/juce_core.h>

// Zoom in the lane views goes by whole levels; the factor is exactly 2 to the
// level, reached by halving or doubling one level at a time so that no
// rounding ever creeps in.
namespace ZoomLevel
{
// The range of the lanes' Hzoom and Vzoom parameters; a level outside it
// (a damaged state) is taken as the nearest end.
inline constexpr int lowest = -5;
inline constexpr int highest = 5;

// Moves `level` to `target` and `factor` with it.
inline void stepTo (int target, int& level, double& factor) noexcept
{
    target = juce::jlimit (lowest, highest, target);

    while (level > target)
    {
        factor *= 0.5;
        --level;
    }

    while (level < target)
    {
        factor *= 2.0;
        ++level;
    }
}
} // namespace ZoomLevel
