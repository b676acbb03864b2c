#pragma once

#include <QByteArray>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>

// How many heaps the C library's allocator has, from its own report (malloc_info); 0 when the
// report could not be made.
inline int allocatorHeaps()
{
    char *text = nullptr;
    std::size_t size = 0;
    FILE *stream = open_memstream(&text, &size);
    if (!stream)
        return 0;
    malloc_info(0, stream);
    std::fclose(stream);
    const int heaps = QByteArray(text, qsizetype(size)).count("<heap nr=");
    std::free(text);
    return heaps;
}
