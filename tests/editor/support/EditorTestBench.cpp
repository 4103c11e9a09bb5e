#include "EditorTestBench.h"

#include <cstdlib>
#include <dlfcn.h>

namespace
{
// The framework opens the X libraries at run time and closes them when it
// shuts down. Their own caches (display connections, resource databases) then
// point nowhere and LeakSanitizer reports them as leaks of the test. Opening
// them once more, never to be unloaded, keeps those caches reachable.
const bool xLibrariesPinned = []
{
    for (const auto* name :
         { "libX11.so.6", "libXext.so.6", "libXcursor.so.1", "libXinerama.so.1", "libXrender.so.1", "libXrandr.so.2" })
        dlopen (name, RTLD_NOW | RTLD_NODELETE);
    return true;
}();
} // namespace

namespace EditorTestBench
{
ScopedDefaultLookAndFeel::ScopedDefaultLookAndFeel (juce::LookAndFeel& lookAndFeel)
{
    juce::Desktop::getInstance().setDefaultLookAndFeel (&lookAndFeel);
    juce::Typeface::clearTypefaceCache();
}

ScopedDefaultLookAndFeel::~ScopedDefaultLookAndFeel()
{
    juce::Desktop::getInstance().setDefaultLookAndFeel (nullptr);
    juce::Typeface::clearTypefaceCache();
}

bool hasDisplay()
{
    return ! juce::Desktop::getInstance().getDisplays().displays.isEmpty();
}

//==============================================================================
juce::Image paint (juce::Component& component, float scale)
{
    return component.createComponentSnapshot (component.getLocalBounds(), true, scale);
}

juce::File snapshotFolder()
{
    // A run of its own (the one without a display) may name another folder,
    // so that two runs never write one picture at once.
    const auto* chosen = std::getenv ("TIDEWELL_SNAPSHOT_DIR");
    return juce::File (chosen != nullptr && *chosen != 0 ? chosen : TIDEWELL_SNAPSHOT_DIR);
}

juce::File saveSnapshot (const juce::Image& image, const juce::String& name)
{
    const auto folder = snapshotFolder();
    folder.createDirectory();
    const auto file = folder.getChildFile (name + ".png");
    file.deleteFile();

    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    if (! out.openedOk() || ! png.writeImageToStream (image, out))
        ADD_FAILURE() << "could not write snapshot " << file.getFullPathName();

    return file;
}

juce::Image snapshot (juce::Component& component, const juce::String& name, float scale)
{
    auto image = paint (component, scale);
    saveSnapshot (image, name);
    return image;
}

Backdrop::Backdrop (juce::Component& child, juce::Colour backgroundColour) : colour (backgroundColour)
{
    setSize (child.getRight(), child.getBottom());
    addAndMakeVisible (child);
}

void Backdrop::paint (juce::Graphics& g)
{
    g.fillAll (colour);
}

//==============================================================================
juce::Colour pixelAt (const juce::Image& image, int x, int y)
{
    return image.getPixelAt (x, y);
}

::testing::AssertionResult colourNear (juce::Colour actual, juce::Colour expected, int tolerance)
{
    const auto differs = [tolerance] (int a, int b) { return std::abs (a - b) > tolerance; };

    if (differs (actual.getAlpha(), expected.getAlpha()) || differs (actual.getRed(), expected.getRed()) ||
        differs (actual.getGreen(), expected.getGreen()) || differs (actual.getBlue(), expected.getBlue()))
        return ::testing::AssertionFailure()
               << "colour 0x" << actual.toDisplayString (true) << ", expected 0x" << expected.toDisplayString (true);

    return ::testing::AssertionSuccess();
}

::testing::AssertionResult pixelNear (const juce::Image& image, int x, int y, juce::Colour expected, int tolerance)
{
    auto result = colourNear (pixelAt (image, x, y), expected, tolerance);
    if (! result)
        result << " at (" << x << ", " << y << ")";
    return result;
}

juce::Colour blended (juce::Colour under, juce::Colour over)
{
    return under.overlaidWith (over);
}

int countPixels (const juce::Image& image, juce::Rectangle<int> area,
                 const std::function<bool (juce::Colour)>& predicate)
{
    int count = 0;
    area = area.getIntersection (image.getBounds());

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (predicate (image.getPixelAt (x, y)))
                ++count;

    return count;
}

int countPixelsDiffering (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
    {
        ADD_FAILURE() << "images of different sizes";
        return a.getWidth() * a.getHeight();
    }

    int count = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                ++count;
    return count;
}

bool anyPixelDiffers (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour, int tolerance)
{
    return countPixels (image, area, [&] (juce::Colour c) { return ! colourNear (c, colour, tolerance); }) > 0;
}

juce::Rectangle<int> boundsOfPixelsDiffering (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour,
                                              int tolerance)
{
    juce::Rectangle<int> bounds;
    bool found = false;
    area = area.getIntersection (image.getBounds());

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (! colourNear (image.getPixelAt (x, y), colour, tolerance))
            {
                const juce::Rectangle<int> pixel (x, y, 1, 1);
                bounds = found ? bounds.getUnion (pixel) : pixel;
                found = true;
            }

    return bounds;
}

juce::Colour mostDifferentPixel (const juce::Image& image, juce::Rectangle<int> area, juce::Colour from)
{
    const auto distance = [from] (juce::Colour c)
    {
        return std::abs (c.getAlpha() - from.getAlpha()) + std::abs (c.getRed() - from.getRed()) +
               std::abs (c.getGreen() - from.getGreen()) + std::abs (c.getBlue() - from.getBlue());
    };

    juce::Colour best = from;
    area = area.getIntersection (image.getBounds());

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (distance (image.getPixelAt (x, y)) > distance (best))
                best = image.getPixelAt (x, y);

    return best;
}

//==============================================================================
RepaintRecorder& RepaintRecorder::attachTo (juce::Component& component)
{
    auto* recorder = new RepaintRecorder (component);
    component.setCachedComponentImage (recorder);
    recorder->areas.clear(); // installing it repaints once
    return *recorder;
}

void RepaintRecorder::paint (juce::Graphics& g)
{
    owner.paintEntireComponent (g, false);
}

bool RepaintRecorder::invalidateAll()
{
    areas.add (owner.getLocalBounds());
    return true;
}

bool RepaintRecorder::invalidate (const juce::Rectangle<int>& area)
{
    areas.add (area);
    return true;
}

//==============================================================================
MouseEventSender::MouseEventSender (juce::Component& targetComponent) : target (targetComponent) {}

juce::MouseEvent MouseEventSender::makeEvent (juce::Point<float> position, juce::ModifierKeys modifiers, int clicks,
                                              bool dragged) const
{
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, modifiers,
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY, &target, &target, juce::Time::getCurrentTime(),
                             buttons.isAnyMouseButtonDown() ? downPosition : position,
                             buttons.isAnyMouseButtonDown() ? downTime : juce::Time::getCurrentTime(), clicks, dragged);
}

