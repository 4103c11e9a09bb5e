/*
 * Builds the 18 host parameters of a lane, and the two global ones, from constant definitions.
 * createLaneParameters walks the rows in host order, and each row goes to the GenericParameter
 * factory of its kind. Id lookups start from a table index instead and reach the row through the
 * swap of Offset and NumSteps. Nothing here keeps state between calls; the caller owns what is
 * created.
 */
#include "LaneParameterLayout.h"

namespace LaneParameterLayout
{
namespace
{
using Table = LaneParameterTable;

// An aggregate filled by position, so a field moved or inserted here shifts the meaning of the
// values in the rows below.
struct LaneParameterDefinition
{
    // Differs from the row's own position in two rows: row 6 is Offset with table index 7, row 7
    // is NumSteps with table index 6.
    int tableIndex;
    const char* suffix;
    GenericParameter::Kind kind;
    float minValue, maxValue, defaultValue; // in the kind's own units; unused for Plain and Switch bounds
    bool automatable;
};

// Host order. Offset precedes NumSteps here (but not in the table): hosts have
// stored automation and sessions by these positions, so they must never move.
// clang-format off
constexpr LaneParameterDefinition laneDefinitions[Table::numParameters] = {
    { Table::type,        ":Type",        GenericParameter::integerKind, 1.0f,  3.0f,   1.0f,  false },
    { Table::freq,        ":Freq",        GenericParameter::plainKind,   0.0f,  1.0f,   0.44f, true },
    { Table::ratioNum,    ":RatioNum",    GenericParameter::rangedKind,  1.0f,  64.0f,  1.0f,  false },
    { Table::ratioDenum,  ":RatioDenum",  GenericParameter::rangedKind,  1.0f,  64.0f,  4.0f,  false },
    { Table::freqMode,    ":FreqMode",    GenericParameter::integerKind, 1.0f,  3.0f,   1.0f,  false },
    { Table::swing,       ":Swing",       GenericParameter::rangedKind,  -0.5f, 0.5f,   0.0f,  true },
    { Table::offset,      ":Offset",      GenericParameter::rangedKind,  -0.5f, 0.5f,   0.0f,  true },
    { Table::numSteps,    ":NumSteps",    GenericParameter::integerKind, 1.0f,  128.0f, 8.0f,  false },
    { Table::direction,   ":Direction",   GenericParameter::integerKind, 1.0f,  5.0f,   1.0f,  true },
    { Table::retrig,      ":Retrig",      GenericParameter::integerKind, 1.0f,  3.0f,   1.0f,  false },
    { Table::gain,        ":Gain",        GenericParameter::rangedKind,  -1.0f, 1.0f,   0.0f,  true },
    { Table::gainOutMode, ":GainOutMode", GenericParameter::integerKind, 1.0f,  3.0f,   2.0f,  false },
    { Table::active,      ":Active",      GenericParameter::switchKind,  0.0f,  1.0f,   0.0f,  true },
    { Table::hzoom,       ":Hzoom",       GenericParameter::integerKind, -5.0f, 5.0f,   0.0f,  false },
    { Table::vzoom,       ":Vzoom",       GenericParameter::integerKind, -5.0f, 5.0f,   0.0f,  false },
    { Table::snapGridH,   ":SnapGridH",   GenericParameter::switchKind,  0.0f,  1.0f,   0.0f,  false },
    { Table::snapGridV,   ":SnapGridV",   GenericParameter::switchKind,  0.0f,  1.0f,   0.0f,  false },
    { Table::slew,        ":Slew",        GenericParameter::plainKind,   0.0f,  1.0f,   0.0f,  true },
};
// clang-format on

const LaneParameterDefinition& definitionForTableIndex (int tableIndex)
{
    return laneDefinitions[tableIndexForHostOrder (tableIndex)]; // the swap is its own inverse
}

// The factories take the callback by value, so each parameter gets its own copy; anything it
// refers to has to outlive the parameters.
std::unique_ptr<GenericParameter> createFromDefinition (const LaneParameterDefinition& d, int laneIndex,
                                                        const GenericParameter::Callback& callback)
{
    const auto id = getLaneParameterId (laneIndex, d.tableIndex);

    switch (d.kind)
    {
    // createPlain takes no bounds and no automatable flag, so those columns have no effect in a
    // Plain row.
    case GenericParameter::plainKind:
        return GenericParameter::createPlain (callback, laneIndex, id, d.defaultValue);
    case GenericParameter::rangedKind:
        return GenericParameter::createRanged (callback, laneIndex, id, d.minValue, d.maxValue, d.defaultValue,
                                               d.automatable);
    case GenericParameter::integerKind:
        return GenericParameter::createInteger (callback, laneIndex, id, (int) d.minValue, (int) d.maxValue,
                                                (int) d.defaultValue, d.automatable);
    case GenericParameter::switchKind:
    default:
    {
        // Only the first lane starts switched on.
        const bool on = d.tableIndex == Table::active ? laneIndex == 0 : d.defaultValue > 0.5f;
        return GenericParameter::createSwitch (callback, laneIndex, id, on, d.automatable);
    }
    }
}
} // namespace

// Values other than 6 and 7 come back unchanged and unchecked, so a caller has to stay within
// 0..17 when the result serves as an index.
int tableIndexForHostOrder (int hostOrder) noexcept
{
    if (hostOrder == Table::numSteps)
        return Table::offset;

    if (hostOrder == Table::offset)
        return Table::numSteps;

    return hostOrder;
}

// Lanes count from 1 in the id: lane 2 with table index 7 finds row 6 and gives "SEQ3:Offset".
juce::String getLaneParameterId (int laneIndex, int tableIndex)
{
    return "SEQ" + juce::String (laneIndex + 1) + definitionForTableIndex (tableIndex).suffix;
}

// The result is indexed by host position, not by table index: element 6 is Offset. Filling a
// LaneParameterTable from it has to go through tableIndexForHostOrder.
std::vector<std::unique_ptr<GenericParameter>> createLaneParameters (int laneIndex,
                                                                     const GenericParameter::Callback& callback)
{
    std::vector<std::unique_ptr<GenericParameter>> parameters;

    for (const auto& definition : laneDefinitions)
        parameters.push_back (createFromDefinition (definition, laneIndex, callback));

    return parameters;
}

// The lane index 16 lies above the lanes' 0..3, so a callback shared with the lane parameters can
// tell this one apart.
std::unique_ptr<GenericParameter> createUiScaleParameter (const GenericParameter::Callback& callback)
{
    return GenericParameter::createRanged (callback, GenericParameter::globalLaneIndex, "HvUIScale", 0.0f, 2.0f, 1.0f,
                                           false);
}

std::unique_ptr<GenericParameter> createExtWindowParameter (const GenericParameter::Callback& callback)
{
    return GenericParameter::createSwitch (callback, GenericParameter::globalLaneIndex, "HvExtWindow", false, false);
}
} // namespace LaneParameterLayout
