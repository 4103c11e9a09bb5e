#pragma once

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

// Helpers for tests that build editor components off-screen and judge them by
// what a person would see: painted snapshots, pixel probes and mouse input.
namespace EditorTestBench
{
//==============================================================================
// Makes a look and feel the framework's default for the scope. Fonts resolve
// through the default look and feel and a typeface cache, so the cache is
// cleared on the way in and out.
class ScopedDefaultLookAndFeel
{
public:
    explicit ScopedDefaultLookAndFeel (juce::LookAndFeel& lookAndFeel);
    ~ScopedDefaultLookAndFeel();

    JUCE_DECLARE_NON_COPYABLE (ScopedDefaultLookAndFeel)
};

// True when an X display is there (the test command provides one).
bool hasDisplay();

//==============================================================================
// Paints a component into an image at the given scale, as it would show on
// screen, without a window.
juce::Image paint (juce::Component& component, float scale = 1.0f);

// The folder the snapshots go to, inside the build tree.
juce::File snapshotFolder();

// Writes an image as <snapshotFolder>/<name>.png; returns the file.
juce::File saveSnapshot (const juce::Image& image, const juce::String& name);

// Paints and saves in one step; returns the painted image.
juce::Image snapshot (juce::Component& component, const juce::String& name, float scale = 1.0f);

//==============================================================================
// Pixel probes. Colours are compared channel by channel, allowing for
// anti-aliasing and rounding of blended colours.
juce::Colour pixelAt (const juce::Image& image, int x, int y);
::testing::AssertionResult colourNear (juce::Colour actual, juce::Colour expected, int tolerance = 2);
::testing::AssertionResult pixelNear (const juce::Image& image, int x, int y, juce::Colour expected, int tolerance = 2);

// The colour that `over` blended onto an opaque `under` gives.
juce::Colour blended (juce::Colour under, juce::Colour over);

// Number of pixels in the area that the predicate accepts.
int countPixels (const juce::Image& image, juce::Rectangle<int> area,
                 const std::function<bool (juce::Colour)>& predicate);

// True when any pixel of the area differs from the colour by more than the tolerance.
bool anyPixelDiffers (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour, int tolerance = 2);

// The smallest rectangle holding every pixel of the area that differs from the
// colour (empty when none does): where a text or a mark was drawn.
juce::Rectangle<int> boundsOfPixelsDiffering (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour,
                                              int tolerance = 2);

// The pixel of the area whose colour lies furthest from the given one: the
// fully covered middle of a text stroke drawn over that colour.
juce::Colour mostDifferentPixel (const juce::Image& image, juce::Rectangle<int> area, juce::Colour from);

//==============================================================================
// Sends mouse events straight to one component's handlers, in its own
// coordinates, with no window and no display. The framework's own hover
// tracking (isMouseOver) does not see these: use OnScreenHost for that.
class MouseEventSender
{
public:
    explicit MouseEventSender (juce::Component& target);

    void hover (juce::Point<float> position); // enters first, then moves
    void leave();
    void press (juce::Point<float> position, juce::ModifierKeys modifiers = juce::ModifierKeys::leftButtonModifier);
    void drag (juce::Point<float> position);
    void release (juce::Point<float> position);
    void click (juce::Point<float> position, juce::ModifierKeys modifiers = juce::ModifierKeys::leftButtonModifier);
    void doubleClick (juce::Point<float> position);
    void wheel (juce::Point<float> position, float deltaY);

private:
    juce::MouseEvent makeEvent (juce::Point<float> position, juce::ModifierKeys modifiers, int clicks,
                                bool dragged) const;

    juce::Component& target;
    bool inside = false;
    juce::ModifierKeys buttons;
    juce::Point<float> downPosition;
    juce::Time downTime;
    bool hasDragged = false;
};

//==============================================================================
// Shows a component in a real window on the (virtual) desktop and moves the
// system pointer over it, so the framework's hover and drag tracking run as
// for a user. Needs a display: check hasDisplay() first.
class OnScreenHost
{
public:
    explicit OnScreenHost (juce::Component& content);
    ~OnScreenHost();

    // Moves the pointer to a point of a component inside the content, in that
    // component's coordinates, and lets the framework handle the move.
    void moveMouseTo (juce::Component& component, juce::Point<float> position);
    // Moves the pointer off the window.
    void moveMouseAway();
    void pressAt (juce::Component& component, juce::Point<float> position);
    void releaseAt (juce::Component& component, juce::Point<float> position);

    // Runs the message loop for a while, for asynchronous updates and repaints.
    static void pump (int milliseconds = 50);

private:
    void send (juce::Point<float> screenPosition, juce::ModifierKeys modifiers);

    juce::Component& content;
    juce::Component window;
};
} // namespace EditorTestBench
