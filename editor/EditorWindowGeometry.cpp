#include "EditorWindowGeometry.h"

#include <cmath>

namespace EditorWindowGeometry
{
float designHeight (int numPanels)
{
    return designHeightWithThreePanels + (float) ((numPanels - 3) * panelHeight);
}

Limits initialLimits (std::optional<juce::Rectangle<int>> userArea)
{
    Limits limits;
    limits.minWidth = (int) (designWidth * minScale);
    limits.minHeight = (int) (designHeightWithThreePanels * minScale);
    limits.maxWidth = userArea ? userArea->getWidth() : fallbackMaxWidth;
    limits.maxHeight = userArea ? (int) (0.9 * userArea->getHeight()) : fallbackMaxHeight;
    limits.maxWidth = juce::jmax (limits.minWidth, limits.maxWidth);
    limits.maxHeight = juce::jmax (limits.minHeight, limits.maxHeight);
    return limits;
}

Limits limitsForPanels (Limits current, int numPanels)
{
    current.minWidth = juce::jmax (0, (int) (designWidth * minScale));
    current.minHeight = juce::jmax (0, (int) (designHeight (numPanels) * minScale));
    current.maxWidth = juce::jmax (current.minWidth, current.maxWidth);
    current.maxHeight = juce::jmax (current.minHeight, current.maxHeight);
    return current;
}

juce::Point<int> windowSize (float scale, int numPanels, int topOffset)
{
    const float height = designHeight (numPanels);
    return { (int) (scale * designWidth), (int) (scale * height - (float) topOffset * scale) };
}

float clampStoredScale (float scale, int maxWidth)
{
    if (! std::isfinite (scale))
        return minScale;
    return juce::jlimit (minScale, juce::jmax (minScale, (float) maxWidth / designWidth), scale);
}

float hostedScale (float hostScale)
{
    return std::isfinite (hostScale) ? juce::jmax (minScale, hostScale) : minScale;
}
} // namespace EditorWindowGeometry
