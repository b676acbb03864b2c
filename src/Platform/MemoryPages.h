#pragma once

#include <cstddef>

// The pages behind memory a thread is about to fill.
namespace MemoryPages {

// Makes the pages of [data, data + bytes) at once, in one call, instead of one fault per page as
// they are first written: where faults are dear (in a virtual machine, several microseconds
// each), filling a large new block costs far less. Best effort: a kernel without the request
// (before Linux 5.14) leaves the pages to their faults.
void prepareForWriting(void *data, std::size_t bytes);

} // namespace MemoryPages
