#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>

// The window's sizes in design units and pixels. The window is laid out in a
// fixed design space 988 units wide and scaled as a whole; its height follows
// the number of lane panels shown.
namespace EditorWindowGeometry
{
inline constexpr float designWidth = 988.0f;
inline constexpr float designHeightWithThreePanels = 622.0f;
inline constexpr int panelHeight = 185;
inline constexpr int minPanels = 1;
inline constexpr int maxPanels = 4;
inline constexpr float minScale = 0.5f;
// In hosted mode the content moves up by this much, leaving out the bar the
// hosting product draws itself.
inline constexpr int hostedTopOffset = 24;
// Without a display there is no user area to fit: the window may grow up to
// twice the design size of four panels.
inline constexpr int fallbackMaxWidth = 1976;
inline constexpr int fallbackMaxHeight = 1614;

// 252, 437, 622 and 807 for one to four panels.
float designHeight (int numPanels);

struct Limits
{
    int minWidth, minHeight, maxWidth, maxHeight;
};

// Size limits for a new window, from the display's user area when there is
// one; the maximum never falls below the minimum.
Limits initialLimits (std::optional<juce::Rectangle<int>> userArea);

// The limits after the panel count changed: new minima, and each maximum
// raised to its minimum when it lies below.
Limits limitsForPanels (Limits current, int numPanels);

// The window for a scale and a panel count, in pixels (truncated).
juce::Point<int> windowSize (float scale, int numPanels, int topOffset);

// The largest scale, up to the one asked for, at which the window with this
// many panels fits the limits' maximum width and height (at the largest whole
// pixel width that does); never below the smallest scale.
float fittingScale (float scale, const Limits& limits, int numPanels);

// The hosting product's scale: never below the smallest the window shows.
float hostedScale (float hostScale);
} // namespace EditorWindowGeometry
