/*
 * Checks the step grid by painting it on a backdrop of the panel colour and comparing pixels, line
 * positions and sizes with worked values. Tests that run through cases build a new grid for each
 * one, so no zoom, span or flag carries over to the next. The positions share one scheme: a margin
 * of 8 pixels, then steps of 64 pixels times two to the power of the zoom level. Translucent
 * colours are expected as over() blends them with the same panel colour. The last test takes two
 * snapshots of each grid and counts its paints to tell a kept image from a fresh drawing.
 */
#include "LookAndFeelFixture.h"

#include "lookandfeel/Palette.h"
#include "widgets/UISequencerStepGrid.h"
#include "widgets/WidthLimitedImageCache.h"

using namespace EditorTestBench;

namespace
{
// Both the backdrop's fill and the reference for "nothing drawn here", so the two must stay the
// same colour.
const juce::Colour panel (Palette::panelBackground);

// The lane panel behind a grid, so the grid's translucent lines show as a
// person sees them.
struct PanelBackdrop : Backdrop
{
    explicit PanelBackdrop (juce::Component& child) : Backdrop (child, panel) {}
};

// Takes an ARGB value and gives the opaque colour it leaves on the panel: 0x80ffffff, with alpha
// 128 of 255, comes out about halfway between the panel colour and white.
juce::Colour over (std::uint32_t colour)
{
    return blended (panel, juce::Colour (colour));
}

struct GridTest : LookAndFeelTest
{
    UISequencerStepGrid grid;

    // Steps are 64 pixels wide and the drawing area 128 high at zoom level 0, so eight steps span
    // 512 pixels between the side margins.
    void setSteps (int steps) { grid.setGeometry (steps, 64, 128); }
};
} // namespace

TEST_F (GridTest, SizeAndLinePositionsFollowStepsAndZoom)
{
    struct Case
    {
        int steps, hZoom, vZoom;
        int width, height;
        float firstVertical, secondVertical, lastVertical;
        std::vector<float> horizontal;
    };
    // The width is 8 + steps * 64 * 2^hZoom + 8: 16 steps at level 2 give 16 * 256 + 16 = 4112.
    // The height is 128 * 2^vZoom plus 26 for the two margins and the number strip: level -1 gives
    // 64 + 26 = 90. At level -5 a step is 2 pixels wide, so its quarter lines lie half a pixel
    // apart and the second one falls on 8.5.
    const Case table[] {
        { 8, 0, 0, 528, 154, 8.0f, 24.0f, 520.0f, { 8, 40, 72, 104, 136 } },
        { 8, 0, 1, 528, 282, 8.0f, 24.0f, 520.0f, { 8, 72, 136, 200, 264 } },
        { 8, -1, 0, 272, 154, 8.0f, 16.0f, 264.0f, { 8, 40, 72, 104, 136 } },
        { 128, 0, 0, 8208, 154, 8.0f, 24.0f, 8200.0f, { 8, 40, 72, 104, 136 } },
        { 16, 2, -1, 4112, 90, 8.0f, 72.0f, 4104.0f, { 8, 24, 40, 56, 72 } },
        { 1, -5, 0, 18, 154, 8.0f, 8.5f, 10.0f, { 8, 40, 72, 104, 136 } },
        { 0, 0, 0, 80, 154, 8.0f, 24.0f, 72.0f, { 8, 40, 72, 104, 136 } },      // at least one step
        { 500, 0, 0, 8208, 154, 8.0f, 24.0f, 8200.0f, { 8, 40, 72, 104, 136 } } // at most 128
    };

    for (const auto& c : table)
    {
        UISequencerStepGrid g;
        // Set before the size and the zoom, so the bounds check below also shows that resizing
        // keeps the top left corner.
        g.setTopLeftPosition (5, 7);
        g.setGeometry (c.steps, 64, 128);
        g.setHZoom (c.hZoom);
        g.setVZoom (c.vZoom);
        const auto where =
            "steps " + std::to_string (c.steps) + " zoom " + std::to_string (c.hZoom) + "/" + std::to_string (c.vZoom);

        EXPECT_EQ (g.getBounds(), juce::Rectangle<int> (5, 7, c.width, c.height)) << where;
        const auto& vertical = *g.getVerticalLinePositions();
        // Four lines for each step and one that closes the last step. The test stops here on a
        // wrong count, since the checks below index into the vector.
        ASSERT_EQ (vertical.size(), (size_t) (4 * juce::jlimit (1, 128, c.steps) + 1)) << where;
        EXPECT_EQ (vertical[0], c.firstVertical) << where;
        // Exact comparison of floats is fine here: the positions are whole or half pixels, which a
        // float holds without rounding.
        EXPECT_EQ (vertical[1], c.secondVertical) << where;
        EXPECT_EQ (vertical.back(), c.lastVertical) << where;
        EXPECT_EQ (*g.getHorizontalLinePositions(), c.horizontal) << where;
    }
}

