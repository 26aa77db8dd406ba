#pragma once
#include "main/CommandLine.h"

namespace quenvale {

/// Sets up the data dir, log, random generator, clock and store, runs the frame loop in the
/// chosen backend until the run ends, then delivers the application quit. Returns the exit status.
int runApplication(const cli::Options& options);

}  // namespace quenvale
