#pragma once

#include <cstddef>
#include <cstring>

/** Where one character next appears in a text, asked for places in order:
    each search starts where the last one ended, so the text is read once,
    however often it is asked.

    In well-formed UTF-8 no byte of a character of several bytes is below
    0x80, so an ASCII character found byte by byte always starts a character. */
class NextOccurrence
{
public:
    /** The character and the end of the text (its terminating zero). */
    NextOccurrence (char character, const char* textEnd) noexcept : c (character), end (textEnd) {}

    /** The first place at or after the given one that holds the character, or
        the end of the text (also for a place beyond it). */
    const char* atOrAfter (const char* place) noexcept
    {
        if (place >= end)
            return end;

        if (found == nullptr || found < place)
        {
            const auto* hit = std::memchr (place, c, (size_t) (end - place));
            found = hit != nullptr ? static_cast<const char*> (hit) : end;
        }

        return found;
    }

private:
    const char c;
    const char* const end;
    const char* found = nullptr;
};
