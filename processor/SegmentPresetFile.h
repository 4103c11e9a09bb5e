#pragma once

#include "BezierCurveParameter.h"

#include <juce_core/juce_core.h>

/** The segment-preset file: the user's own curve-segment shapes, one file for
    every lane and every instance, so a shape stored from one lane is offered
    in all of them. Each slot "Preset<n>" holds one shape as a curve element;
    the segment preset panel uses the slots 8 to 19. Each call locates the file
    anew and reads (and, when it changes something, writes) the whole document. */

/** Stores the shape in slot n, replacing the slot and moving it to the end. */
void saveSegmentPreset (const ModuleParams::BezierCurveParameter& shape, int slotNumber);

/** Replaces the shape's points by slot n's. A readable file without slot n
    empties the shape (no points); a missing, unreadable or foreign file leaves
    it as it is. */
void loadSegmentPreset (ModuleParams::BezierCurveParameter& shape, int slotNumber);

/** Removes every copy of slot n. */
void deleteSegmentPreset (int slotNumber);

/** The same operations on a given file. */
namespace SegmentPresetFile
{
juce::File locate();

void save (const juce::File& file, const ModuleParams::BezierCurveParameter& shape, int slotNumber);
void load (const juce::File& file, ModuleParams::BezierCurveParameter& shape, int slotNumber);
void remove (const juce::File& file, int slotNumber);
} // namespace SegmentPresetFile
