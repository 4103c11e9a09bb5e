#pragma once

#include "OutputHistoryBuffer.h"

// Feeds a lane's history ring as the audio block does, one sample at a time,
// until it has taken a new point.
inline void pushHistoryPoint (OutputHistoryBuffer& history, float value)
{
    const int before = history.getWriteIndex();
    while (history.getWriteIndex() == before)
        history.process (value);
}
