#include "AudioCvSwitch.h"

std::atomic<bool> audioCvEnabled { false };

bool loadAudioCVState()
{
    return false;
}
