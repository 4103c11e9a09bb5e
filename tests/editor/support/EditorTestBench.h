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

// A plain opaque background holding one component at its place, as a panel
// shows through a view that fills no background of its own.
class Backdrop : public juce::Component
{
public:
    Backdrop (juce::Component& child, juce::Colour colour);
    void paint (juce::Graphics& g) override;

private:
    juce::Colour colour;
};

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

// Number of pixels at which two images of one size differ at all.
int countPixelsDiffering (const juce::Image& a, const juce::Image& b);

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
// Records the areas a component asks to have repainted, in its own
// coordinates (clipped to its bounds, as the framework clips them), and
// paints it directly. Takes the place of the component's image buffering.
class RepaintRecorder : public juce::CachedComponentImage
{
public:
    // Installs a recorder on the component, which owns it from then on.
    static RepaintRecorder& attachTo (juce::Component& component);

    void paint (juce::Graphics& g) override;
    bool invalidateAll() override;
    bool invalidate (const juce::Rectangle<int>& area) override;
    void releaseResources() override {}

    juce::Array<juce::Rectangle<int>> areas;

private:
    explicit RepaintRecorder (juce::Component& owner) : owner (owner) {}
    juce::Component& owner;
};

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
// Shows a component in a real window on the (virtual) desktop and feeds mouse
// input to the window's peer, the way the system does, so the framework's own
// dispatch runs as for a user: hover and exit tracking, the component under the
// pointer, nested mouse listeners, drags, click counting and the wheel. The
// display's pointer follows every event, but its own pointer events are kept
// from the windows: the host's events are the only ones they get, in order.
// Needs a display: check hasDisplay() first.
//
// Positions are given in the coordinates of any component inside the content.
// Presses made one by one never count as a double-click, however quickly a test
// makes them; doubleClickAt is the one way to get a click count of 2.
class OnScreenHost
{
public:
    explicit OnScreenHost (juce::Component& content);
    ~OnScreenHost();

    // Moves the pointer with no button held, and lets the framework handle the move.
    void moveMouseTo (juce::Component& component, juce::Point<float> position);
    // Moves the pointer off the window.
    void moveMouseAway();

    // Presses the buttons of `buttons` (with any keyboard modifiers in it) at the point.
    void pressAt (juce::Component& component, juce::Point<float> position,
                  juce::ModifierKeys buttons = juce::ModifierKeys::leftButtonModifier);
    // Moves the pointer with the pressed buttons held, from where it is to the
    // point, in `moves` equal steps: the framework delivers each as a mouseDrag
    // to the pressed component.
    void dragTo (juce::Component& component, juce::Point<float> position, int moves = 4);
    // Lets go of every button at the point.
    void releaseAt (juce::Component& component, juce::Point<float> position);

    void clickAt (juce::Component& component, juce::Point<float> position,
                  juce::ModifierKeys buttons = juce::ModifierKeys::leftButtonModifier);
    // A click of the right button, the popup-menu trigger on this system.
    void rightClickAt (juce::Component& component, juce::Point<float> position);
    // Two left clicks close enough in time and place for the framework to count
    // them as one double-click: the second press and release carry a click count
    // of 2, and mouseDoubleClick follows the second release.
    void doubleClickAt (juce::Component& component, juce::Point<float> position);
    // One notch of a mouse wheel (deltaY 1 is a full turn away from the user).
    void wheelAt (juce::Component& component, juce::Point<float> position, float deltaY, float deltaX = 0.0f);

    // Runs the message loop for a while, for asynchronous updates and repaints.
    static void pump (int milliseconds = 50);

private:
    void send (juce::Point<float> screenPosition, juce::ModifierKeys modifiers);
    juce::Point<float> offTheWindow() const;
    juce::ComponentPeer* peer();
    static juce::int64 nextEventTime();
    static void startNewClickSequence();

    juce::Component& content;
    juce::Component window;
    juce::ModifierKeys held;
    juce::Point<float> pointer;
    std::function<juce::ModifierKeys()> previousRealtimeModifiers;
};
} // namespace EditorTestBench
