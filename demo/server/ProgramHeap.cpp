/*
 * Sets malloc's top padding to 16 << 20 bytes, 16 MB.
 */
#include "demo/server/ProgramHeap.h"

#include <malloc.h>

void KeepHeapBetweenPages() { mallopt(M_TOP_PAD, 16 << 20); }
