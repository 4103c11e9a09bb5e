#pragma once

/** Heap allocations made so far by the calling thread. */
long allocationsOnThisThread() noexcept;
