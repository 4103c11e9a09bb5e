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

namespace
{
// Whether windowSize's truncated pixels lie within the maximum, compared
// before truncation: a huge scale has no int size.
bool fitsWithin (float scale, const Limits& limits, int numPanels)
{
    return scale * designWidth < (float) limits.maxWidth + 1.0f &&
           scale * designHeight (numPanels) < (float) limits.maxHeight + 1.0f;
}

// The scale at which windowSize gives this width: the quotient alone may
// fall a pixel short once multiplied back and truncated.
float scaleForWidth (int width)
{
    const float scale = (float) width / designWidth;
    return (int) (scale * designWidth) < width ? std::nextafter (scale, 2.0f * scale) : scale;
}
} // namespace

float fittingScale (float scale, const Limits& limits, int numPanels)
{
    if (! std::isfinite (scale))
        return minScale;
    scale = juce::jmax (minScale, scale);
    if (fitsWithin (scale, limits, numPanels))
        return scale;

    // Too large: the widest window that fits. Heights are truncated to whole
    // pixels, so a width a little above maxHeight / designHeight may still fit.
    const double tallest = (limits.maxHeight + 1.0) * designWidth / designHeight (numPanels);
    const int minWidth = (int) (designWidth * minScale);
    for (int width = juce::jmin (limits.maxWidth, (int) std::ceil (tallest)); width > minWidth; --width)
        if (const float fitted = scaleForWidth (width); fitsWithin (fitted, limits, numPanels))
            return fitted;
    return minScale;
}

float hostedScale (float hostScale)
{
    return std::isfinite (hostScale) ? juce::jmax (minScale, hostScale) : minScale;
}
} // namespace EditorWindowGeometry
