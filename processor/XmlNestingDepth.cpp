#include "XmlNestingDepth.h"

#include "NextOccurrence.h"

#include <algorithm>
#include <cstring>

namespace XmlNestingDepth
{
namespace
{
using Pointer = juce::String::CharPointerType;
using juce::CharPointer_ASCII;

bool isNameChar (juce::juce_wchar c)
{
    return juce::CharacterFunctions::isLetterOrDigit (c) || c == '_' || c == '-' || c == ':' || c == '.';
}

Pointer endOfName (Pointer p)
{
    while (isNameChar (*p))
        ++p;

    return p;
}

bool startsComment (Pointer p)
{
    return p[0] == '<' && p[1] == '!' && p[2] == '-' && p[3] == '-';
}

/** The reader's steps, each moving through the text exactly as far as the
    reader's own, and each stopping where it stops: at the end of the text it
    marks the input as used up and goes on from there, as the reader does. The
    names of the reader's steps are given where the walk takes them. */
class Walk
{
public:
    explicit Walk (Pointer text)
        : p (text), end (text.getAddress() + std::strlen (text.getAddress())), nextTag ('<', end), nextEntity ('&', end)
    {
    }

    bool exceeds (int maxDepth)
    {
        if (p.isEmpty())
            return false;

        skipSpaceAndNotes(); // the header's

        if (p.compareUpTo (CharPointer_ASCII ("<?xml"), 5) == 0)
        {
            const auto headerEnd = juce::CharacterFunctions::find (p, CharPointer_ASCII ("?>"));

            if (headerEnd.isEmpty())
                return false; // no document

            p = headerEnd + 2;
            skipSpaceAndNotes();
        }

        // A DTD is refused before the walk; one that got here could not be followed.
        if (p.compareUpTo (CharPointer_ASCII ("<!DOCTYPE"), 9) == 0)
            return true;

        const auto root = readStartTag();

        if (root == Tag::none)
            return false;

        if (maxDepth < 1)
            return true;

        if (root == Tag::closed)
            return false;

        // depth: the levels whose children the reader is reading.
        for (int depth = 1; depth > 0;)
        {
            const auto step = readChildStep();

            if (step == Step::endOfChildren)
            {
                --depth;
                continue;
            }

            if (step != Step::next && depth + 1 > maxDepth)
                return true;

            if (step == Step::childOpened)
                ++depth;
        }

        return false;
    }

private:
    enum class Tag
    {
        none,   // no element: the parent's children end
        closed, // an element without children, or one the reader gave up on
        opened  // the reader goes on with the element's children
    };

    enum class Step
    {
        next,
        childClosed,
        childOpened,
        endOfChildren
    };

    // skipNextWhiteSpace: white space, comments and instructions.
    void skipSpaceAndNotes()
    {
        for (;;)
        {
            p.incrementToEndOfWhitespace();

            if (p.isEmpty())
            {
                outOfData = true;
                return;
            }

            if (startsComment (p))
            {
                p += 4;
                if (! skipPast ("-->"))
                    return;
                continue;
            }

            if (p[0] == '<' && p[1] == '?')
            {
                p += 2;
                if (! skipPast ("?>"))
                    return;
                continue;
            }

            return;
        }
    }

    bool skipPast (const char* end)
    {
        const auto index = p.indexOf (CharPointer_ASCII (end));

        if (index < 0)
        {
            outOfData = true;
            return false;
        }

        p += index + (int) strlen (end);
        return true;
    }

    // readNextChar
    juce::juce_wchar nextChar()
    {
        const auto c = p.getAndAdvance();

        if (c == 0)
        {
            outOfData = true;
            --p;
        }

        return c;
    }

    // readNextElement, up to the element's children.
    Tag readStartTag()
    {
        skipSpaceAndNotes();

        if (outOfData || *p != '<')
            return Tag::none;

        ++p;
        auto nameEnd = endOfName (p);

        if (nameEnd == p)
        {
            skipSpaceAndNotes();
            nameEnd = endOfName (p);

            if (nameEnd == p)
                return Tag::none;
        }

        p = nameEnd;

        for (;;)
        {
            skipSpaceAndNotes();
            const auto c = *p;

            if (c == '/' && p[1] == '>')
            {
                p += 2;
                return Tag::closed;
            }

            if (c == '>')
            {
                ++p;
                return Tag::opened;
            }

            if (! isNameChar (c))
                return Tag::closed;

            p = endOfName (p);
            skipSpaceAndNotes();

            if (nextChar() != '=')
                return Tag::closed;

            skipSpaceAndNotes();

            if (*p != '"' && *p != '\'')
                return Tag::closed;

            skipQuoted();
        }
    }

