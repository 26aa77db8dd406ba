#include "sdk/analytics/AppendLine.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace sdk::analytics {

std::optional<engine::FileError> appendLine(const std::filesystem::path& file, std::string_view line) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return engine::FileError::fromErrno("open", errno);

    std::optional<engine::FileError> error;
    struct stat before {};
    if (::fstat(fd, &before) != 0) {
        error = engine::FileError::fromErrno("fstat", errno);
    } else if (!engine::writeAll(fd, line)) {
        error = engine::FileError::fromErrno("write", errno);
        // Best effort: if this fails too, the error above is still the one worth reporting.
        [[maybe_unused]] const int ignored = ::ftruncate(fd, before.st_size);
    }
    // Linux releases the descriptor even when close reports EINTR, so it is never retried.
    if (::close(fd) != 0 && errno != EINTR && !error) error = engine::FileError::fromErrno("close", errno);
    return error;
}

}  // namespace sdk::analytics