void MouseEventSender::hover (juce::Point<float> position)
{
    const auto event = makeEvent (position, {}, 1, false);

    if (! inside)
    {
        inside = true;
        target.mouseEnter (event);
    }

    target.mouseMove (event);
}

void MouseEventSender::leave()
{
    if (inside)
        target.mouseExit (makeEvent ({ -1.0f, -1.0f }, {}, 1, false));

    inside = false;
}

void MouseEventSender::press (juce::Point<float> position, juce::ModifierKeys modifiers)
{
    if (! inside)
        hover (position);

    buttons = modifiers;
    downPosition = position;
    downTime = juce::Time::getCurrentTime();
    hasDragged = false;
    target.mouseDown (makeEvent (position, buttons, 1, false));
}

void MouseEventSender::drag (juce::Point<float> position)
{
    hasDragged = true;
    target.mouseDrag (makeEvent (position, buttons, 1, true));
}

void MouseEventSender::release (juce::Point<float> position)
{
    // Like the framework, mouseUp still carries the released buttons.
    target.mouseUp (makeEvent (position, buttons, 1, hasDragged));
    buttons = {};
}

void MouseEventSender::click (juce::Point<float> position, juce::ModifierKeys modifiers)
{
    press (position, modifiers);
    release (position);
}

void MouseEventSender::doubleClick (juce::Point<float> position)
{
    click (position);
    buttons = juce::ModifierKeys::leftButtonModifier;
    downPosition = position;
    downTime = juce::Time::getCurrentTime();
    target.mouseDown (makeEvent (position, buttons, 2, false));
    target.mouseUp (makeEvent (position, buttons, 2, false));
    target.mouseDoubleClick (makeEvent (position, buttons, 2, false));
    buttons = {};
}

void MouseEventSender::wheel (juce::Point<float> position, float deltaY)
{
    juce::MouseWheelDetails details;
    details.deltaX = 0.0f;
    details.deltaY = deltaY;
    details.isReversed = false;
    details.isSmooth = false;
    details.isInertial = false;
    target.mouseWheelMove (makeEvent (position, {}, 1, false), details);
}

