#pragma once
// The memory settings of the programs that print reports.

// A report allocates and frees blocks of a few hundred kilobytes on every page (the company logo's
// bytes as the database hands them over, the PDF writer's compressor). With glibc's defaults the
// freed memory goes back to the system after each page and is faulted in afresh on the next, which
// costs more than drawing the page: the heap keeps 16 MB of slack instead. Call first in main.
void KeepHeapBetweenPages();
