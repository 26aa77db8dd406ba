#include <iostream>

#include "main/Application.h"
#include "main/CommandLine.h"

int main(int argc, char** argv) {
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
