#pragma once

#include "GenericParameter.h"
#include "LaneParameterTable.h"

#include <memory>
#include <vector>

/** The definitions of the host parameters: ids, kinds, ranges, defaults and
    automatable flags, in the order the host numbers them. */
namespace LaneParameterLayout
{
constexpr int numLanes = 4;
constexpr int numGlobalParameters = 2;
constexpr int numParameters = numLanes * LaneParameterTable::numParameters + numGlobalParameters;

/** The table index of the lane parameter at host position h (0..17) within its lane. */
int tableIndexForHostOrder (int hostOrder) noexcept;

/** The id of a lane parameter, for example "SEQ1:Type" for lane 0 and table index 0. */
juce::String getLaneParameterId (int laneIndex, int tableIndex);

/** The 18 parameters of one lane (0..3), created in host order. */
std::vector<std::unique_ptr<GenericParameter>> createLaneParameters (int laneIndex, const GenericParameter::Callback&);

/** "HvUIScale" and "HvExtWindow", which follow the lane parameters. */
std::unique_ptr<GenericParameter> createUiScaleParameter (const GenericParameter::Callback&);
std::unique_ptr<GenericParameter> createExtWindowParameter (const GenericParameter::Callback&);
} // namespace LaneParameterLayout
