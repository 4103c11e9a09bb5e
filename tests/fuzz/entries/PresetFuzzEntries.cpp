/*
 * Writes fuzz bytes to a preset file in the sandbox, loads them, and checks that the result
 * survives a save and a second load. Segment presets are saved into the same file, so a foreign
 * document there excuses the comparison; sequence presets go to a separate file and get no such
 * exception.
 */
#include "DefaultLaneCurve.h"
#include "FuzzEntries.h"
#include "FuzzSandbox.h"
#include "PresetFiles.h"
#include "SegmentPresetFile.h"
#include "XmlDocumentFiles.h"

#include <cmath>

namespace FuzzEntries
{
namespace
{
using ModuleParams::BezierCurveParameter;

// Compares points by their text form, so two that print alike count as equal.
bool samePoints (const BezierCurveParameter& a, const BezierCurveParameter& b)
{
    if (a.getNumUsablePoints() != b.getNumUsablePoints())
        return false;

    for (int i = 0; i < a.getNumUsablePoints(); ++i)
        if (a.pointToString (i) != b.pointToString (i))
            return false;

    return true;
}

// Also false for text that doesn't parse, so the caller needs a separate check to tell damaged
// from foreign.
bool isOwnDocument (const juce::File& file, const char* rootTag)
{
    auto document = juce::parseXML (file.loadFileAsString());
    return document != nullptr && document->hasTagName (rootTag);
}
} // namespace

void segmentPresetFile (const uint8_t* data, size_t size)
{
    const auto file = FuzzSandbox::get().file ("SegmentPresets.xml");
    file.replaceWithData (data, size);

    BezierCurveParameter shape (BezierCurveParameter::Size::smallShape);
    // The shape is reused, so what slot 19 leaves in it is what gets saved to slot 9 below.
    for (int slot = 8; slot < 20; ++slot)
    {
        SegmentPresetFile::load (file, shape, slot);
        fuzzCheck (shape.getNumUsablePoints() == shape.getNumPoints(), "a loaded shape fits its points");
    }

    // Determined before the save, which may rewrite the file. Unreadable bytes don't count as
    // foreign, so the round trip must work for them too.
    const bool wasReadable = XmlDocumentFiles::read (file) != nullptr;
    const bool wasForeign = wasReadable && ! isOwnDocument (file, "KV_TDWL_SegmentPreset");

    SegmentPresetFile::save (file, shape, 9);
    BezierCurveParameter loaded (BezierCurveParameter::Size::smallShape);
    SegmentPresetFile::load (file, loaded, 9);
    fuzzCheck (wasForeign || samePoints (loaded, shape), "a saved shape loads back");

    SegmentPresetFile::remove (file, 9);
    // Loads into the object that just held the saved shape, so the load itself has to empty it.
    SegmentPresetFile::load (file, loaded, 9);
    fuzzCheck (wasForeign || loaded.getNumPoints() == 0, "a deleted slot loads empty");
}

void sequencePresetFile (const uint8_t* data, size_t size)
{
    // One lane curve for the whole run (it is large); each input starts from
    // the default curve, as a new lane does.
    static CoreAudio::BezierCurveWavetable curve;
    // Without this reset, points from the previous input could remain in the static curve.
    ModuleParams::setDefaultLaneCurve (curve);

    const auto file = FuzzSandbox::get().file ("input.kvcur");
    file.replaceWithData (data, size);
    SequencePresetFile::load (file, curve);

    for (int k = 0; k < curve.tableSize; ++k)
    {
        const double value = curve.table[k].load();
        fuzzCheck (std::isfinite (value) && value >= -1.0 && value <= 1.0, "the rendered table holds lane values");
    }

    const auto saved = FuzzSandbox::get().file ("saved.kvcur");
    fuzzCheck (SequencePresetFile::write (saved, curve), "a sequence preset can be written");

    // Read back without rendering again: the points are what must match.
    static BezierCurveParameter reloaded;
    auto document = XmlDocumentFiles::read (saved);
    fuzzCheck (document != nullptr, "a saved sequence preset parses");
    reloaded.readFromXml (*document);
    // The segment count is expected back clamped: a curve holding -1 must reload with 0.
    fuzzCheck (samePoints (reloaded, curve) &&
                   reloaded.getNumSegments() ==
                       juce::jlimit (0, BezierCurveParameter::maxNumSegments, curve.getNumSegments()),
               "a saved curve loads back");
}
} // namespace FuzzEntries
