#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The one way an editor component reports a user action to its parent. Parents
// push values down with their children's own setters; only user actions travel
// up, through this interface. Receivers tell senders apart by comparing the
// source with the child pointers they hold.
class ComponentParamChangedListener
{
public:
    virtual ~ComponentParamChangedListener() = default;

    // A value changed; index and unit depend on the sender (lane panels use the
    // lane parameter table index).
    virtual void componentParamChanged (juce::Component* source, int index, float value) = 0;

    // The user started and finished dragging a control.
    virtual void componentParamGestureBegin (juce::Component* source, int index) = 0;
    virtual void componentParamGestureEnd (juce::Component* source, int index) = 0;

    // A command or a text; value is 0 for commands, or one of the tags in
    // ComponentMessages.h. The text is passed by value: every listener gets its
    // own copy.
    virtual void componentMessage (juce::Component* source, int value, juce::String message) = 0;
};
