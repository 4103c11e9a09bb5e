#include "XmlDocumentFiles.h"

#include "ExternalText.h"
#include "NextOccurrence.h"
#include "XmlNestingDepth.h"

#include <algorithm>
#include <cstring>

namespace XmlDocumentFiles
{
namespace
{
bool startsWith (juce::String::CharPointerType p, const char* text)
{
    return p.compareUpTo (juce::CharPointer_ASCII (text), (int) strlen (text)) == 0;
}

/** Whether a hexadecimal character reference ("&#x" and up to eight digits)
    runs into the end of the text: the framework's reader then steps over the
    terminating zero and reads on beyond the text. */
bool endsInsideHexReference (juce::String::CharPointerType p)
{
    if (! startsWith (p, "&#x") && ! startsWith (p, "&#X"))
        return false;

    p += 3;

    for (int numDigits = 0; numDigits <= 8; ++numDigits, ++p)
        if (juce::CharacterFunctions::getHexDigitValue (*p) < 0)
            return p.isEmpty();

    return false;
}

/** Whether the text holds a construct that the framework's reader may never
    return from or reads beyond: an instruction ("<?") after the start of the
    first element, a declaration ("<!" other than a comment or a CDATA section,
    such as a DTD whose entities refer to each other), a hexadecimal character
    reference cut off by the end of the text, or an entity reference whose name
    starts with '<' (the reader parses that name as elements, on a copy whose
    end it then steps beyond).

    Nothing is skipped, comments and CDATA sections included: where the reader
    sees one depends on what comes before it (an attribute value, an
    instruction), and a scan that guessed wrong would miss what hides inside.
    One pass, as the text may be long, from one '&' or '<' to the next (every
    text read here is well-formed UTF-8). */
bool holdsUnsafeMarkup (juce::String::CharPointerType text)
{
    const char* const start = text.getAddress();
    const char* const end = start + std::strlen (start);
    NextOccurrence ampersand ('&', end), lessThan ('<', end);
    bool insideElements = false;

    for (const char* place = start;; ++place)
    {
        place = std::min (ampersand.atOrAfter (place), lessThan.atOrAfter (place));

        if (place == end)
            return false;

        const juce::String::CharPointerType p (place);

        if (*p == '&')
        {
            if (p[1] == '<' || endsInsideHexReference (p))
                return true;

            continue;
        }

        auto next = p[1];

        if (next == '?')
        {
            if (insideElements)
                return true;
        }
        else if (next == '!')
        {
            if (! startsWith (p, "<!--") && ! startsWith (p, "<![CDATA["))
                return true;
        }
        else
        {
            insideElements = true;
        }
    }
}
} // namespace

std::unique_ptr<juce::XmlElement> parse (const juce::String& text)
{
    if (holdsUnsafeMarkup (text.getCharPointer()))
        return nullptr;

    if (XmlNestingDepth::exceeds (text.getCharPointer(), maxNestingDepth))
        return nullptr;

    return juce::parseXML (text);
}

std::unique_ptr<juce::XmlElement> read (const juce::File& file)
{
    if (file == juce::File() || ! file.existsAsFile())
        return nullptr;

    juce::MemoryBlock bytes;
    if (! file.loadFileAsData (bytes))
        return nullptr;

    return parse (ExternalText::fromBytes (bytes.getData(), bytes.getSize()));
}

std::unique_ptr<juce::XmlElement> readOwn (const juce::File& file, juce::StringRef rootTag)
{
    auto document = read (file);

    if (document != nullptr && ! hasTag (*document, rootTag))
        return nullptr;

    return document;
}

std::unique_ptr<juce::XmlElement> readForRewrite (const juce::File& file, juce::StringRef rootTag)
{
    auto document = read (file);

    if (document == nullptr)
        return std::make_unique<juce::XmlElement> (juce::String (rootTag));

    if (! hasTag (*document, rootTag))
        return nullptr;

    return document;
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
