#include "CustomSettingsFile.h"

#include "AppDataFiles.h"
#include "NumberText.h"
#include "XmlDocumentFiles.h"

#include <cmath>
#include <limits>

namespace CustomSettingsFile
{
namespace
{
const char* const rootTag = "TDWL_CUSTOM_SETTINGS";
const char* const audioCvTag = "AudioCVState";
const char* const enableAttribute = "Enable";
const char* const uiScaleTag = "UiScale";
const char* const factorAttribute = "Factor";

constexpr float defaultUiScale = 1.0f;
constexpr float smallestUiScale = 0.5f;

/** A copy of the setting's element, or nullptr when the document is missing,
    foreign or lacks the element: every one of those reads the default. */
std::unique_ptr<juce::XmlElement> readSetting (const juce::File& file, const char* tag)
{
    auto document = XmlDocumentFiles::readOwn (file, rootTag);

    if (document == nullptr)
        return nullptr;

    if (auto* element = document->getChildByName (tag))
        return std::make_unique<juce::XmlElement> (*element);

    return nullptr;
}

/** Replaces the setting's element, which moves it to the end, and keeps
    every other child as it was. A document with a foreign root belongs to
    someone else and is left alone; a missing or unreadable one is replaced
    by a new document that holds just this setting. */
void writeSetting (const juce::File& file, const char* tag, const char* attribute, const juce::String& value)
{
    auto document = XmlDocumentFiles::readForRewrite (file, rootTag);

    if (document == nullptr)
        return;

    XmlDocumentFiles::removeFirstChild (*document, tag);
    document->createNewChildElement (tag)->setAttribute (attribute, value);
    XmlDocumentFiles::write (*document, file);
}

/** The stored factor as a UI scale. A value that is not a finite number in
    single precision cannot size a window, so it counts as no number. */
float toUiScale (double factor)
{
    if (! std::isfinite (factor) || std::abs (factor) > (double) std::numeric_limits<float>::max())
        factor = 0.0;

    return juce::jmax (smallestUiScale, (float) factor);
}
} // namespace

juce::File locate()
{
    return AppDataFiles::locate (AppDataFiles::getCustomSettingsOptions());
}

bool readAudioCVState (const juce::File& file)
{
    auto element = readSetting (file, audioCvTag);
    return element != nullptr && element->getStringAttribute (enableAttribute) == "true";
}

void writeAudioCVState (const juce::File& file, bool enable)
{
    writeSetting (file, audioCvTag, enableAttribute, enable ? "true" : "false");
}

float readUiScale (const juce::File& file)
{
    auto element = readSetting (file, uiScaleTag);

    if (element == nullptr)
        return defaultUiScale;

    return toUiScale (element->getDoubleAttribute (factorAttribute, 0.0));
}

void writeUiScale (const juce::File& file, float scale)
{
    writeSetting (file, uiScaleTag, factorAttribute, NumberText::precise (scale));
}
} // namespace CustomSettingsFile

bool loadAudioCVState()
{
    return CustomSettingsFile::readAudioCVState (CustomSettingsFile::locate());
}

void saveAudioCVState (bool enable)
{
    CustomSettingsFile::writeAudioCVState (CustomSettingsFile::locate(), enable);
}

float loadUiScale()
{
    return CustomSettingsFile::readUiScale (CustomSettingsFile::locate());
}

void saveUiScale (float scale)
{
    CustomSettingsFile::writeUiScale (CustomSettingsFile::locate(), scale);
}
