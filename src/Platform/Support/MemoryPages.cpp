#include "Platform/Support/MemoryPages.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace {

// Far above what lists and strings allocate one at a time, far below a picture.
constexpr int kLargeBlockBytes = 1024 * 1024;

} // namespace

void MemoryPages::prepareForWriting(void *data, std::size_t bytes)
{
#ifdef MADV_POPULATE_WRITE
    // Whole pages inside the block only: the ones it shares with its neighbours are theirs too.
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const auto begin = (std::uintptr_t(data) + page - 1) & ~(page - 1);
    const auto end = (std::uintptr_t(data) + bytes) & ~(page - 1);
    if (end > begin)
        madvise(reinterpret_cast<void *>(begin), end - begin, MADV_POPULATE_WRITE);
#else
    (void)data;
    (void)bytes;
#endif
}

void MemoryPages::returnLargeBlocksWhenFreed()
{
    // Setting the bound fixes it: the library no longer raises it as blocks are freed.
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
}

void MemoryPages::shareHeapsAmongThreads()
{
    mallopt(M_ARENA_MAX, maxHeaps);
}

void MemoryPages::releaseFreeMemory()
{
    malloc_trim(0);
}
