#pragma once

#include "ComponentParamChangedListener.h"

// The listener list of one sending component. A component that reports user
// actions inherits from (or holds) one of these, constructed with itself as the
// owner, so every message names the owner as its source.
//
// Listeners are plain pointers and are never removed: every sender is a
// descendant of its listeners, so it goes before them. A listener may delete
// the sender while it handles a message (an overlay's "Close"); the remaining
// listeners are then skipped instead of reading a freed list.
class ComponentParamSender
{
public:
    explicit ComponentParamSender (juce::Component& owner);
    virtual ~ComponentParamSender() = default;

    // Ignores a null pointer and a listener that is already registered.
    void addListener (ComponentParamChangedListener* listener);

    // Each call visits the listeners from the most recently added to the first.
    void sendParamChanged (int index, float value);
    void sendGestureBegin (int index);
    void sendGestureEnd (int index);
    void sendMessage (int value, const juce::String& message);

private:
    template <typename Callback> void callListeners (Callback&& callback);

    juce::Component& owner;
    juce::ListenerList<ComponentParamChangedListener> listeners;

    JUCE_DECLARE_NON_COPYABLE (ComponentParamSender)
};
