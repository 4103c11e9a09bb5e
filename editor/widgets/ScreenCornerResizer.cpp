/*
 * Turns a corner drag into new bounds for the target: the press records the start, each drag works
 * from that record, and the release ends the constrainer's resize.
 */
#include "widgets/ScreenCornerResizer.h"

ScreenCornerResizer::ScreenCornerResizer (juce::Component& componentToResize,
                                          juce::ComponentBoundsConstrainer& boundsConstrainer)
    : target (componentToResize), constrainer (boundsConstrainer)
{
    setRepaintsOnMouseActivity (true);
    setMouseCursor (juce::MouseCursor::BottomRightCornerResizeCursor);
}

void ScreenCornerResizer::paint (juce::Graphics& g)
{
    getLookAndFeel().drawCornerResizer (g, getWidth(), getHeight(), isMouseOverOrDragging(), isMouseButtonDown());
}

// In a 16 by 16 square, (15, 0) hits and (7, 7) misses.
bool ScreenCornerResizer::hitTest (int x, int y)
{
    // Only the triangle below the diagonal, as the framework's own resizer.
    return getWidth() <= 2 || x + y >= getWidth() - 1;
}

void ScreenCornerResizer::mouseDown (const juce::MouseEvent& e)
{
    originalBounds = target.getBounds();
    downOnScreen = localPointToGlobal (e.position);
    constrainer.resizeStart();
}

void ScreenCornerResizer::mouseDrag (const juce::MouseEvent& e)
{
    // Where the pointer is on the screen now, through every scaling transform.
    const auto moved = localPointToGlobal (e.position) - downOnScreen;
    // Adding the total movement to the original size keeps rounding and the constrainer's limits
    // from piling up: 400 by 300 moved by (50, 20.4) gives 450 by 320.
    auto bounds = originalBounds.withSize (originalBounds.getWidth() + juce::roundToInt (moved.x),
                                           originalBounds.getHeight() + juce::roundToInt (moved.y));
    // The flags mean top, left, bottom, right: only the last two edges stretch.
    constrainer.setBoundsForComponent (&target, bounds, false, false, true, true);
}

void ScreenCornerResizer::mouseUp (const juce::MouseEvent&)
{
    constrainer.resizeEnd();
}
