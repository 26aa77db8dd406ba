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
    // Pictures and sample buffers are big and short-lived on the CPU (a picture's pixels go once
    // it is on the GPU). A fixed threshold maps each such block on its own, so freeing it returns
    // it to the system at once; glibc's default raises the threshold after the first such free
    // and then keeps the freed blocks inside its heaps, ~15 MB of a window's footprint.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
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
