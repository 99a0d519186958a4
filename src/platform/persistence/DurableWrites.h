#pragma once
/// When finished writes are flushed to the disk. Every store writes its changes to the operating
/// system at once, so a process killed at any moment (kill -9, a crash) loses nothing; but the
/// flush that makes a write survive a power cut (fsync) costs milliseconds, far more than a frame
/// can spare when coins are picked up one after another. So the flushes wait here and are done
/// together, at most `Delay()` seconds of wall time after the oldest unflushed write, and always
/// when a store closes. A delay of 0 flushes every write before it returns.
///
/// Class-wide, as the files it flushes belong to the process, not to one engine.
#include <cstddef>
#include <functional>
#include <string>

namespace ff {

class DurableWrites {
public:
    /// The default wait: a power cut may take back at most this much of the last play.
    static constexpr double kDefaultDelay = 2.0;

    static void SetDelay(double seconds);
    static double Delay();

    /// `path` was replaced (a rename into `folder`): its bytes and the folder's entry wait for a flush.
    static void FileReplaced(const std::string& path, const std::string& folder);
    /// `folder`'s entries changed (a file renamed or removed) without new file content.
    static void FolderChanged(const std::string& folder);
    /// A store's own flush (a database checkpoint), called once at the next flush; `owner` names
    /// it so a second call before the flush does not queue it twice, and so Forget can drop it.
    static void StoreChanged(const void* owner, std::function<void()> flush);
    /// Drops `owner`'s waiting flush (a store that closes flushes itself).
    static void Forget(const void* owner);

    /// Flushes when the oldest waiting write is older than the delay. Cheap when nothing waits.
    static void FlushIfDue();
    /// Flushes everything that waits.
    static void Flush();
    /// Files, folders and stores waiting for a flush.
    static size_t Waiting();
    /// Flushes done so far (each covers everything that waited).
    static size_t Flushes();
    /// Flushes finished so far. A write made while Flushes() was n is on the disk once Done()
    /// is past n: at least one flush that began after it has finished.
    static size_t Done();
};

}  // namespace ff
