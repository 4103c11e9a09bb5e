#include "ComponentParamSender.h"

ComponentParamSender::ComponentParamSender (juce::Component& ownerComponent) : owner (ownerComponent) {}

void ComponentParamSender::addListener (ComponentParamChangedListener* listener)
{
    // Checked here as well: the framework's list treats null as a programming error.
    if (listener != nullptr)
        listeners.add (listener);
}

template <typename Callback> void ComponentParamSender::callListeners (Callback&& callback)
{
    // The checker is tested before each step of the walk, so a listener that
    // deletes the owner (and with it this list) ends the walk safely.
    const juce::Component::BailOutChecker ownerDeleted (&owner);
    listeners.callChecked (ownerDeleted, std::forward<Callback> (callback));
}

void ComponentParamSender::sendParamChanged (int index, float value)
{
    auto* source = &owner;
    callListeners ([=] (ComponentParamChangedListener& l) { l.componentParamChanged (source, index, value); });
}

void ComponentParamSender::sendGestureBegin (int index)
{
    auto* source = &owner;
    callListeners ([=] (ComponentParamChangedListener& l) { l.componentParamGestureBegin (source, index); });
}

void ComponentParamSender::sendGestureEnd (int index)
{
    auto* source = &owner;
    callListeners ([=] (ComponentParamChangedListener& l) { l.componentParamGestureEnd (source, index); });
}

void ComponentParamSender::sendMessage (int value, const juce::String& message)
{
    // The lambda keeps its own copy of the text, so a listener that deletes the
    // owner cannot pull a caller's string away from the listeners after it.
    auto* source = &owner;
    callListeners ([=] (ComponentParamChangedListener& l) { l.componentMessage (source, value, message); });
}
