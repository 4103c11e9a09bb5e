#pragma once

#include <juce_core/juce_core.h>

/** Number texts of the stored documents. They must not depend on the host's
    C locale (a decimal comma would make every stored value unreadable), so
    they are formed with std::to_chars. */
namespace NumberText
{
/** General notation with up to `significantDigits` digits and no trailing
    zeros: 0.44f as 0.43999999761581420898 at 20 digits, 1.0 as 1, one third
    as 0.333333 at 6 digits. */
juce::String general (double value, int significantDigits);

/** The form of every stored parameter value and of the UI scale. */
inline juce::String precise (double value)
{
    return general (value, 20);
}

/** The framework's default number form, used for step values. */
inline juce::String brief (double value)
{
    return general (value, 6);
}

/** The leading decimal integer of the text: optional white space and sign,
    then digits; 0 without digits. Values beyond the int range saturate. */
int leadingInt (const juce::String& text);
} // namespace NumberText
