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

// Hands the free memory the C library still holds (in every thread's heap) back to the system;
// takes a few milliseconds, so not for the main thread.
void releaseFreeMemory();

} // namespace MemoryPages
