#pragma once

#include <atomic>

namespace CoreAudio
{
/** A value that one thread sets while the audio thread reads it, sample by
    sample. Relaxed order is enough: each setting stands alone, and what
    matters is that no read ever sees half of a write. On x86-64 the loads and
    stores compile to plain moves, so the audio thread pays nothing for it. */
template <typename T> class RelaxedAtomic
{
public:
    RelaxedAtomic (T initial = T {}) noexcept : value (initial) {}

    RelaxedAtomic (const RelaxedAtomic&) = delete;

    RelaxedAtomic& operator= (const RelaxedAtomic& other) noexcept
    {
        store (other.load());
        return *this;
    }

    RelaxedAtomic& operator= (T newValue) noexcept
    {
        store (newValue);
        return *this;
    }

    operator T() const noexcept { return load(); }

    T load() const noexcept { return value.load (std::memory_order_relaxed); }
    void store (T newValue) noexcept { value.store (newValue, std::memory_order_relaxed); }
    T exchange (T newValue) noexcept { return value.exchange (newValue, std::memory_order_relaxed); }

private:
    std::atomic<T> value;
};
} // namespace CoreAudio
