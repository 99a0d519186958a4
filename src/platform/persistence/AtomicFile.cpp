#include "platform/persistence/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/persistence/DurableWrites.h"
#include "platform/persistence/StorageSync.h"

namespace ff {

namespace {

std::string SystemReason() { return std::strerror(errno); }

bool WriteAll(int fd, std::string_view text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= size_t(n);
    }
    return true;
}

// The rename itself lives in the folder's entry list; flushing the folder makes it survive power loss.
void SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Writes `text` to "<path>.tmp" and closes it; false with `error` filled (no temporary left).
bool WriteTemp(const std::string& path, const std::string& temp, std::string_view text, bool flushNow,
               std::string& error) {
    namespace fs = std::filesystem;
    fs::path target(path);
    // Always a new file: a temporary left by a killed writer may still be another name's file
    // (a swap leaves the replaced file there until it is removed), so it is never written into.
    constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC;
    int fd = ::open(temp.c_str(), kFlags, 0644);
    if (fd < 0 && errno == EEXIST && ::unlink(temp.c_str()) == 0) fd = ::open(temp.c_str(), kFlags, 0644);
    // The folder is made only when it is missing (most writes go to a folder that is there).
    if (fd < 0 && errno == ENOENT && target.has_parent_path()) {
        std::error_code ec;
        fs::create_directories(target.parent_path(), ec);
        if (ec) {
            error = "cannot create folder " + target.parent_path().string() + ": " + ec.message();
            return false;
        }
        fd = ::open(temp.c_str(), kFlags, 0644);
    }
    if (fd < 0) {
        error = "cannot write " + temp + ": " + SystemReason();
        return false;
    }
    if (!WriteAll(fd, text) || (flushNow && ::fsync(fd) != 0)) {
        error = "cannot write " + temp + ": " + SystemReason();
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    if (::close(fd) != 0) {
        error = "cannot write " + temp + ": " + SystemReason();
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

// Renames the finished temporary over `path`; on failure the temporary goes and `path` is intact.
bool RenameOver(const std::string& temp, const std::string& path, std::string& error) {
    if (::rename(temp.c_str(), path.c_str()) == 0) return true;
    error = "cannot replace " + path + ": " + SystemReason();
    ::unlink(temp.c_str());
    return false;
}

// Puts the finished temporary in place: the rename (or swap) happened, now it waits for a flush.
void Placed(const std::string& path, bool flushNow) {
    std::filesystem::path target(path);
    if (flushNow)
        SyncFolder(target.parent_path());
    else
        DurableWrites::FileReplaced(path, target.parent_path().string());
    SyncStorage();
}

}  // namespace

bool AtomicFile::Write(const std::string& path, std::string_view text, std::string& error) {
    std::string temp = path + ".tmp";
    // Waiting flushes still leave the new bytes with the system before the rename: a killed
    // process loses nothing; only a power cut may take back what has not been flushed yet.
    bool flushNow = DurableWrites::Delay() <= 0.0;
    if (!WriteTemp(path, temp, text, flushNow, error) || !RenameOver(temp, path, error)) return false;
    Placed(path, flushNow);
    return true;
}

bool AtomicFile::Replace(const std::string& path, std::string_view text, std::string& error) {
    bool flushNow = DurableWrites::Delay() <= 0.0;
#if defined(__linux__) && !defined(__EMSCRIPTEN__) && defined(RENAME_EXCHANGE)
    if (!flushNow) {
        std::string temp = path + ".tmp";
        if (!WriteTemp(path, temp, text, false, error)) return false;
        // The swap is atomic as a rename is; the old file, now under the temporary's name, goes.
        // With no file to swap with, or a file system that cannot swap, the temporary is renamed.
        if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) == 0)
            ::unlink(temp.c_str());
        else if (!RenameOver(temp, path, error))
            return false;
        Placed(path, false);
        return true;
    }
#endif
    return Write(path, text, error);
}

namespace {
std::atomic<size_t> syncs{0};
}  // namespace

size_t AtomicFile::Syncs() { return syncs.load(); }

bool AtomicFile::Sync(const std::string& path, std::string& error) {
    ++syncs;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        error = "cannot flush " + path + ": " + SystemReason();
        if (fd >= 0) ::close(fd);
        return false;
    }
    ::close(fd);
    SyncFolder(std::filesystem::path(path).parent_path());
    return true;
}

bool AtomicFile::Link(const std::string& from, const std::string& to, std::string& error) {
    namespace fs = std::filesystem;
    // A kill between the two steps leaves no copy but `from` whole, which is what a copy guards.
    if ((::unlink(to.c_str()) == 0 || errno == ENOENT) && ::link(from.c_str(), to.c_str()) == 0) {
        if (DurableWrites::Delay() <= 0.0)
            SyncFolder(fs::path(to).parent_path());
        else
            DurableWrites::FolderChanged(fs::path(to).parent_path().string());
        SyncStorage();
        return true;
    }
    error = "cannot link " + to + " to " + from + ": " + SystemReason();
    return false;
}

bool AtomicFile::Keep(const std::string& from, const std::string& to, std::string_view text, std::string& error) {
    return Link(from, to, error) || Write(to, text, error);
}

std::optional<std::string> AtomicFile::Read(const std::string& path, std::string& error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = errno == ENOENT ? path + " does not exist" : "cannot read " + path + ": " + SystemReason();
        return std::nullopt;
    }
    std::string text;
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = "cannot read " + path + ": " + SystemReason();
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        text.append(buffer, size_t(n));
    }
    ::close(fd);
    return text;
}

std::string AtomicFile::SetAside(const std::string& path, std::string_view tag, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (int n = 1; n < 10000; ++n) {
        std::string aside = path + "." + std::string(tag) + "-" + std::to_string(n);
        if (fs::exists(aside, ec)) continue;
        if (::rename(path.c_str(), aside.c_str()) != 0) {
            error = "cannot move " + path + " aside: " + SystemReason();
            return {};
        }
        if (DurableWrites::Delay() <= 0.0)
            SyncFolder(fs::path(path).parent_path());
        else
            DurableWrites::FolderChanged(fs::path(path).parent_path().string());
        return aside;
    }
    error = "cannot move " + path + " aside: too many set-aside copies";
    return {};
}

}  // namespace ff
