#pragma once

#include "KV_LookAndFeel_V1.h"

// The one look and feel of every plug-in window in the process. Fonts resolve
// through the framework's default look and feel, so it is the default from
// the first window's opening to the last window's closing; a window closing
// while another stays open leaves it in place. Message thread only.
class SharedLookAndFeel
{
public:
    SharedLookAndFeel();
    ~SharedLookAndFeel();

    KV_LookAndFeel_V1& get() noexcept;

private:
    struct Holder;
    juce::SharedResourcePointer<Holder> holder;

    JUCE_DECLARE_NON_COPYABLE (SharedLookAndFeel)
};
