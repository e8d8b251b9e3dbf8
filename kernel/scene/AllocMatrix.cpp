/*
 * Holds the program's plane pointer and builds planes as a table of column pointers plus one
 * zeroed block per column, so that a caller gets either a whole plane or a null one.
 */
#include "kernel/scene/ScenePlane.h"

#include <cstdio>
#include <cstdlib>

ScenePlane PlaneB = nullptr;

int AllocMatrix(int count, int n, ScenePlane* matrix)
{
    *matrix = static_cast<ScenePlane>(std::calloc(static_cast<std::size_t>(count), sizeof(std::int32_t*)));
    if (*matrix == nullptr)
        return 1;
    for (int i = 0; i < count; ++i) {
        auto* column = static_cast<std::int32_t*>(std::calloc(static_cast<std::size_t>(n), sizeof(std::int32_t)));
        if (column == nullptr) {
            std::fputs("Alloc Error  !!\n", stdout);
            std::fflush(stdout);
            // Columns 0 to i - 1 exist here: a failure at i = 3 frees 0, 1 and 2.
            for (int j = 0; j < i; ++j)
                std::free((*matrix)[j]);
            std::free(*matrix);
            *matrix = nullptr;
            return 1;
        }
        (*matrix)[i] = column;
    }
    return 0;
}