//==============================================================================
namespace
{
// The framework's hook for asking the system which buttons are down.
struct RealtimeModifiers : juce::ComponentPeer
{
    using juce::ComponentPeer::getNativeRealtimeModifiers;
};

// Moves the display's real pointer, which the framework asks for when it
// decides what the mouse is over, and keeps the server's own pointer events
// away from the framework. Those events would otherwise arrive whenever its
// connection happens to be read, often in the middle of a later gesture, and
// drag back to a position long left. A connection of our own grabs the pointer
// for the whole run and asks for none of its events, so the host's events are
// the only ones the windows get.
class SystemPointer
{
public:
    static void moveTo (juce::Point<float> screenPosition)
    {
        static SystemPointer pointer;
        if (pointer.display == nullptr)
        {
            juce::Desktop::setMousePosition (screenPosition.roundToInt());
            return;
        }

        const auto physical = juce::Desktop::getInstance().getDisplays().logicalToPhysical (screenPosition);
        pointer.warpPointer (pointer.display, 0, pointer.root, 0, 0, 0, 0, juce::roundToInt (physical.x),
                             juce::roundToInt (physical.y));
        pointer.sync (pointer.display, 0);
    }

private:
    using OpenDisplay = void* (*) (const char*);
    using RootWindow = unsigned long (*) (void*);
    using GrabPointer = int (*) (void*, unsigned long, int, unsigned int, int, int, unsigned long, unsigned long,
                                 unsigned long);
    using WarpPointer = int (*) (void*, unsigned long, unsigned long, int, int, unsigned int, unsigned int, int, int);
    using Sync = int (*) (void*, int);

    SystemPointer()
    {
        auto* library = dlopen ("libX11.so.6", RTLD_NOW | RTLD_NODELETE);
        if (library == nullptr)
            return;

        const auto openDisplay = (OpenDisplay) dlsym (library, "XOpenDisplay");
        const auto rootWindow = (RootWindow) dlsym (library, "XDefaultRootWindow");
        const auto grabPointer = (GrabPointer) dlsym (library, "XGrabPointer");
        warpPointer = (WarpPointer) dlsym (library, "XWarpPointer");
        sync = (Sync) dlsym (library, "XSync");
        if (openDisplay == nullptr || rootWindow == nullptr || grabPointer == nullptr || warpPointer == nullptr ||
            sync == nullptr)
            return;

        display = openDisplay (nullptr); // kept open, and the grab with it, for the whole run
        if (display == nullptr)
            return;

        root = rootWindow (display);
        constexpr int asynchronous = 1, grabbed = 0;
        if (grabPointer (display, root, false, 0, asynchronous, asynchronous, 0, 0, 0) != grabbed)
            ADD_FAILURE() << "could not take the display's pointer";
        sync (display, 0);
    }

    void* display = nullptr;
    unsigned long root = 0;
    WarpPointer warpPointer = nullptr;
    Sync sync = nullptr;
};
} // namespace

OnScreenHost::OnScreenHost (juce::Component& contentComponent) : content (contentComponent)
{
    // Nobody presses a button of the display's real pointer, so when the
    // framework asks the system which buttons are down (popup menus, drag
    // auto-repeat) it must hear about the buttons this host holds.
    previousRealtimeModifiers = RealtimeModifiers::getNativeRealtimeModifiers;
    RealtimeModifiers::getNativeRealtimeModifiers = [] { return juce::ModifierKeys::currentModifiers; };

    window.setBounds (content.getBounds().withPosition (100, 100));
    content.setTopLeftPosition (0, 0);
    // The display's pointer is wherever an earlier test left it, perhaps where
    // this window is about to appear: the framework would see it arrive there
    // and show hover before the test moves the mouse.
    pointer = offTheWindow();
    SystemPointer::moveTo (pointer);
    window.addAndMakeVisible (content);
    window.setOpaque (true);
    window.addToDesktop (0);
    window.setVisible (true);
    // Focused, as a window a user clicks into: a popup menu closes itself at
    // once while no window of the process has the focus, and the window
    // manager hands it over only after a while on a busy machine.
    window.toFront (true);
    pump (200);
    for (int wait = 0; wait < 40 && ! juce::Process::isForegroundProcess(); ++wait)
    {
        window.toFront (true);
        pump (50);
    }
}

OnScreenHost::~OnScreenHost()
{
    if (held.isAnyMouseButtonDown())
        send (pointer, {});

    moveMouseAway();
    window.removeChildComponent (&content);
    window.removeFromDesktop();
    juce::ModifierKeys::currentModifiers = {};
    RealtimeModifiers::getNativeRealtimeModifiers = previousRealtimeModifiers;
}