TEST_F (GridTest, ZoomIsExactlyAPowerOfTwoAndLinePointersStayValid)
{
    setSteps (8);
    // Taken before any zoom change and compared again at the end: whoever holds these pointers
    // must see new positions in the same vectors, not be left with old ones.
    const auto* vertical = grid.getVerticalLinePositions();
    const auto* horizontal = grid.getHorizontalLinePositions();

    // The levels jump up and down, so an error that builds up from one change to the next would
    // show. 9 and -9 lie outside the range and must end at 5 and -5.
    for (int level : { 3, -4, 2, -1, 0, 9, -9 })
    {
        grid.setHZoom (level);
        grid.setVZoom (level);
        const int expected = juce::jlimit (-5, 5, level); // the lanes' zoom range
        EXPECT_EQ (grid.getZoomX(), std::ldexp (1.0, expected)) << level;
        EXPECT_EQ (grid.getZoomY(), std::ldexp (1.0, expected)) << level;
    }

    grid.setHZoom (1);
    grid.setVZoom (0);
    EXPECT_EQ (grid.getVerticalLinePositions(), vertical);
    EXPECT_EQ (grid.getHorizontalLinePositions(), horizontal);
    EXPECT_EQ ((*vertical)[4], 136.0f) << "a step of 128 pixels";
    EXPECT_EQ ((*horizontal)[1], 40.0f);
}

// Eight steps at zoom 1: 33 lines from 8 to 520, every fourth step bright and
// longer, step boundaries half bright, quarter lines faint.
TEST_F (GridTest, VerticalLinesAndTheirLengths)
{
    setSteps (8);
    PanelBackdrop backdrop (grid);
    const auto image = snapshot (backdrop, "step-grid-8");

    struct Probe
    {
        int x;
        std::uint32_t colour;
        // The drawing area's bottom edge is at 136, where ordinary lines end. Lines at every
        // fourth step run 7 pixels further, to 143.
        int lastY; // the line's last pixel
    };
    const Probe probes[] {
        { 8, 0xb3ffffff, 143 },   { 264, 0xb3ffffff, 143 }, { 520, 0xb3ffffff, 143 }, { 72, 0x80ffffff, 136 },
        { 136, 0x80ffffff, 136 }, { 456, 0x80ffffff, 136 }, { 24, 0x0dffffff, 136 },  { 504, 0x0dffffff, 136 },
    };
    for (const auto& p : probes)
    {
        EXPECT_TRUE (pixelNear (image, p.x, 7, panel)) << "above, x " << p.x;
        EXPECT_TRUE (pixelNear (image, p.x, 8, over (p.colour))) << "top, x " << p.x;
        EXPECT_TRUE (pixelNear (image, p.x, p.lastY, over (p.colour))) << "end, x " << p.x;
        EXPECT_TRUE (pixelNear (image, p.x, p.lastY + 1, panel)) << "past the end, x " << p.x;
        // Row 60 lies between the horizontal lines at 40 and 72, so only a vertical line could
        // colour this pixel.
        EXPECT_TRUE (pixelNear (image, p.x + 1, 60, panel)) << "one pixel wide, x " << p.x;
    }

    const auto lineCount = [&] (int y) {
        // Counts pixels in a row one pixel high, which equals the number of lines only because
        // each line is one pixel wide. Eight steps give 8 * 4 + 1 = 33.
        return countPixels (image, { 0, y, image.getWidth(), 1 }, [] (juce::Colour c) { return c != panel; });
    };
    EXPECT_EQ (lineCount (100), 33);
    EXPECT_EQ (lineCount (7), 0);
}

