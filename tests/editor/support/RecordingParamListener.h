#pragma once

#include "ComponentParamChangedListener.h"

// Records every message a component sends, each as one short line, e.g.
// "changed 4 3", "begin 17", "end 17", "message 6 f0 7f f7", so tests can
// compare whole message sequences.
struct RecordingParamListener : ComponentParamChangedListener
{
    void componentParamChanged (juce::Component* source, int index, float value) override
    {
        add (source, "changed " + juce::String (index) + " " + juce::String (value));
    }
    void componentParamGestureBegin (juce::Component* source, int index) override
    {
        add (source, "begin " + juce::String (index));
    }
    void componentParamGestureEnd (juce::Component* source, int index) override
    {
        add (source, "end " + juce::String (index));
    }
    void componentMessage (juce::Component* source, int value, juce::String message) override
    {
        add (source, "message " + juce::String (value) + " " + message);
    }

    // The lines recorded since the last call, joined by " | ", forgotten.
    juce::String take()
    {
        const auto taken = lines.joinIntoString (" | ");
        lines.clear();
        return taken;
    }

    juce::StringArray lines;
    juce::Array<juce::Component*> sources;

private:
    void add (juce::Component* source, const juce::String& line)
    {
        lines.add (line);
        sources.add (source);
    }
};
