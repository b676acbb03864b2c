#pragma once

#include <cstddef>

// The pages behind memory a thread is about to fill.
namespace MemoryPages {

// Makes the pages of [data, data + bytes) at once, in one call, instead of one fault per page as
// they are first written: where faults are dear (in a virtual machine, several microseconds
// each), filling a large new block costs far less. Best effort: a kernel without the request
// (before Linux 5.14) leaves the pages to their faults.
void prepareForWriting(void *data, std::size_t bytes);

// Gives every large block (a decoded picture, a rendered shadow: a megabyte and more) pages of
// its own that go back to the system the moment it is freed. The C library otherwise raises its
// bound for such blocks to the largest one freed so far and takes the next ones from its heaps,
// where a freed picture between blocks still in use is kept as resident memory for good: a
// panel browsing pictures of many sizes grew by hundreds of megabytes. Called once at start,
// before the threads that decode.
void returnLargeBlocksWhenFreed();

// The most heaps the C library keeps for the process's threads to allocate from.
inline constexpr int maxHeaps = 2;

// Has every thread allocate from one of maxHeaps heaps. The library otherwise gives each thread
// that allocates a heap of its own, up to eight per core (a new thread takes over the heap of
// one that ended), and each heap keeps the memory its threads freed between the blocks still in
// use there: the application's many pool threads (decoding, encoding, reading, the database)
// spread the same work over a dozen and more heaps. Called once at start, before the threads
// start.
void shareHeapsAmongThreads();

// Hands the free memory the C library still holds (in every thread's heap) back to the system;
// takes a few milliseconds, so not for the main thread.
void releaseFreeMemory();

} // namespace MemoryPages
