#include "XmlDocumentFiles.h"

namespace XmlDocumentFiles
{
std::unique_ptr<juce::XmlElement> read (const juce::File& file)
{
    if (file == juce::File() || ! file.existsAsFile())
        return nullptr;

    return juce::parseXML (file.loadFileAsString());
}

bool write (const juce::XmlElement& document, const juce::File& file)
{
    if (file == juce::File())
        return false;

    if (! file.existsAsFile() && file.create().failed())
        return false;

    juce::XmlElement::TextFormat format; // no DTD, default layout
    format.customEncoding = "UTF-8";
    return document.writeTo (file, format);
}

bool hasTag (const juce::XmlElement& element, juce::StringRef tag)
{
    return element.hasTagName (tag);
}

bool removeFirstChild (juce::XmlElement& parent, juce::StringRef tag)
{
    if (auto* child = parent.getChildByName (tag))
    {
        parent.removeChildElement (child, true);
        return true;
    }

    return false;
}
} // namespace XmlDocumentFiles
