#pragma once

#include <juce_core/juce_core.h>

/** How deep the framework's XML reader would nest the elements of a text.

    The reader calls itself once for every level of nesting (a few hundred
    bytes of stack each), so a short text of nested tags exhausts a host
    thread's stack before the reader returns. This walks the text the way the
    reader does, token for token, with a count instead of a call per level,
    and stops as soon as the count passes the limit.

    It follows the reader on texts that XmlDocumentFiles::parse lets through:
    no DTD, and no entity reference whose name starts with '<' (the reader
    would parse such a name as elements of its own). */
namespace XmlNestingDepth
{
/** Whether the reader would make some element of the text deeper than
    maxDepth levels (the document's root is level 1). The text is well-formed
    UTF-8, as every text read from outside is made by ExternalText. */
bool exceeds (juce::String::CharPointerType text, int maxDepth);
} // namespace XmlNestingDepth
