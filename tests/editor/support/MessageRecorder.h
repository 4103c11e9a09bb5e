#pragma once

#include "ComponentParamChangedListener.h"

#include <vector>

// Records every message an editor component sends upward, in order, so tests
// can check what a user action reported.
struct MessageRecorder : ComponentParamChangedListener
{
    struct Message
    {
        enum class Kind
        {
            changed,
            gestureBegin,
            gestureEnd,
            text
        };

        Kind kind;
        juce::Component* source;
        int index; // the index, or the value of a text message
        float value;
        juce::String text;
    };

    void componentParamChanged (juce::Component* source, int index, float value) override
    {
        messages.push_back ({ Message::Kind::changed, source, index, value, {} });
    }
    void componentParamGestureBegin (juce::Component* source, int index) override
    {
        messages.push_back ({ Message::Kind::gestureBegin, source, index, 0.0f, {} });
    }
    void componentParamGestureEnd (juce::Component* source, int index) override
    {
        messages.push_back ({ Message::Kind::gestureEnd, source, index, 0.0f, {} });
    }
    void componentMessage (juce::Component* source, int value, juce::String text) override
    {
        messages.push_back ({ Message::Kind::text, source, value, 0.0f, text });
    }

    // The texts of the text messages, in order.
    juce::StringArray texts() const
    {
        juce::StringArray result;
        for (const auto& m : messages)
            if (m.kind == Message::Kind::text)
                result.add (m.text);
        return result;
    }

    void clear() { messages.clear(); }

    std::vector<Message> messages;
};
