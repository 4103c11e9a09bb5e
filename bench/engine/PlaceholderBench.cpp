/*
 * Times the division lookup over values that climb from 0 to just past 1, then restart.
 */
#include "NoteDivisions.h"

#include <benchmark/benchmark.h>

static void divisionIndexForValue (benchmark::State& state)
{
    double value = 0.0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize (CoreAudio::getDivisionIndexForValue (value));
        value = value > 1.0 ? 0.0 : value + 0.001;
    }
}
BENCHMARK (divisionIndexForValue);
