#pragma once

#include <juce_core/juce_core.h>

#include <memory>

/** Whole-document reading and writing for the plug-in's own XML files. Every
    file operation works on the complete document; nothing is cached. */
namespace XmlDocumentFiles
{
/** The deepest nesting of elements a document may have (its root is level 1).
    The framework's reader calls itself once per level, so a few kilobytes of
    nested tags would use up a host thread's stack; this program's documents
    nest four levels deep at most. */
constexpr int maxNestingDepth = 64;

/** The document in the text, or nullptr when it does not parse.

    The framework's reader never returns from some damaged texts of a few
    bytes, which would freeze the host: a processing instruction ("<?...?>")
    inside an element that text follows (it skips the instruction, finds text,
    steps back before the instruction and starts again), and a DTD whose
    entities refer to each other. No document this program writes holds an
    instruction after its declaration or a DTD (text and attribute values are
    escaped), so a text that does counts as unparsable. So does a text whose
    elements nest deeper than maxNestingDepth, found before the framework's
    reader sees it. */
std::unique_ptr<juce::XmlElement> parse (const juce::String& text);

/** The document in the file, or nullptr when the path is empty, no file is
    there or its text does not parse (an empty file included). The text is
    parsed on its own, so a document never pulls in other files. */
std::unique_ptr<juce::XmlElement> read (const juce::File& file);

/** Creates the file and its folders when they are missing, then writes the
    whole document as UTF-8 without a DTD. The framework writes a temporary
    file next to the target and moves it into place, so a reader sees either
    the old document or the new one, never part of one. Returns false when
    anything failed; callers ignore that, as a failed save changes nothing. */
bool write (const juce::XmlElement& document, const juce::File& file);

/** The file's document when its root has the tag; nullptr when the file is
    missing, unreadable or someone else's. */
std::unique_ptr<juce::XmlElement> readOwn (const juce::File& file, juce::StringRef rootTag);

/** The document that a save rewrites: the file's own document, or a new one
    with just the root when the file is missing or unreadable. nullptr when
    the file holds a document with another root, which is never overwritten. */
std::unique_ptr<juce::XmlElement> readForRewrite (const juce::File& file, juce::StringRef rootTag);

/** Tags are compared without regard to case, the framework's way. */
bool hasTag (const juce::XmlElement& element, juce::StringRef tag);

/** Removes the first child with the tag; returns whether there was one. */
bool removeFirstChild (juce::XmlElement& parent, juce::StringRef tag);
} // namespace XmlDocumentFiles
