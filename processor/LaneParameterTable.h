#pragma once

#include "GenericParameter.h"

#include <array>

/** The 18 parameters of one lane, in the order the editor and its messages number
    them. This order differs from the host's in one place only: NumSteps comes
    before Offset here, after it in the host's list. The framework owns the
    parameters; the table only points at them. */
struct LaneParameterTable
{
    enum Index : int
    {
        type = 0,
        freq,
        ratioNum,
        ratioDenum,
        freqMode,
        swing,
        numSteps,
        offset,
        direction,
        retrig,
        gain,
        gainOutMode,
        active,
        hzoom,
        vzoom,
        snapGridH,
        snapGridV,
        slew,
        numParameters
    };

    GenericParameter* operator[] (int index) const noexcept { return parameters[(size_t) index]; }

    /** The table index of a parameter of this lane, or -1 when it is not one. */
    int indexOf (const GenericParameter* parameter) const noexcept
    {
        for (int k = 0; k < numParameters; ++k)
            if (parameters[(size_t) k] == parameter)
                return k;

        return -1;
    }

    std::array<GenericParameter*, numParameters> parameters {};
};
