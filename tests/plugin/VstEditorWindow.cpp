/*
 * Plays the host's side of the editor protocol with a real X11 window and reads that window's
 * pixels back. Opening asks the size, maps a window and hands its id to the plug-in; from then on
 * idling drives the editor, and the two waiting captures alternate idling with single pictures.
 * Size requests from the plug-in come back through host.sizeWindow to resize(), which updates the
 * width and height the next picture is read with. The window id is zero whenever no window exists,
 * so closing and each failed opening reset it.
 */
#include "VstEditorWindow.h"

#include "WindowPicture.h"

#include <cstdlib>
#include <thread>

// Xlib's macros (None, Bool, Status...) clash with the framework's names:
// include it last.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xcomposite.h>

namespace tidewell_test
{
namespace
{
using Clock = std::chrono::steady_clock;

// A host's idle timer runs at a few tens of hertz; the editor's own timers
// and repaints run no more often than it calls.
constexpr std::chrono::milliseconds idleInterval { 10 };

// The window's pixels as the server stores them, turned into an opaque
// picture: the fast path for the usual 32-bit true-colour layout.
bool copyStandardPixels (const XImage& image, juce::Image& picture)
{
    // Rows can be read as 0xRRGGBB words in this layout alone. Any other is refused before the
    // picture is touched, and the caller falls back to copyAnyPixels().
    if (image.bits_per_pixel != 32 || image.byte_order != LSBFirst || image.red_mask != 0xff0000 ||
        image.green_mask != 0xff00 || image.blue_mask != 0xff)
        return false;

    juce::Image::BitmapData data (picture, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < picture.getHeight(); ++y)
    {
        // Rows start bytes_per_line apart, which may be more than four bytes per pixel of the
        // width.
        const auto* source =
            reinterpret_cast<const uint32_t*> (image.data + (size_t) y * (size_t) image.bytes_per_line);
        for (int x = 0; x < picture.getWidth(); ++x)
            data.setPixelColour (x, y, juce::Colour (source[x] | 0xff000000u));
    }
    return true;
}

// Scales one colour channel of any width to 0..255. With mask 0xf800 and pixel 0x8000 the shift is
// 11, the maximum 31 and the value 16, which gives 16 * 255 / 31 = 131. A zero mask has to return
// early, as the search for its lowest set bit would find none.
uint8_t channel (unsigned long pixel, unsigned long mask)
{
    if (mask == 0)
        return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0)
        ++shift;
    const auto maximum = mask >> shift;
    return (uint8_t) (((pixel & mask) >> shift) * 255 / maximum);
}

void copyAnyPixels (XImage& image, juce::Image& picture)
{
    juce::Image::BitmapData data (picture, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < picture.getHeight(); ++y)
    {
        for (int x = 0; x < picture.getWidth(); ++x)
        {
            const auto p = XGetPixel (&image, x, y);
            data.setPixelColour (x, y,
                                 juce::Colour (channel (p, image.red_mask), channel (p, image.green_mask),
                                               channel (p, image.blue_mask)));
        }
    }
}
} // namespace

VstEditorWindow::VstEditorWindow (VstTestHost& h) : host (h)
{
    if (std::getenv ("DISPLAY") == nullptr)
        return;

    display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return;

    // With the composite extension the server keeps the window's whole
    // content, the embedded editor included, in storage of its own and reads
    // it from there: other windows on the display may cover it.
    int eventBase = 0, errorBase = 0;
    composited = XCompositeQueryExtension (display, &eventBase, &errorBase);
}

VstEditorWindow::~VstEditorWindow()
{
    // The editor and its parent window go while the connection still exists. Closing an open
    // editor calls into the host, so the host must outlive this object.
    close();
    if (display != nullptr)
        XCloseDisplay (display);
}

bool VstEditorWindow::open()
{
    if (display == nullptr || host.effect == nullptr)
        return false;
    // Opening again replaces the window that is open.
    close();

    ERect* rect = nullptr;
    if (host.dispatch (effEditGetRect, 0, 0, &rect) == 0 || rect == nullptr)
        return false;
    width = rect->right - rect->left;
    height = rect->bottom - rect->top;
    if (width <= 0 || height <= 0 || ! createWindow())
        return false;

    // Set before effEditOpen, so that a size the plug-in asks for while it opens already reaches
    // the window.
    host.sizeWindow = [this] (int newWidth, int newHeight) { return resize (newWidth, newHeight); };
    if (host.dispatch (effEditOpen, 0, 0, reinterpret_cast<void*> (window)) == 0)
    {
        host.sizeWindow = nullptr;
        XDestroyWindow (display, window);
        XSync (display, False);
        window = 0;
        return false;
    }
    return true;
}

