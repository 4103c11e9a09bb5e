/*
 * Checks the arithmetic that sizes the editor window, without opening one. The functions build on
 * each other: a display's user area gives the initial limits, the panel count adjusts their
 * height, a requested scale is cut to fit them, and scale and panel count give a size in pixels.
 * The expected numbers rest on a design 988 units wide, a smallest scale of one half and
 * truncation to whole pixels.
 */
#include "EditorWindowGeometry.h"

#include <gtest/gtest.h>

namespace Geometry = EditorWindowGeometry;

// Each further panel adds 185 design units, so two panels need 252 + 185 = 437. The minimum is
// half the design size, truncated: 437 / 2 = 218.5 gives 218. The width does not depend on the
// panels.
TEST (EditorWindowGeometry, DesignHeightsAndMinimumSizesFollowThePanelCount)
{
    struct Case
    {
        int panels;
        float height;
        int minHeight;
    };
    for (const auto& c :
         { Case { 1, 252.0f, 126 }, Case { 2, 437.0f, 218 }, Case { 3, 622.0f, 311 }, Case { 4, 807.0f, 403 } })
    {
        SCOPED_TRACE (c.panels);
        EXPECT_EQ (Geometry::designHeight (c.panels), c.height);
        const auto limits =
            Geometry::limitsForPanels (Geometry::initialLimits (juce::Rectangle<int> (1920, 1080)), c.panels);
        EXPECT_EQ (limits.minWidth, 494);
        EXPECT_EQ (limits.minHeight, c.minHeight);
    }
}

TEST (EditorWindowGeometry, TheMaximumNeverFallsBelowTheMinimum)
{
    const auto display = Geometry::initialLimits (juce::Rectangle<int> (0, 0, 1920, 1000));
    EXPECT_EQ (display.maxWidth, 1920);
    EXPECT_EQ (display.maxHeight, 900);

    // Nine tenths of 300 is 270, below the initial minimum height of 311, so the maximum is raised
    // to 311.
    const auto narrow = Geometry::initialLimits (juce::Rectangle<int> (0, 0, 400, 300));
    EXPECT_EQ (narrow.maxWidth, 494);
    EXPECT_EQ (narrow.maxHeight, 311);

    // No display at all: a fixed maximum instead of a user area.
    const auto none = Geometry::initialLimits (std::nullopt);
    EXPECT_EQ (none.maxWidth, Geometry::fallbackMaxWidth);
    EXPECT_GE (none.maxHeight, none.minHeight);

    // Four panels raise the minimum height above a small maximum.
    const auto four = Geometry::limitsForPanels (narrow, 4);
    EXPECT_EQ (four.minHeight, 403);
    EXPECT_EQ (four.maxHeight, 403);
}

TEST (EditorWindowGeometry, WindowSizes)
{
    // Fractions are cut, not rounded: 807 * 1.5 = 1210.5 gives 1210.
    EXPECT_EQ (Geometry::windowSize (1.5f, 4, 0), juce::Point<int> (1482, 1210));
    EXPECT_EQ (Geometry::windowSize (1.0f, 3, 0), juce::Point<int> (988, 622));
    EXPECT_EQ (Geometry::windowSize (0.5f, 1, 0), juce::Point<int> (494, 126));
    // Hosted: 24 design units shorter.
    EXPECT_EQ (Geometry::windowSize (1.0f, 3, 24), juce::Point<int> (988, 598));
    // The 24 units come off before scaling: (622 - 24) * 2 = 1196, not 1244 - 24 = 1220.
    EXPECT_EQ (Geometry::windowSize (2.0f, 3, 24), juce::Point<int> (1976, 1196));
}

TEST (EditorWindowGeometry, ScalesFromFilesAndHostsStayUsable)
{
    // The stored scale is held between 0.5 and what the limits allow; the hosted one has only the
    // lower bound.
    struct Case
    {
        float in;
        int panels;
        float stored, hosted;
    };
    // 1920 by 972 at the most: the width holds one panel, the height more.
    const auto limits = Geometry::initialLimits (juce::Rectangle<int> (0, 0, 1920, 1080));
    // NaN compares false with everything, so a plain pair of range checks would let it through;
    // both functions must turn it into 0.5.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // With three panels a width of 1545 gives a height of 622 * 1545 / 988 = 972.7, cut to 972 and
    // just allowed; 1546 would give 973.
    for (const auto& c : { Case { 1.0f, 3, 1.0f, 1.0f }, Case { 0.0f, 3, 0.5f, 0.5f }, Case { 0.2f, 3, 0.5f, 0.5f },
                           Case { nan, 3, 0.5f, 0.5f }, Case { 2.0f, 1, 1920.0f / 988.0f, 2.0f },
                           Case { 2.0f, 3, 1545.0f / 988.0f, 2.0f }, Case { 1e9f, 4, 1191.0f / 988.0f, 1e9f } })
    {
        SCOPED_TRACE (testing::Message() << c.in << " with " << c.panels << " panels");
        EXPECT_FLOAT_EQ (Geometry::fittingScale (c.in, limits, c.panels), c.stored);
        EXPECT_FLOAT_EQ (Geometry::hostedScale (c.in), c.hosted);
    }
}

// Too large a scale gives the widest window that fits the user area: one
// pixel wider would not.
TEST (EditorWindowGeometry, TheFittingScaleGivesTheWidestWindowWithinTheMaximum)
{
    for (const auto display : { juce::Rectangle<int> (0, 0, 2560, 1600), juce::Rectangle<int> (0, 0, 1920, 1080),
                                juce::Rectangle<int> (0, 0, 1366, 768), juce::Rectangle<int> (0, 0, 3840, 2160),
                                juce::Rectangle<int> (0, 0, 1080, 1920), juce::Rectangle<int> (0, 0, 989, 2000),
                                juce::Rectangle<int> (0, 0, 1999, 1111) })
        for (int panels = 1; panels <= 4; ++panels)
        {
            SCOPED_TRACE (testing::Message() << display.toString() << " with " << panels << " panels");
            const auto limits = Geometry::limitsForPanels (Geometry::initialLimits (display), panels);
            const auto size = Geometry::windowSize (Geometry::fittingScale (1e9f, limits, panels), panels, 0);
            EXPECT_LE (size.x, limits.maxWidth);
            EXPECT_LE (size.y, limits.maxHeight);
            // Truncated as windowSize does it, so that the window one pixel wider is judged by the
            // same rounding.
            const int widerHeight = (int) ((size.x + 1) * Geometry::designHeight (panels) / 988.0);
            EXPECT_TRUE (size.x + 1 > limits.maxWidth || widerHeight > limits.maxHeight) << size.toString();
        }
}