TEST_F (GridTest, BoundariesInsideMergedSegmentsAreDimmed)
{
    struct Case
    {
        const char* name;
        int steps;
        // One entry for each step: a segment's first step holds its length and the steps it
        // swallows hold 0. With { 3, 0, 0, 1, 1 } the boundaries before steps 1 and 2, at 72 and
        // 136, lie inside the segment, and the one before step 3, at 200, ends it.
        std::vector<int> spans;
        std::vector<int> dimmedX, normalX;
    };
    const Case table[] {
        { "step view, no spans", 8, {}, {}, { 8, 72, 136, 264, 520 } },
        { "segment over steps 0 and 1", 8, { 2, 0, 1, 1, 1, 1, 1, 1 }, { 72 }, { 8, 136, 264 } },
        { "a fourth boundary inside a segment", 8, { 1, 1, 1, 2, 0, 1, 1, 1 }, { 264 }, { 200, 328 } },
        { "spans 3, 0, 0, 1, 1", 5, { 3, 0, 0, 1, 1 }, { 72, 136 }, { 8, 200, 264, 328 } },
        { "shorter spans than boundaries", 8, { 2, 0 }, { 72 }, { 136, 200, 264, 520 } },
        // The right edge of the last step is never dimmed, except at a fourth step.
        { "last boundary", 6, { 1, 1, 1, 1, 1, 1, 0 }, {}, { 392 } },
    };

    for (const auto& c : table)
    {
        UISequencerStepGrid g;
        g.setGeometry (c.steps, 64, 128);
        g.setSegmentSpans (c.spans);
        PanelBackdrop backdrop (g);
        const auto image = paint (backdrop);

        // Dimming wins over the fourth-step brightness: the boundary at 264 is expected in this
        // colour too when a segment covers it.
        for (int x : c.dimmedX)
            EXPECT_TRUE (pixelNear (image, x, 60, over (0x26ffffff))) << c.name << ", x " << x;
        for (int x : c.normalX)
        {
            // Four steps take 256 pixels, so 264 is a bright fourth boundary while 200, 192 pixels
            // from the first line, is an ordinary one.
            const auto colour = (x - 8) % 256 == 0 ? 0xb3ffffff : 0x80ffffff;
            EXPECT_TRUE (pixelNear (image, x, 60, over (colour))) << c.name << ", x " << x;
        }
    }

    UISequencerStepGrid merged;
    merged.setGeometry (5, 64, 128);
    merged.setSegmentSpans ({ 3, 0, 0, 1, 1 });
    PanelBackdrop backdrop (merged);
    std::vector<bool> flags (128, true);
    flags[3] = false;
    merged.setStepFlags (&flags);
    merged.repaint();
    snapshot (backdrop, "step-grid-merged-segment");
    const auto doubled = snapshot (backdrop, "step-grid-merged-segment-scale2", 2.0f);
    // At scale 2 the logical point (72, 60) is pixel (144, 120), and the boundary at 200 is found
    // at 400.
    EXPECT_TRUE (pixelNear (doubled, 144, 120, over (0x26ffffff))) << "dimmed boundary at scale 2";
    EXPECT_TRUE (pixelNear (doubled, 400, 120, over (0x80ffffff))) << "boundary at scale 2";
}

TEST_F (GridTest, StepNumbersShowTheFlags)
{
    std::vector<bool> flags (128, true);
    // Index 1 is the step numbered 2, which the table expects in the fainter colour.
    flags[1] = false;
    flags[6] = false;

    struct Case
    {
        const char* name;
        const std::vector<bool>* flags;
        int vZoom;
        std::uint32_t step1, step2; // colours of the numbers 1 and 2
    };
    const Case table[] {
        { "no flags", nullptr, 0, 0x80ffffff, 0x80ffffff },
        { "flags", &flags, 0, Palette::accent, 0x3fffffff },
        { "flags, vertical zoom 1", &flags, 1, Palette::accent, 0x3fffffff },
    };

    for (const auto& c : table)
    {
        UISequencerStepGrid g;
        g.setGeometry (8, 64, 128);
        g.setVZoom (c.vZoom);
        g.setStepFlags (c.flags);
        PanelBackdrop backdrop (g);
        const auto image = snapshot (backdrop, juce::String ("step-grid-numbers-") + (c.flags ? "flags" : "neutral") +
                                                   (c.vZoom ? "-vzoom1" : ""));

        // The strip's rows below the drawing area, between the lines.
        const int stripTop = g.getHeight() - 10 - 8 + 2;
        // Each area starts 4 pixels right of its step's left line and stops 4 before the next one.
        // It begins two rows below the drawing area's bottom edge, where the quarter lines have
        // ended, so whatever differs from the panel in it belongs to the number.
        const juce::Rectangle<int> number1 (12, stripTop, 56, 10), number2 (76, stripTop, 56, 10);
        const auto bounds1 = boundsOfPixelsDiffering (image, number1, panel);
        ASSERT_FALSE (bounds1.isEmpty()) << c.name;
        EXPECT_NEAR (bounds1.getCentreX(), 40, 2) << c.name << ": centred in the cell";
        EXPECT_GE (bounds1.getY(), stripTop) << c.name;
        EXPECT_LE (bounds1.getBottom(), stripTop + 10) << c.name;
        // The edges of the digits are blended with the panel, so only the pixel furthest from the
        // panel colour comes close to the text's full colour. The tolerance of 12 allows for
        // strokes that never fill a pixel.
        EXPECT_TRUE (colourNear (mostDifferentPixel (image, number1, panel), over (c.step1), 12)) << c.name;
        EXPECT_TRUE (colourNear (mostDifferentPixel (image, number2, panel), over (c.step2), 12)) << c.name;
    }
}

