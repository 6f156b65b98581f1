#pragma once
// The memory settings of the programs that print reports.

// A report allocates and frees blocks of a few hundred kilobytes on every page (the company logo's
// bytes as the database hands them over, the PDF writer's compressor). With glibc's defaults such
// blocks are mapped and unmapped one by one, and freed memory goes back to the system after each
// page, to be faulted in afresh on the next: that cost more than drawing the page. Blocks under
// 4 MB come from the heap instead, and the heap keeps 16 MB of slack. Call first in main.
void KeepHeapBetweenPages();
