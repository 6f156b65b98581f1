/*
 * Ignores SIGXFSZ, so writing past the file size limit returns an error.
 */
#include "demo/server/ProgramSignals.h"

#include <csignal>

void LetOversizedWritesFail() { std::signal(SIGXFSZ, SIG_IGN); }
