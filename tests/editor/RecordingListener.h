#pragma once

#include "ComponentParamChangedListener.h"

#include <functional>
#include <vector>

// Stands in for the window: records every report a component sends upward.
struct RecordingListener : ComponentParamChangedListener
{
    struct Report
    {
        juce::String operation; // "changed", "begin", "end" or "message"
        juce::Component* source;
        int index; // the value of a message
        float value;
        juce::String text;
    };

    void componentParamChanged (juce::Component* source, int index, float value) override
    {
        add ({ "changed", source, index, value, {} });
    }
    void componentParamGestureBegin (juce::Component* source, int index) override
    {
        add ({ "begin", source, index, 0.0f, {} });
    }
    void componentParamGestureEnd (juce::Component* source, int index) override
    {
        add ({ "end", source, index, 0.0f, {} });
    }
    void componentMessage (juce::Component* source, int value, juce::String message) override
    {
        add ({ "message", source, value, 0.0f, message });
    }

    void add (Report report)
    {
        reports.push_back (report);
        if (onReport)
            onReport (reports.back());
    }

    // The texts of the messages received, in order.
    juce::StringArray messages() const
    {
        juce::StringArray texts;
        for (const auto& r : reports)
            if (r.operation == "message")
                texts.add (r.text);
        return texts;
    }

    std::vector<Report> reports;
    std::function<void (const Report&)> onReport;
};
