/*
 * Reads, replaces and removes whole files through POSIX calls, reporting each failure as a
 * FileError built from errno. A replacement is written to a fresh temporary file in the target's
 * own folder, synced and closed, then renamed over the target, after which the folder is synced;
 * that order is what makes the change atomic and durable. The leading mark in temporary names lets
 * a later cleanup recognise files that a crash left behind.
 */
#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace engine {
namespace {

// '~' is always percent-encoded in key file names, so a name starting with it is never a key.
constexpr char temporaryMark = '~';
constexpr int temporaryNameAttempts = 16;

std::atomic<unsigned long> temporaryCounter{0};

// The pid keeps processes apart and the counter keeps calls within one process apart: for pid 42
// the first name is ~42-0.tmp.
std::string nextTemporaryName() {
    return temporaryMark + std::to_string(::getpid()) + "-" + std::to_string(temporaryCounter.fetch_add(1)) + ".tmp";
}

// Takes errno as it stands now, so call it before another system call, such as close or unlink,
// can overwrite it.
FileError errnoError(const char* operation) { return FileError::fromErrno(operation, errno); }

// Creates a fresh temporary file in folder; a stale file of the same name (a recycled pid) is
// skipped rather than reused.
int createTemporary(const std::filesystem::path& folder, std::filesystem::path& temporary) {
    for (int attempt = 0; attempt < temporaryNameAttempts; ++attempt) {
        temporary = folder / nextTemporaryName();
        // O_EXCL makes open fail with EEXIST when the name is taken, which sends the loop on to
        // the next counter value; other errors end it at once.
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    // errno still holds EEXIST from the last attempt, so the caller can build its error from it.
    return -1;
}

std::optional<FileError> fillAndClose(int fd, std::string_view bytes) {
    // Holds the first failure: a close error is reported only when both the write and the fsync
    // succeeded.
    std::optional<FileError> error;
    if (!writeAll(fd, bytes)) {
        error = errnoError("write");
    } else if (::fsync(fd) != 0) {
        error = errnoError("fsync");
    }
    // Linux releases the descriptor even when close reports EINTR, so it is never retried.
    if (::close(fd) != 0 && errno != EINTR && !error) error = errnoError("close");
    return error;
}

// A rename or unlink changes the folder's entries, not the file's bytes, so the folder needs its
// own fsync before the change can be relied on to survive a power loss.
std::optional<FileError> syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errnoError("open folder for fsync");
    std::optional<FileError> error;
    if (::fsync(fd) != 0) error = errnoError("fsync folder");
    ::close(fd);
    return error;
}

FileRead readOpenFile(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return {std::nullopt, errnoError("stat")};
    // A folder can be opened read-only too, so the type is checked here. No errno applies, and the
    // code stays 0.
    if (!S_ISREG(info.st_mode)) return {std::nullopt, FileError{"open", "something other than a file is in its place"}};
    std::string bytes;
    // The size is only a hint for the reservation; the loop goes on until read returns 0, so a
    // file that grows meanwhile is still read to its end.
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return {std::nullopt, errnoError("read")};
        if (got == 0) return {std::move(bytes), std::nullopt};
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

}  // namespace

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return false;
        if (written == 0) {
            errno = EIO;  // no progress and no reason: give up instead of spinning
            return false;
        }
        // After a partial write only the rest is offered again: if 4 of 10 bytes were taken, the
        // last 6 remain.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Writes, syncs and closes fd; the descriptor is closed whatever happens.

FileError FileError::fromErrno(std::string operation, int code) {
    return FileError{std::move(operation), std::strerror(code), code};
}

std::string FileError::plainWords() const {
    // Codes without a wording of their own, and 0 for failures that did not come from the system,
    // fall back to reason.
    switch (code) {
        case 0: return reason;
        case EACCES:
        case EPERM: return "the game is not allowed to use its save folder";
        case ENOSPC:
        case EDQUOT: return "the disk is full";
        case EROFS: return "the disk is read-only";
        case ENOENT: return "the save folder is missing";
        case ENOTDIR: return "a file is in the place of the save folder";
        case EISDIR: return "a folder is in the place of the saved game";
        case EIO: return "the disk reported an error";
        case EMFILE:
        case ENFILE: return "too many files are open";
        case EFBIG: return "the file would be too large";
        default: return reason;
    }
}

FileRead readWholeFile(const std::filesystem::path& file) {
    // O_NONBLOCK only matters for a FIFO in the file's place: it must not hang the game.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // These all mean the file cannot exist; anything else is a file we failed to read.
        if (errno == ENOENT || errno == ENOTDIR || errno == ENAMETOOLONG) return {};
        return {std::nullopt, errnoError("open")};
    }
    FileRead result = readOpenFile(fd);
    ::close(fd);
    return result;
}

std::optional<FileError> writeFileAtomically(const std::filesystem::path& folder, const std::string& fileName,
                                             std::string_view bytes) {
    std::filesystem::path temporary;
    const int fd = createTemporary(folder, temporary);
    if (fd < 0) return errnoError("create temporary file");
    // The bytes must be synced before the rename, or a crash could leave the target name on an
    // incomplete file.
    if (auto error = fillAndClose(fd, bytes)) {
        ::unlink(temporary.c_str());
        return error;
    }
    // rename works only within one filesystem, which is why the temporary file is created in the
    // target's folder.
    if (::rename(temporary.c_str(), (folder / fileName).c_str()) != 0) {
        // Built before unlink, which may set errno itself.
        FileError error = errnoError("rename");
        ::unlink(temporary.c_str());
        return error;
    }
    return syncFolder(folder);
}

std::optional<FileError> removeFileDurably(const std::filesystem::path& folder, const std::string& fileName) {
    if (::unlink((folder / fileName).c_str()) != 0) {
        // Nothing was removed, so this returns success without syncing the folder.
        if (errno == ENOENT) return std::nullopt;
        return errnoError("remove");
    }
    return syncFolder(folder);
}

std::optional<FileError> tryWriting(const std::filesystem::path& folder, std::size_t bytes) {
    std::filesystem::path temporary;
    const int fd = createTemporary(folder, temporary);
    if (fd < 0) return errnoError("create temporary file");
    std::optional<FileError> error;
    // Writes real bytes, so a full disk or an exhausted quota can show up. The filler string takes
    // as much memory as the size asked for.
    if (!writeAll(fd, std::string(bytes, ' '))) error = errnoError("write");
    if (::close(fd) != 0 && errno != EINTR && !error) error = errnoError("close");
    ::unlink(temporary.c_str());
    return error;
}

bool isTemporaryFileName(std::string_view fileName) {
    return !fileName.empty() && fileName.front() == temporaryMark;
}

// Goes by the leading mark alone, so run it only while no writer is using the folder: a temporary
// file still being written would be deleted too.
int removeLeftoverTemporaries(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    int failures = 0;
    std::error_code ec;
    // An iteration error ends the loop quietly; a folder that cannot be opened gives 0 failures.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!isTemporaryFileName(it->path().filename().native())) continue;
        std::error_code entryError;
        // symlink_status does not follow links, so a link or folder with a marked name is left
        // alone.
        if (it->symlink_status(entryError).type() != fs::file_type::regular) continue;
        fs::remove(it->path(), entryError);
        if (entryError) ++failures;
    }
    return failures;
}

}  // namespace engine
