#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Who may read a file written here: everyone (the usual 0644 under the umask), or its owner
// only (0600 whatever the umask, for secrets).
enum class FileAccess { Shared, OwnerOnly };

// Whole-file helpers on the local file system. Failures are reported through the result
// (false or none) and, where a cause is known, through `error`; nothing throws.
class Files {
public:
    static bool exists(const std::string& path);
    static bool isDirectory(const std::string& path);

    static std::optional<std::vector<std::uint8_t>> readAllBytes(const std::string& path,
                                                                 std::string* error = nullptr);
    static std::optional<std::string> readAllText(const std::string& path,
                                                  std::string* error = nullptr);

    // Writes `data` to a temporary file beside `path`, flushes it to the disk, then renames
    // it over `path`: readers see either the old content or the new one, never a part. With
    // OwnerOnly the file is never readable by others, not even while it is being written.
    static bool writeAllAtomic(const std::string& path, std::string_view data,
                               std::string* error = nullptr,
                               FileAccess access = FileAccess::Shared);
    static bool writeAllAtomic(const std::string& path, const std::vector<std::uint8_t>& data,
                               std::string* error = nullptr,
                               FileAccess access = FileAccess::Shared);

    // Renames `from` over `to` (same file system) and makes the rename durable; the target is
    // replaced whole or not at all.
    static bool move(const std::string& from, const std::string& to, std::string* error = nullptr);
    // The file's length in bytes; none when it does not exist or is no regular file.
    static std::optional<std::int64_t> length(const std::string& path);

    // Removes a file (or an empty folder). A path that does not exist counts as removed.
    static bool remove(const std::string& path, std::string* error = nullptr);
    // Creates the folder and its missing parents; an existing folder is success.
    static bool createDirectories(const std::string& path, std::string* error = nullptr);

    // MD5 of the file's content, read start to end through one stream, as 32 lower-case
    // hexadecimal digits. Safe to call from several threads at once.
    static std::optional<std::string> md5File(const std::string& path,
                                              std::string* error = nullptr);
    static std::string md5Hex(std::string_view bytes);
    static std::string md5Hex(const std::uint8_t* data, std::size_t size);

    // Moves whenever a file is written, moved, removed or opened for writing through these
    // helpers, on any thread: what was learnt about the file system before stays true while
    // it stands still (as far as this process changes it).
    static std::uint64_t changes();
};

// A file written piece by piece, for bodies that arrive over time (downloads). Owned by one
// thread at a time; closes the file when it goes.
class FileWriter {
public:
    enum class Mode { Create, Truncate, Append };

    FileWriter() = default;
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // Opens the file (Create and Truncate make it empty; Append keeps what it holds).
    bool open(const std::string& path, Mode mode, std::string* error = nullptr);
    bool isOpen() const { return fd_ >= 0; }
    // Writes every byte or fails (a full disk among the causes).
    bool write(const void* data, std::size_t size, std::string* error = nullptr);
    // Flushes the file to the disk and closes it; false when either failed. Nothing when closed.
    bool close(std::string* error = nullptr);
    // The file's length now.
    std::int64_t length() const;

private:
    int fd_ = -1;
};

}  // namespace engine
