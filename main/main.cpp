#include <iostream>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "main/Application.h"
#include "main/CommandLine.h"

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // The warm-up's workers would each keep an allocator arena of their own, holding on to the
    // memory of every picture and loop they made long after it moved to the renderer: ~25 MB.
    mallopt(M_ARENA_MAX, 2);
#endif
    namespace cli = quenvale::cli;
    const cli::ParseResult parsed = cli::parseCommandLine(argc, argv);
    if (!parsed.ok) {
        cli::printUsageError(std::cerr, parsed.error);
        return cli::kUsageErrorExitCode;
    }
    if (parsed.options.help) {
        std::cout << cli::usageText();
        return 0;
    }
    if (parsed.options.version) {
        std::cout << "quenvale " << QUENVALE_VERSION << "\n";
        return 0;
    }
    return quenvale::runApplication(parsed.options);
}