    // One pass of readChildElements.
    Step readChildStep()
    {
        const auto beforeSpace = p;
        skipSpaceAndNotes();

        if (outOfData)
            return Step::endOfChildren;

        if (*p == '<')
        {
            if (p[1] == '/')
            {
                const auto closeIndex = p.indexOf ((juce::juce_wchar) '>');

                if (closeIndex >= 0)
                    p += closeIndex + 1;

                return Step::endOfChildren;
            }

            if (p[1] == '!' && (p + 2).compareUpTo (CharPointer_ASCII ("[CDATA["), 7) == 0)
            {
                p += 9;
                skipCData();
                return Step::next;
            }

            switch (readStartTag())
            {
            case Tag::none:
                return Step::endOfChildren;
            case Tag::opened:
                return Step::childOpened;
            case Tag::closed:
            default:
                return Step::childClosed;
            }
        }

        p = beforeSpace;
        return skipText() ? Step::next : Step::endOfChildren;
    }

    void skipCData()
    {
        for (;; ++p)
        {
            if (*p == 0)
            {
                outOfData = true;
                return;
            }

            if (p[0] == ']' && p[1] == ']' && p[2] == '>')
            {
                p += 3;
                return;
            }
        }
    }

    /** A block of text up to the next tag; false where the reader leaves the
        element's children altogether. */
    bool skipText()
    {
        for (;;)
        {
            if (startsComment (p))
            {
                p += 4;
                if (! skipPast ("-->"))
                    return false;
                continue;
            }

            const auto c = *p;

            if (c == '<')
                return true;

            if (c == 0)
            {
                outOfData = true;
                return false;
            }

            if (c == '&')
            {
                skipEntity(); // its text never starts with '<' here: no elements inside
                continue;
            }

            // Plain text, up to the next tag, entity or the end of the text.
            p = Pointer (std::min (nextTag.atOrAfter (p.getAddress()), nextEntity.atOrAfter (p.getAddress())));
        }
    }

    // readQuotedString
    void skipQuoted()
    {
        const auto quote = nextChar();

        while (! outOfData)
        {
            const auto c = nextChar();

            if (c == quote)
                return;

            --p;

            if (c == '&')
            {
                skipEntity();
                continue;
            }

            for (;; ++p)
            {
                if (*p == quote)
                {
                    ++p;
                    return;
                }

                if (*p == '&')
                    break;

                if (*p == 0)
                {
                    outOfData = true;
                    break;
                }
            }
        }
    }

    // readEntity, without a DTD.
    void skipEntity()
    {
        ++p; // the ampersand

        for (auto* named : { "amp;", "quot;", "apos;", "lt;", "gt;" })
        {
            const auto length = (int) strlen (named);

            if (p.compareIgnoreCaseUpTo (CharPointer_ASCII (named), length) == 0)
            {
                p += length;
                return;
            }
        }

        if (*p == '#')
        {
            ++p;
            skipCharacterReference();
            return;
        }

        const auto semicolon = p.indexOf ((juce::juce_wchar) ';');

        if (semicolon < 0)
            outOfData = true;
        else
            p += semicolon + 1;
    }

    void skipCharacterReference()
    {
        if (*p == 'x' || *p == 'X')
        {
            ++p;

            for (int numDigits = 0; p[0] != ';'; ++p)
                if (juce::CharacterFunctions::getHexDigitValue (p[0]) < 0 || ++numDigits > 8)
                    break;

            ++p;
        }
        else if (p[0] >= '0' && p[0] <= '9')
        {
            for (int numDigits = 0;; ++p)
            {
                if (p[0] == 0)
                    return;

                if (p[0] == ';' || ++numDigits > 12)
                    break;
            }

            ++p;
        }
    }

    Pointer p;
    const char* const end;
    NextOccurrence nextTag, nextEntity;
    bool outOfData = false;
};
} // namespace

bool exceeds (juce::String::CharPointerType text, int maxDepth)
{
    return Walk (text).exceeds (maxDepth);
}
} // namespace XmlNestingDepth
