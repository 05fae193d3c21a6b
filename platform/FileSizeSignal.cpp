/*
 * Ignores SIGXFSZ for the whole process, a setting that fork and exec carry on.
 */
#include "platform/FileSizeSignal.h"

#include <csignal>

void TreatFileSizeLimitAsError() { std::signal(SIGXFSZ, SIG_IGN); }
