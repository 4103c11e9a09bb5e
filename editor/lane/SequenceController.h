#pragma once

#include "ComponentParamSender.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

// The strip of controls on the left of a lane panel: Type, rate mode with the
// RATE knob or the ratio boxes, step count, direction, trigger mode and the
// SWING, OFFSET, GAIN and SLEW knobs. It keeps no lane state: every user
// action goes up as a message with the lane parameter index, knob drags with
// gesture begin and end; the panel shows values with the two setters, which
// send nothing. Message thread only.
class SequenceController : public juce::Component,
                           public ComponentParamSender,
                           public juce::Slider::Listener,
                           public juce::ComboBox::Listener
{
public:
    SequenceController();
    ~SequenceController() override;

    // Shows an integer lane parameter: Type (0), FreqMode (4), NumSteps (6),
    // Direction (8) or Retrig (9). Other indices are ignored. A FreqMode
    // shown leaves the knobs at the Freq shown; the mode it replaces keeps
    // the position its own knob had.
    void setIntParameter (int index, int value);

    // Shows a value lane parameter: Freq (1), RatioNum (2), RatioDenum (3),
    // Swing (5), Offset (7), Gain (10) or Slew (17). Other indices are ignored.
    void setFloatParameter (int index, float value);

    // The rate text under the knob for the rate mode shown: the division in
    // SYNC, the frequency in FREE, of the Freq last shown or sent; left as it
    // is in RATIO.
    void updateRateLabel();

    void paint (juce::Graphics& g) override;
    void resized() override;

    void sliderValueChanged (juce::Slider* slider) override;
    void sliderDragStarted (juce::Slider* slider) override;
    void sliderDragEnded (juce::Slider* slider) override;
    void comboBoxChanged (juce::ComboBox* box) override;

    // Children, in the order they are created and deleted. Public so that
    // tests can press, drag and type into them as a user does.
    std::unique_ptr<juce::Label> slewLabel, rateValueLabel, ratioSlashLabel;
    std::unique_ptr<juce::Slider> syncRateKnob, freeRateKnob;
    std::unique_ptr<juce::Label> rateLabel;
    std::unique_ptr<juce::Slider> swingSlider;
    std::unique_ptr<juce::Label> swingLabel;
    std::unique_ptr<juce::ComboBox> triggerBox, stepsBox, directionBox, modeBox, rateModeBox;
    std::unique_ptr<juce::Slider> offsetSlider;
    std::unique_ptr<juce::Label> offsetLabel;
    std::unique_ptr<juce::ComboBox> ratioNumeratorBox, ratioDenominatorBox;
    std::unique_ptr<juce::Slider> gainSlider;
    std::unique_ptr<juce::Label> gainLabel;
    std::unique_ptr<juce::Slider> slewSlider;

private:
    enum RateMode
    {
        syncMode = 1,
        ratioMode = 2,
        freeMode = 3
    };

    void createChildren();
    void showRateMode (int mode);
    void rememberShownKnob (int nextMode);
    void switchRateMode (int mode);
    void sendRatioBox (juce::ComboBox& box, int index);
    void commitStepsText();
    void commitRatioText (juce::ComboBox& box, int index);
    int indexOfKnob (const juce::Slider* slider) const;

    // A mode's knob position while another mode is shown, taken from its own
    // knob as the mode is left; empty until then, and the knob's own value
    // stands for it.
    static float rememberedOr (const std::optional<float>& remembered, const juce::Slider& knob);

    // The Freq the lane runs at as far as the strip knows: the value last
    // shown or sent. The knobs hold it on their grids, which a host's value
    // need not sit on; the rate text tells the rate the lane plays. Empty
    // until one is shown or sent, and the knob of the mode stands for it.
    float rateShown (const juce::Slider& knob) const;
    void placeKnobsAtShownFreq();

    std::optional<float> rememberedSyncValue, rememberedFreeValue;
    std::optional<float> shownFreq;

    // The rate mode whose controls are on screen; none until one is shown.
    int shownRateMode = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SequenceController)
};
