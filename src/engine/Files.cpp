/*
 * Reads, writes, renames and hashes files through POSIX descriptors, with MD5 taken from Nettle.
 * Whole-file reads and md5File share readChunks, which takes over the descriptor and closes it;
 * both ways of writing share writeFully. Failures come back as false or nullopt, with the cause
 * passed to setError. Calls that alter the file system also bump one process-wide counter, which
 * Files::changes exposes. A FileWriter is used in the order open, write, close, and close is where
 * late disk errors show up.
 */
#include "engine/Files.h"

#include <fcntl.h>
#include <nettle/md5.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {

// A null `error` means the caller does not want the cause.
void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// Takes the code as an argument so that callers can save errno before cleanup calls such as close
// or unlink overwrite it.
std::string errnoText(int err) {
    return std::generic_category().message(err);
}

std::string toHex(const std::uint8_t* digest, std::size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out(size * 2, '0');
    for (std::size_t i = 0; i < size; ++i) {
        // High four bits first: the byte 0xaf becomes "af".
        out[2 * i] = kDigits[digest[i] >> 4];
        out[2 * i + 1] = kDigits[digest[i] & 0x0f];
    }
    return out;
}

// Reads the open file to its end, handing each chunk to `sink`, and closes it; false with the
// cause on failure.
template <class Sink>
bool readChunks(int fd, std::string* error, Sink sink) {
    std::uint8_t chunk[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            // A signal interrupted the read before any data arrived, so it is simply tried again.
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            setError(error, errnoText(err));
            return false;
        }
        if (n == 0) break;
        sink(chunk, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return true;
}

// Reads the whole file into `out`; false with the cause on failure.
template <class Buffer>
bool readInto(const std::string& path, Buffer& out, std::string* error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        setError(error, errnoText(errno));
        return false;
    }
    struct stat st {};
    // Opening a folder read-only succeeds, so it has to be turned away here, and the descriptor
    // closed, before reading starts.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        setError(error, errnoText(EISDIR));
        return false;
    }
    out.clear();
    // The size is only a hint to save reallocations. Reading goes on to the end of the file, so
    // one that reports size 0 or grows meanwhile is still read as far as it goes. After a failure
    // `out` may hold a part, which the callers drop.
    if (st.st_size > 0) out.reserve(static_cast<std::size_t>(st.st_size));
    return readChunks(fd, error, [&out](const std::uint8_t* chunk, std::size_t n) {
        out.insert(out.end(), chunk, chunk + n);
    });
}

// A single write may take fewer bytes than asked: if 4 of 10 are taken, the loop goes on with the
// remaining 6. On failure errno is left for the caller, and some bytes may already be in the file.
bool writeFully(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

std::atomic<unsigned> g_tempCounter{0};
std::atomic<std::uint64_t> g_changes{0};

void changed() {
    // Pairs with the acquire load in Files::changes: a thread that sees the new count also sees
    // what this thread did before raising it.
    g_changes.fetch_add(1, std::memory_order_release);
}

}  // namespace

bool Files::exists(const std::string& path) {
    // stat follows symbolic links, so a link whose target is missing does not exist here. Other
    // stat failures, such as a folder that may not be searched, give false too.
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

bool Files::isDirectory(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::optional<std::vector<std::uint8_t>> Files::readAllBytes(const std::string& path,
                                                             std::string* error) {
    std::vector<std::uint8_t> out;
    if (!readInto(path, out, error)) return std::nullopt;
    return out;
}

std::optional<std::string> Files::readAllText(const std::string& path, std::string* error) {
    std::string out;
    if (!readInto(path, out, error)) return std::nullopt;
    return out;
}

bool Files::writeAllAtomic(const std::string& path, std::string_view data, std::string* error,
                           FileAccess access) {
    if (path.empty()) {
        setError(error, "empty path");
        return false;
    }
    // The process id keeps processes apart and the counter keeps threads and repeated calls apart,
    // e.g. "a.txt.tmp1234_0". The file must sit in the same folder because rename cannot cross
    // file systems.
    const std::string temp = path + ".tmp" + std::to_string(::getpid()) + "_" +
                             std::to_string(g_tempCounter.fetch_add(1));
    const bool ownerOnly = access == FileAccess::OwnerOnly;
    // O_EXCL fails if the name is already taken, so an owner-only file is newly created with its
    // own mode. The shared branch empties a leftover of the same name instead.
    const int fd = ownerOnly ? ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600)
                             : ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        setError(error, errnoText(errno));
        return false;
    }
    // The umask can take bits away from the mode given to open; fchmod sets exactly 0600.
    if (ownerOnly && ::fchmod(fd, 0600) != 0) {
        const int err = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        setError(error, errnoText(err));
        return false;
    }
    // The data must be on the disk before the rename. Otherwise a crash could leave the final name
    // pointing at incomplete content.
    if (!writeFully(fd, data.data(), data.size()) || ::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        setError(error, errnoText(err));
        return false;
    }
    // close can still report a write error, so the rename waits for its result.
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        setError(error, errnoText(err));
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        setError(error, errnoText(err));
        return false;
    }
    // Counted only once the new content is in place; the failures above leave the target and the
    // counter as they were. The folder flush that follows is best effort and does not change the
    // result.
    changed();
    // Make the rename itself durable: flush the folder that holds the entry.
    const std::string dir = std::filesystem::path(path).parent_path().string();
    const int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

