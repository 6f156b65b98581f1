/*
 * Makes the whole process ignore SIGXFSZ, so an oversized write returns an error.
 */
#include "demo/shared/ProgramSignals.h"

#include <csignal>

void LetOversizedWritesFail() { std::signal(SIGXFSZ, SIG_IGN); }
