#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace CoreAudio
{
/** Holds an immutable object that the message thread (a state load included)
    replaces while one audio thread reads it, without the audio thread
    ever locking, allocating or seeing a half-built or freed object.

    The audio thread announces the object it reads in a hazard slot and checks
    that it is still the current one; a replacement frees an old object only
    when the audio thread does not announce it, and keeps it for a later
    replacement (or the destructor) otherwise. Only one audio thread may read at
    a time, holding one AudioReader at a time, which holds for a plug-in's
    processing callback.

    Replacing and the non-audio readers take a lock among themselves. */
template <typename Object> class AudioSafeSwap
{
public:
    explicit AudioSafeSwap (std::unique_ptr<const Object> initial) : current (initial.release()) {}

    ~AudioSafeSwap() { delete current.load(); }

    AudioSafeSwap (const AudioSafeSwap&) = delete;
    AudioSafeSwap& operator= (const AudioSafeSwap&) = delete;

    /** Publishes a new object. Not for the audio thread. */
    void replace (std::unique_ptr<const Object> next)
    {
        const std::lock_guard<std::mutex> lock (writerLock);
        retired.emplace_back (current.exchange (next.release()));

        const Object* const held = hazard.load();
        std::vector<std::unique_ptr<const Object>> stillHeld;

        for (auto& old : retired)
            if (old.get() == held)
                stillHeld.push_back (std::move (old));

        retired = std::move (stillHeld);
    }

    /** Calls reader with the current object, outside the audio thread. */
    template <typename Reader> auto read (Reader&& reader) const
    {
        const std::lock_guard<std::mutex> lock (writerLock);
        return reader (*current.load());
    }

    /** The audio thread's view: the object stays alive while this exists. */
    class AudioReader
    {
    public:
        explicit AudioReader (const AudioSafeSwap& owner) noexcept : swap (owner), object (owner.acquire()) {}
        ~AudioReader() { swap.hazard.store (nullptr); }

        AudioReader (const AudioReader&) = delete;
        AudioReader& operator= (const AudioReader&) = delete;

        const Object& operator*() const noexcept { return *object; }
        const Object* operator->() const noexcept { return object; }

    private:
        const AudioSafeSwap& swap;
        const Object* const object;
    };

private:
    const Object* acquire() const noexcept
    {
        // Sequentially consistent on purpose: the announcement must be visible
        // to a replacement before the re-check below reads the current pointer.
        const Object* seen = current.load();

        for (;;)
        {
            hazard.store (seen);
            const Object* const now = current.load();

            if (now == seen)
                return seen;

            seen = now;
        }
    }

    std::atomic<const Object*> current;
    mutable std::atomic<const Object*> hazard { nullptr };
    mutable std::mutex writerLock;
    std::vector<std::unique_ptr<const Object>> retired;
};
} // namespace CoreAudio