// The grid is drawn once into an image, and not again while a view above it
// changes; above the width limit it holds no image and is painted each time,
// with the same pixels.
TEST_F (GridTest, ImageBufferingAndItsWidthLimit)
{
    // Counts how often the grid really draws itself; a snapshot served from the kept image leaves
    // the count unchanged.
    struct CountingGrid : UISequencerStepGrid
    {
        void paint (juce::Graphics& g) override
        {
            ++paints;
            UISequencerStepGrid::paint (g);
        }
        int paints = 0;
    };

    struct Case
    {
        int steps, hZoom, vZoom;
        float scale;
        bool buffered;
    };
    // clang-format off
    const Case table[] {
        { 8, 0, 0, 1.0f, true },
        { 8, 0, 0, 2.0f, true },
        { 128, 0, 0, 1.0f, true },  // 8208 device pixels
        { 128, 0, 0, 2.0f, false }, // 16416
        { 128, 1, 0, 1.0f, false }, // 16400
        { 128, 2, 0, 1.0f, false }, // 32784
        { 128, 3, 0, 2.0f, false }, // 131104: the widest view, about 160 MB as an image
        { 64, 0, 0, 2.0f, true },   // 8224 x 308, the largest image of a usual view: 10 MB
        { 8, 0, 5, 2.0f, false },   // 1056 x 8244: narrow, but 35 MB
        { 8, 0, 2, 2.0f, true },    // 1056 x 2100
    };
    // clang-format on

    for (const auto& c : table)
    {
        CountingGrid g;
        g.setGeometry (c.steps, 64, 128);
        g.setHZoom (c.hZoom);
        g.setVZoom (c.vZoom);
        juce::Component above;
        above.setBounds (20, 20, 50, 50);
        PanelBackdrop backdrop (g);
        backdrop.addAndMakeVisible (above);
        const auto where = std::to_string (c.steps) + " steps, zoom " + std::to_string (c.hZoom) + "/" +
                           std::to_string (c.vZoom) + ", scale " + std::to_string (c.scale);
        const auto deviceWidth = (double) g.getWidth() * c.scale;

        // Only the visible area of a wide view is painted, as in its viewport.
        const auto visible =
            juce::Rectangle<int> (g.getWidth() - 777, g.getHeight() - 154, 777, 154).getIntersection (g.getBounds());
        const auto first = backdrop.createComponentSnapshot (visible, true, c.scale);
        // Asks for a repaint of the sibling alone, between the two snapshots, so a second paint of
        // the grid would mean its image was not reused.
        above.repaint();
        const auto second = backdrop.createComponentSnapshot (visible, true, c.scale);

        auto* cache = dynamic_cast<WidthLimitedImageCache*> (g.getCachedComponentImage());
        ASSERT_NE (cache, nullptr) << where;
        if (c.buffered)
        {
            // The image covers the whole grid, not just the visible part: 8208 pixels for 128
            // steps at scale 1, although at most 777 are shown.
            EXPECT_EQ (cache->getImageBounds().getWidth(), (int) deviceWidth) << where;
            EXPECT_EQ (g.paints, 1) << where;
        }
        else
        {
            EXPECT_TRUE (cache->getImageBounds().isEmpty()) << where;
            EXPECT_EQ (g.paints, 2) << where;
        }

        // The same pixels as a grid painted without any buffering.
        UISequencerStepGrid plain;
        plain.setGeometry (c.steps, 64, 128);
        plain.setHZoom (c.hZoom);
        plain.setVZoom (c.vZoom);
        // Removes the image cache, so this grid paints straight into the snapshot and can serve as
        // the reference.
        plain.setCachedComponentImage (nullptr);
        PanelBackdrop plainBackdrop (plain);
        const auto reference = plainBackdrop.createComponentSnapshot (visible, true, c.scale);
        EXPECT_EQ (countPixelsDiffering (second, reference), 0) << where;
        // The last line lies 8 pixels from the right edge, and the visible area ends at that edge.
        // It is a bright one because 8, 64 and 128 steps are all multiples of four.
        EXPECT_TRUE (
            pixelNear (second, (int) ((visible.getWidth() - 8) * c.scale), (int) (60 * c.scale), over (0xb3ffffff)))
            << where << ": the last line";
    }
}
