#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class OutputHistoryBuffer;

// The narrow meter at the right edge of a lane panel: the lane's newest output
// value as an accent bar on a dim scale with five marks and three labels. It
// knows no lane, only the history ring the audio thread fills, and repaints
// its bar column every 40 ms. Message thread only.
class MeterDisplaySmall : public juce::Component, public juce::Timer
{
public:
    MeterDisplaySmall();
    ~MeterDisplaySmall() override;

    // The ring to read; not owned. Null shows the value 0.5.
    void setSource (OutputHistoryBuffer* history);

    // Sets the scale to its 128-pixel design and puts the labels on the top,
    // centre and bottom marks. Call once the meter has its bounds.
    void layoutScale();

    // 0: -1..+1 from the centre, 1: 0..+1 from the bottom, 2: -1..0 from the
    // top. Another mode is kept but draws no bar and leaves the labels.
    void setPolarity (int mode);

    void paint (juce::Graphics& g) override;
    void resized() override;
    void timerCallback() override;

    // The value the bar shows: the ring's newest point within -1..+1, 0 for a
    // point that is not a finite number, 0.5 without a ring.
    float currentValue() const;

private:
    void paintTicks (juce::Graphics& g) const;
    void paintBar (juce::Graphics& g, float value) const;

    OutputHistoryBuffer* source = nullptr;
    float scaleHeight = 128.0f;
    std::array<float, 4> tickOffsets { 32.0f, 64.0f, 96.0f, 128.0f };
    int polarity = 0;

    std::unique_ptr<juce::Label> bottomLabel, topLabel, middleLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MeterDisplaySmall)
};
