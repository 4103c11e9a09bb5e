#include "ProcessorTestHost.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
GenericParameter& parameterNamed (TidewellAudioProcessor& processor, const juce::String& id)
{
    for (auto* p : processor.getParameters())
        if (auto* parameter = dynamic_cast<GenericParameter*> (p); parameter != nullptr && parameter->getId() == id)
            return *parameter;

    throw std::runtime_error ("no parameter " + id.toStdString());
}
} // namespace

// A host's generic view shows each parameter's text and sets what the user
// types back through getValueForText: the text a parameter shows must give
// the value it shows, for every parameter, at its ends, its default and
// values in between.
TEST (ParameterText, EveryParameterReadsBackTheTextItShows)
{
    auto processor = createTestProcessor();
    const auto& parameters = processor->getParameters();
    ASSERT_EQ (parameters.size(), 74);

    for (auto* p : parameters)
    {
        auto& parameter = *dynamic_cast<GenericParameter*> (p);

        for (float value : { 0.0f, 0.1f, 0.25f, 1.0f / 3.0f, 0.5f, 0.77f, 1.0f, parameter.getDefaultValue() })
        {
            parameter.setValue (value);
            const float shown = parameter.getValue();
            const auto text = parameter.getText (shown, 100);

            parameter.setValue (parameter.getValueForText (text));
            EXPECT_EQ (parameter.getText (parameter.getValue(), 100), text) << parameter.getId() << " at " << value;

            const bool continuous = parameter.getKind() == GenericParameter::rangedKind ||
                                    parameter.getKind() == GenericParameter::plainKind;
            if (continuous)
            {
                EXPECT_NEAR (parameter.getValue(), shown, 1.0e-6f) << parameter.getId() << " " << text;
            }
        }
    }
}

TEST (ParameterText, TextsAreReadInEachKindsOwnUnits)
{
    auto processor = createTestProcessor();

    struct Case
    {
        const char* id;
        const char* text;
        juce::String shown;
    };

    // What a host's view showed for these before: Swing "0" set -0.5, Type "2"
    // set 3, "ON" set off.
    const Case cases[] = {
        { "SEQ1:Swing", "0", "0" },      { "SEQ1:Type", "2", "2" },     { "SEQ2:Active", "ON", "ON" },
        { "SEQ1:Active", "off", "OFF" }, { "SEQ1:Type", " 3 ", "3" },   { "SEQ1:Type", "2.6", "3" },
        { "SEQ1:Type", "99", "3" },      { "SEQ1:Type", "-4", "1" },    { "SEQ1:Gain", "0.25", "0.25" },
        { "SEQ1:Gain", "7", "1" },       { "SEQ1:Freq", "0.3", "0.3" }, { "SEQ1:Freq", "2", "1" },
    };

    for (const auto& c : cases)
    {
        auto& parameter = parameterNamed (*processor, c.id);
        parameter.setValue (parameter.getValueForText (c.text));
        EXPECT_EQ (parameter.getText (parameter.getValue(), 100), c.shown) << c.id << " \"" << c.text << "\"";
    }
}
