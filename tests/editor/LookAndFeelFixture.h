#pragma once

#include "EditorTestBench.h"
#include "KV_LookAndFeel_V1.h"

// Installs the editor's look and feel as the framework default, as the editor
// window does, so widgets and fonts pick it up.
class LookAndFeelTest : public ::testing::Test
{
protected:
    KV_LookAndFeel_V1 lookAndFeel;
    EditorTestBench::ScopedDefaultLookAndFeel asDefault { lookAndFeel };
};
