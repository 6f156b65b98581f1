#pragma once
// The signal settings of the programs that write files.

// A write past the file-size limit (ulimit -f) raises SIGXFSZ, whose default ends the program
// without a word. Ignored, the write fails with its reason ("File too large"), which the program
// reports, keeping the older file, as it does a full disk. Call first in main.
void LetOversizedWritesFail();
