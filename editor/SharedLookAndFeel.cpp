#include "SharedLookAndFeel.h"

struct SharedLookAndFeel::Holder
{
    Holder()
    {
        juce::Desktop::getInstance().setDefaultLookAndFeel (&lookAndFeel);
        // Typefaces resolved before through another default would stay cached.
        juce::Typeface::clearTypefaceCache();
    }

    ~Holder()
    {
        // Detached before it goes: the framework must never refer to a freed look and feel.
        if (&juce::LookAndFeel::getDefaultLookAndFeel() == &lookAndFeel)
            juce::Desktop::getInstance().setDefaultLookAndFeel (nullptr);
        juce::Typeface::clearTypefaceCache();
    }

    KV_LookAndFeel_V1 lookAndFeel;
};

SharedLookAndFeel::SharedLookAndFeel() = default;
SharedLookAndFeel::~SharedLookAndFeel() = default;

KV_LookAndFeel_V1& SharedLookAndFeel::get() noexcept
{
    return holder->lookAndFeel;
}
