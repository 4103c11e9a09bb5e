#include "CustomSettingsFile.h"
#include "ExternalText.h"
#include "FuzzEntries.h"
#include "FuzzSandbox.h"
#include "MemoryBlockText.h"

#include <cmath>

namespace FuzzEntries
{
void customSettingsFile (const uint8_t* data, size_t size)
{
    const auto file = FuzzSandbox::get().file ("TDWL.xml");
    file.replaceWithData (data, size);

    const auto scale = CustomSettingsFile::readUiScale (file);
    fuzzCheck (scale >= 0.5f && std::isfinite (scale), "a loaded UI scale is a usable number");
    CustomSettingsFile::readAudioCVState (file);

    const juce::MemoryBlock before (data, size);
    CustomSettingsFile::writeUiScale (file, 1.75f);
    CustomSettingsFile::writeAudioCVState (file, true);

    juce::MemoryBlock after;
    file.loadFileAsData (after);
    const bool written = ! sameBytes (after, before);

    if (written)
    {
        // Each save moves its element to the end; an older element of the
        // same tag further down the document would now be read first.
        auto document = juce::parseXML (file.loadFileAsString());
        fuzzCheck (document != nullptr, "a saved document parses");
        auto count = document->getNumChildElements();
        fuzzCheck (count >= 2, "both saved settings are there");
        auto* scale = document->getChildElement (count - 2);
        auto* audioCv = document->getChildElement (count - 1);
        fuzzCheck (scale->hasTagName ("UiScale") && scale->getStringAttribute ("Factor") == "1.75",
                   "the saved scale is the last but one element");
        fuzzCheck (audioCv->hasTagName ("AudioCVState") && audioCv->getStringAttribute ("Enable") == "true",
                   "the saved switch is the last element");
    }
    else
    {
        auto document = juce::parseXML (file.loadFileAsString());
        fuzzCheck (document != nullptr && ! document->hasTagName ("TDWL_CUSTOM_SETTINGS"),
                   "only a foreign document is left unwritten");
    }
}

void memoryBlockText (const uint8_t* data, size_t size)
{
    // Texts reach the decoder from parsed documents, which hold valid text.
    const auto text = ExternalText::fromBytes (data, size);
    const auto block = MemoryBlockText::decode (text);
    fuzzCheck ((juce::int64) block.getSize() <= (juce::int64) size, "a decoded block never outgrows its text");

    // Re-encoding a decoded block gives a text that decodes to the same bytes.
    fuzzCheck (sameBytes (MemoryBlockText::decode (MemoryBlockText::encode (block)), block), "decoding is stable");
}
} // namespace FuzzEntries
