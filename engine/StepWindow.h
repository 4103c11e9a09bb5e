#pragma once

#include "RelaxedAtomic.h"

namespace CoreAudio
{
/** One window of a clock cycle, in phase units: the lane plays one step per
    window. It contains a phase when start <= phase < end. A setter may rebuild
    the table while the audio thread searches it, so each field is atomic: a
    search may see old and new windows mixed for one sample, never a torn
    double. */
struct StepWindow
{
    RelaxedAtomic<double> start { 0.0 };
    RelaxedAtomic<double> end { 0.0 };
    RelaxedAtomic<double> length { 0.0 };
};
} // namespace CoreAudio
