#pragma once

#include <array>

// The eight built-in segment shapes offered in every lane's preset strip,
// as point strings of six four-digit fields (x, y, incoming handle x and y,
// outgoing handle x and y) in segment-shape units: x 0..64 across the
// segment, y 0 (top) to 128 (bottom).
struct FactorySegmentPreset
{
    static constexpr int maxPoints = 8;

    int numPoints;
    std::array<const char*, maxPoints> points;
};

inline constexpr int numFactorySegmentPresets = 8;

extern const std::array<FactorySegmentPreset, numFactorySegmentPresets> factorySegmentPresets;