bool VstEditorWindow::createWindow()
{
    const int screen = DefaultScreen (display);
    XSetWindowAttributes attributes {};
    // Placed by the host itself at the screen's corner, never moved or framed
    // by the window manager.
    attributes.override_redirect = True;
    attributes.background_pixel = BlackPixel (display, screen);
    // Selects the MapNotify event that the loop below waits for; without it the wait would run
    // into its deadline.
    attributes.event_mask = StructureNotifyMask;
    window = XCreateWindow (display, RootWindow (display, screen), 0, 0, (unsigned) width, (unsigned) height, 0,
                            CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel | CWEventMask,
                            &attributes);
    if (window == 0)
        return false;

    // Automatic redirection keeps the window visible on the screen while its content is stored
    // separately.
    if (composited)
        XCompositeRedirectWindow (display, window, CompositeRedirectAutomatic);
    XStoreName (display, window, "Tidewell");
    XMapWindow (display, window);

    // The plug-in embeds its editor into a window that is on the screen.
    const auto deadline = Clock::now() + std::chrono::seconds (5);
    XEvent event;
    // This check returns at once when no such event is queued, so the deadline can end the loop; a
    // blocking wait could not be given up.
    while (! XCheckTypedWindowEvent (display, window, MapNotify, &event))
    {
        if (Clock::now() > deadline)
        {
            XDestroyWindow (display, window);
            window = 0;
            return false;
        }
        XSync (display, False);
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }
    return true;
}

void VstEditorWindow::idleFor (std::chrono::milliseconds duration)
{
    const auto deadline = Clock::now() + duration;
    // Runs at least once, even for a duration of zero. With 10 ms of sleep per round, 50 ms allows
    // at most five idle calls.
    do
    {
        if (isOpen())
            host.dispatch (effEditIdle);
        takeWindowEvents();
        std::this_thread::sleep_for (idleInterval);
    } while (Clock::now() < deadline);
}

void VstEditorWindow::close()
{
    if (! isOpen())
        return;

    // Destroying an X11 window destroys its children too, so the plug-in removes its embedded
    // editor first.
    host.dispatch (effEditClose);
    host.sizeWindow = nullptr;
    XDestroyWindow (display, window);
    XSync (display, False);
    window = 0;
    takeWindowEvents();
}

bool VstEditorWindow::resize (int newWidth, int newHeight)
{
    // A refusal travels back through the host callback as 0, and the old size stays in force.
    if (! isOpen() || newWidth <= 0 || newHeight <= 0)
        return false;

    width = newWidth;
    height = newHeight;
    XResizeWindow (display, window, (unsigned) width, (unsigned) height);
    XSync (display, False);
    return true;
}

void VstEditorWindow::takeWindowEvents()
{
    if (display == nullptr)
        return;

    XEvent event;
    // The events are dropped unread. XNextEvent blocks on an empty queue, hence the count before
    // each call.
    while (XPending (display) > 0)
        XNextEvent (display, &event);
}

juce::Image VstEditorWindow::capture()
{
    if (! isOpen())
        return {};

    // Requests still under way, such as a resize, must be carried out first: XGetImage accepts
    // only a rectangle that lies inside the window.
    XSync (display, False);
    XImage* image = XGetImage (display, window, 0, 0, (unsigned) width, (unsigned) height, AllPlanes, ZPixmap);
    if (image == nullptr)
        return {};

    juce::Image picture (juce::Image::ARGB, width, height, false);
    if (! copyStandardPixels (*image, picture))
        copyAnyPixels (*image, picture);
    // Frees the pixel data along with the image, so it comes after the copy.
    XDestroyImage (image);
    return picture;
}

juce::Image VstEditorWindow::captureSteady (std::chrono::milliseconds timeout)
{
    juce::Image last;
    int unchanged = 0;
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline)
    {
        idleFor (std::chrono::milliseconds (50));
        auto picture = capture();
        // Two matches in a row end the wait, so the content has held still for about 100 ms. A
        // single-coloured picture sets the count back to zero, which keeps a window that is still
        // blank from passing as steady.
        unchanged = ! isUniform (picture) && samePixels (picture, last) ? unchanged + 1 : 0;
        last = picture;
        if (unchanged >= 2)
            break;
    }
    return last;
}

juce::Image VstEditorWindow::captureWhen (const std::function<bool (const juce::Image&)>& check,
                                          std::chrono::milliseconds timeout)
{
    juce::Image picture;
    const auto deadline = Clock::now() + timeout;
    // The check sees at least one picture, and it may be an invalid one if the reading failed.
    // After a timeout the returned picture has not satisfied it, so callers test the result again.
    do
    {
        idleFor (std::chrono::milliseconds (20));
        picture = capture();
    } while (! check (picture) && Clock::now() < deadline);
    return picture;
}
} // namespace tidewell_test