void OnScreenHost::pump (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

juce::ComponentPeer* OnScreenHost::peer()
{
    auto* result = window.getPeer();
    if (result == nullptr)
        ADD_FAILURE() << "the host window has no peer";
    return result;
}

// Event times come from one clock for every host of the process, so that they
// never run backwards; they keep pace with the real clock but may run ahead.
static juce::int64 lastEventTime = 0;

juce::int64 OnScreenHost::nextEventTime()
{
    lastEventTime = juce::jmax (juce::Time::currentTimeMillis(), lastEventTime + 1);
    return lastEventTime;
}

void OnScreenHost::startNewClickSequence()
{
    // The framework counts a press as a further click of a press up to two
    // double-click timeouts earlier at about the same place; a press this
    // much later starts a new count.
    lastEventTime =
        juce::jmax (juce::Time::currentTimeMillis(), lastEventTime) + 3 * juce::MouseEvent::getDoubleClickTimeout();
}

void OnScreenHost::send (juce::Point<float> screenPosition, juce::ModifierKeys modifiers)
{
    auto* target = peer();
    if (target == nullptr)
        return;

    // What the system's own button handlers would record, so that the move
    // the pointer warp below causes carries the same buttons.
    juce::ModifierKeys::currentModifiers = modifiers;
    held = modifiers;
    pointer = screenPosition;

    // The framework asks the system where the pointer really is when it
    // decides what the mouse is over, so the pointer moves as well.
    SystemPointer::moveTo (screenPosition);
    target->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, target->globalToLocal (screenPosition),
                              modifiers, juce::MouseInputSource::defaultPressure,
                              juce::MouseInputSource::defaultOrientation, nextEventTime());
    pump();
}

void OnScreenHost::moveMouseTo (juce::Component& component, juce::Point<float> position)
{
    send (component.localPointToGlobal (position), held.withoutMouseButtons());
}

void OnScreenHost::moveMouseAway()
{
    send (offTheWindow(), held.withoutMouseButtons());
}

juce::Point<float> OnScreenHost::offTheWindow() const
{
    return window.getScreenBounds().getBottomRight().toFloat() + juce::Point<float> (50.0f, 50.0f);
}

void OnScreenHost::pressAt (juce::Component& component, juce::Point<float> position, juce::ModifierKeys buttons)
{
    const auto screenPosition = component.localPointToGlobal (position);

    // Arrive first, as a real pointer does, so the press finds the component
    // already under the mouse.
    if (screenPosition != pointer)
        send (screenPosition, {});

    startNewClickSequence();
    send (screenPosition, buttons);
}

void OnScreenHost::dragTo (juce::Component& component, juce::Point<float> position, int moves)
{
    if (! held.isAnyMouseButtonDown())
        ADD_FAILURE() << "dragTo without a pressed button";

    const auto from = pointer;
    const auto to = component.localPointToGlobal (position);
    moves = juce::jmax (1, moves);

    for (int i = 1; i <= moves; ++i)
        send (from + (to - from) * ((float) i / (float) moves), held);
}

void OnScreenHost::releaseAt (juce::Component& component, juce::Point<float> position)
{
    const auto screenPosition = component.localPointToGlobal (position);

    if (held.isAnyMouseButtonDown() && screenPosition != pointer)
        send (screenPosition, held);

    send (screenPosition, held.withoutMouseButtons());
}

void OnScreenHost::clickAt (juce::Component& component, juce::Point<float> position, juce::ModifierKeys buttons)
{
    pressAt (component, position, buttons);
    releaseAt (component, position);
}

void OnScreenHost::rightClickAt (juce::Component& component, juce::Point<float> position)
{
    clickAt (component, position, juce::ModifierKeys::rightButtonModifier);
}

void OnScreenHost::doubleClickAt (juce::Component& component, juce::Point<float> position)
{
    const auto screenPosition = component.localPointToGlobal (position);

    clickAt (component, position);
    send (screenPosition, juce::ModifierKeys::leftButtonModifier);
    send (screenPosition, {});
}

void OnScreenHost::wheelAt (juce::Component& component, juce::Point<float> position, float deltaY, float deltaX)
{
    const auto screenPosition = component.localPointToGlobal (position);
    if (screenPosition != pointer)
        send (screenPosition, held);

    auto* target = peer();
    if (target == nullptr)
        return;

    juce::MouseWheelDetails details;
    details.deltaX = deltaX;
    details.deltaY = deltaY;
    details.isReversed = false;
    details.isSmooth = false;
    details.isInertial = false;
    target->handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse, target->globalToLocal (screenPosition),
                              nextEventTime(), details);
    pump();
}
} // namespace EditorTestBench
