#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Why a file operation failed: the step that failed and the system's reason.
struct FileError {
    std::string operation;
    std::string reason;
    int code = 0;  // the errno value; 0 when the failure is not the system's

    static FileError fromErrno(std::string operation, int code);
    std::string describe() const { return operation + ": " + reason; }
    /// The reason as a player would put it ("the disk is full").
    std::string plainWords() const;
};

/// The outcome of reading a whole file: its bytes, or an error, or neither when there is no file.
struct FileRead {
    std::optional<std::string> bytes;
    std::optional<FileError> error;
};

FileRead readWholeFile(const std::filesystem::path& file);

/// Replaces folder/fileName with bytes so that a reader, even after a crash or power loss, finds
/// either the old content or the new one in full: temporary file, fsync, rename, fsync of the folder.
/// On failure the temporary file is removed and the old file is left as it was.
/// Writes every byte to `fd`, going on after partial writes and interruptions; false with errno
/// set when the system refuses.
bool writeAll(int fd, std::string_view bytes);

std::optional<FileError> writeFileAtomically(const std::filesystem::path& folder, const std::string& fileName,
                                             std::string_view bytes);

/// Removes folder/fileName (a missing file is not an error) and makes the removal durable.
std::optional<FileError> removeFileDurably(const std::filesystem::path& folder, const std::string& fileName);

/// Whether `bytes` bytes could be written in folder now: writes them to a temporary file that is
/// then removed. Nothing else in the folder changes.
std::optional<FileError> tryWriting(const std::filesystem::path& folder, std::size_t bytes);

/// Temporary files are named so that no encoded key can look like one.
bool isTemporaryFileName(std::string_view fileName);

/// Deletes temporary files a crashed writer left in folder; returns how many could not be deleted.
int removeLeftoverTemporaries(const std::filesystem::path& folder);

}  // namespace engine
