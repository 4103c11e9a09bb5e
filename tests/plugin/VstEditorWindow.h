#pragma once

// The window a Linux VST 2.4 host gives a plug-in's editor: an X11 window of
// the host's own on the display DISPLAY names. The host asks the editor's
// size (effEditGetRect), makes its window that size, hands its id to the
// plug-in (effEditOpen), which embeds its editor as a child window, and then
// keeps calling effEditIdle on the same thread while the window is open: on
// Linux the plug-in's framework runs its messages, timers and repaints on the
// host's thread inside those calls for as long as an editor exists, and on a
// thread of its own otherwise. effEditClose removes the editor.
//
// All calls come from one thread, the one that opened the window: it is the
// plug-in's message thread while the editor is open.
#include "VstTestHost.h"

#include <juce_graphics/juce_graphics.h>

#include <chrono>

struct _XDisplay;

namespace tidewell_test
{
class VstEditorWindow
{
public:
    /** Connects to the display; without one, nothing opens. */
    explicit VstEditorWindow (VstTestHost& host);
    ~VstEditorWindow();

    bool hasDisplay() const { return display != nullptr; }

    /** Asks the editor's size, shows a window of that size and opens the
        editor in it. False, with no window left, when the plug-in gives no
        editor or there is no display. */
    bool open();
    bool isOpen() const { return window != 0; }

    /** Calls effEditIdle every few milliseconds for the given time, as a
        host's idle timer does, and takes the host window's own events. */
    void idleFor (std::chrono::milliseconds duration);

    /** Closes the editor and removes the window. */
    void close();

    /** The host window's size: what effEditGetRect gave, or what the editor
        asked for since. */
    juce::Rectangle<int> bounds() const { return { width, height }; }

    /** What the host window shows, the embedded editor included, read from
        the display server (XGetImage); the window lies inside the screen.
        Other windows may cover it as long as the server composites. An
        invalid image when nothing could be read. */
    juce::Image capture();

    /** Idles until the picture stays the same over a few idle periods, then
        returns it; after the timeout, the last picture. The timeouts leave
        room for sanitizer builds on a busy machine. */
    juce::Image captureSteady (std::chrono::milliseconds timeout = std::chrono::seconds (15));

    /** Idles until the picture satisfies the check, then returns it; after
        the timeout, the last picture. */
    juce::Image captureWhen (const std::function<bool (const juce::Image&)>& check,
                             std::chrono::milliseconds timeout = std::chrono::seconds (10));

private:
    bool resize (int newWidth, int newHeight);
    bool createWindow();
    void takeWindowEvents();

    VstTestHost& host;
    _XDisplay* display = nullptr;
    unsigned long window = 0;
    bool composited = false;
    int width = 0, height = 0;
};
} // namespace tidewell_test
