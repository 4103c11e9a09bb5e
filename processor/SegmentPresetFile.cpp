/*
 * Keeps numbered curve shapes as child elements of a single XML document. Each operation reads
 * that document anew, finds its slot by tag and, when saving or removing, writes the whole
 * document back; it stops early when the read yields no document. The free functions at the end
 * supply the located file.
 */
#include "SegmentPresetFile.h"

#include "AppDataFiles.h"
#include "XmlDocumentFiles.h"

namespace SegmentPresetFile
{
namespace
{
const char* const rootTag = "KV_TDWL_SegmentPreset";

juce::String slotTag (int slotNumber)
{
    return "Preset" + juce::String (slotNumber);
}

} // namespace

juce::File locate()
{
    return AppDataFiles::locate (AppDataFiles::getSegmentPresetOptions());
}

void save (const juce::File& file, const ModuleParams::BezierCurveParameter& shape, int slotNumber)
{
    auto document = XmlDocumentFiles::readForRewrite (file, rootTag);

    if (document == nullptr)
        return;

    const auto tag = slotTag (slotNumber);
    // The old element goes first: the new one is appended at the end, while load takes the first
    // child with this tag.
    XmlDocumentFiles::removeFirstChild (*document, tag);
    shape.writeToXml (*document->createNewChildElement (tag));
    XmlDocumentFiles::write (*document, file);
}

void load (const juce::File& file, ModuleParams::BezierCurveParameter& shape, int slotNumber)
{
    auto document = XmlDocumentFiles::readOwn (file, rootTag);

    if (document == nullptr)
        return;

    if (auto* slot = document->getChildByName (slotTag (slotNumber)))
        shape.readFromXml (*slot);
    else
        shape.setNumPoints (0); // the icon shows an empty slot
}

void remove (const juce::File& file, int slotNumber)
{
    auto document = XmlDocumentFiles::readOwn (file, rootTag);

    if (document == nullptr)
        return;

    const auto tag = slotTag (slotNumber);
    // Each pass takes out one element until none has the tag; a single removal would let load find
    // a second copy of the slot.
    while (XmlDocumentFiles::removeFirstChild (*document, tag))
    {
    }

    XmlDocumentFiles::write (*document, file);
}
} // namespace SegmentPresetFile

void saveSegmentPreset (const ModuleParams::BezierCurveParameter& shape, int slotNumber)
{
    SegmentPresetFile::save (SegmentPresetFile::locate(), shape, slotNumber);
}

void loadSegmentPreset (ModuleParams::BezierCurveParameter& shape, int slotNumber)
{
    SegmentPresetFile::load (SegmentPresetFile::locate(), shape, slotNumber);
}

void deleteSegmentPreset (int slotNumber)
{
    SegmentPresetFile::remove (SegmentPresetFile::locate(), slotNumber);
}
