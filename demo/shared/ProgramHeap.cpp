/*
 * Sets two glibc heap limits for the whole process through mallopt.
 */
#include "demo/shared/ProgramHeap.h"

#include <malloc.h>

void KeepHeapBetweenPages()
{
    mallopt(M_MMAP_THRESHOLD, 4 << 20);
    mallopt(M_TOP_PAD, 16 << 20);
}