bool Files::writeAllAtomic(const std::string& path, const std::vector<std::uint8_t>& data,
                           std::string* error, FileAccess access) {
    return writeAllAtomic(path,
                          std::string_view(reinterpret_cast<const char*>(data.data()), data.size()),
                          error, access);
}

namespace {

// Flushes the folder that holds `path`, so that a rename or a new entry in it survives a crash.
void syncParent(const std::string& path) {
    const std::string dir = std::filesystem::path(path).parent_path().string();
    // A bare file name has an empty parent, which stands for the current folder.
    const int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

}  // namespace

bool Files::move(const std::string& from, const std::string& to, std::string* error) {
    const int moved = ::rename(from.c_str(), to.c_str());
    // Counted even when the rename failed, which at worst costs someone comparing counts a
    // needless second look.
    changed();
    if (moved != 0) {
        setError(error, errnoText(errno));
        return false;
    }
    syncParent(to);
    return true;
}

std::optional<std::int64_t> Files::length(const std::string& path) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return static_cast<std::int64_t>(st.st_size);
}

FileWriter::~FileWriter() {
    // Closes without flushing and reports nothing; call close() first to learn whether the data
    // reached the disk.
    if (fd_ >= 0) ::close(fd_);
}

bool FileWriter::open(const std::string& path, Mode mode, std::string* error) {
    // A writer can be reopened: the earlier file is flushed and closed first, and the result of
    // that is dropped.
    close();
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC;
    if (mode == Mode::Append)
        flags |= O_APPEND;
    else
        flags |= O_TRUNC;
    fd_ = ::open(path.c_str(), flags, 0644);
    // Counted once, at the open, whether or not it succeeded; write and close do not move the
    // counter.
    changed();
    if (fd_ < 0) {
        setError(error, errnoText(errno));
        return false;
    }
    return true;
}

bool FileWriter::write(const void* data, std::size_t size, std::string* error) {
    if (fd_ < 0) {
        setError(error, errnoText(EBADF));
        return false;
    }
    // After a failure part of the data may be in the file; length() tells how much it holds.
    if (!writeFully(fd_, static_cast<const char*>(data), size)) {
        setError(error, errnoText(errno));
        return false;
    }
    return true;
}

bool FileWriter::close(std::string* error) {
    if (fd_ < 0) return true;
    // A device file (the test's full disk) cannot be synced; only a real failure counts.
    bool ok = ::fsync(fd_) == 0 || errno == EINVAL || errno == EROFS;
    // Saved before close can overwrite errno. When both steps fail, the flush error is the one
    // reported.
    int err = ok ? 0 : errno;
    if (::close(fd_) != 0 && ok) {
        ok = false;
        err = errno;
    }
    // Forgotten even after a failed close: the number may already belong to another file, so
    // closing it again could hit that one.
    fd_ = -1;
    if (!ok) setError(error, errnoText(err));
    return ok;
}

std::int64_t FileWriter::length() const {
    struct stat st {};
    // 0 also stands for a writer that is not open, or a length that cannot be read.
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) return 0;
    return static_cast<std::int64_t>(st.st_size);
}

bool Files::remove(const std::string& path, std::string* error) {
    std::error_code ec;
    // The error_code form does not throw, and it leaves `ec` clear for a path that does not exist.
    std::filesystem::remove(path, ec);
    changed();
    if (ec) {
        setError(error, ec.message());
        return false;
    }
    return true;
}

bool Files::createDirectories(const std::string& path, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    changed();
    // Success depends on a folder really being there, so a plain file at `path` fails even if `ec`
    // is clear.
    if (ec || !isDirectory(path)) {
        setError(error, ec ? ec.message() : errnoText(ENOTDIR));
        return false;
    }
    return true;
}

std::uint64_t Files::changes() {
    // The number means nothing by itself; compare two readings for equality.
    return g_changes.load(std::memory_order_acquire);
}

std::optional<std::string> Files::md5File(const std::string& path, std::string* error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        setError(error, errnoText(errno));
        return std::nullopt;
    }
    md5_ctx ctx;
    md5_init(&ctx);
    // Hashes chunk by chunk, so memory use does not grow with the file. readChunks has closed `fd`
    // by the time it returns, on success or failure.
    if (!readChunks(fd, error, [&ctx](const std::uint8_t* chunk, std::size_t n) {
            md5_update(&ctx, n, chunk);
        })) {
        return std::nullopt;
    }
    std::uint8_t digest[MD5_DIGEST_SIZE];
    md5_digest(&ctx, MD5_DIGEST_SIZE, digest);
    return toHex(digest, MD5_DIGEST_SIZE);
}

// Empty input is valid and still gives 32 digits.
std::string Files::md5Hex(const std::uint8_t* data, std::size_t size) {
    md5_ctx ctx;
    md5_init(&ctx);
    md5_update(&ctx, size, data);
    std::uint8_t digest[MD5_DIGEST_SIZE];
    md5_digest(&ctx, MD5_DIGEST_SIZE, digest);
    return toHex(digest, MD5_DIGEST_SIZE);
}

std::string Files::md5Hex(std::string_view bytes) {
    return md5Hex(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace engine
