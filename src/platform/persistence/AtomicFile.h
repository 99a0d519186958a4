#pragma once
/// Whole-file reads and crash-safe whole-file writes. A write goes to a temporary file beside the
/// target, is flushed to the disk and then renamed over the target, so a reader (or the next start
/// after a crash) sees either the old content or the new one, never a mix.
#include <optional>
#include <string>
#include <string_view>

namespace ff {

class AtomicFile {
public:
    /// Replaces `path` with `text`; creates missing parent folders. False with `error` filled
    /// (naming the path and the system's reason) when any step fails; the old file is then intact.
    static bool Write(const std::string& path, std::string_view text, std::string& error);
    /// As Write, for a caller that keeps another copy already flushed to the disk: the old file
    /// is swapped out and removed instead of renamed over. A rename over a file makes some file
    /// systems (ext4) write the new file's data out at once, and the old one's freed blocks are
    /// then given back to the disk, which together cost far more than the write; a swapped-in
    /// file waits for the next flush (DurableWrites) like the rest. Where the system cannot swap,
    /// or every write is flushed at once, it is Write.
    static bool Replace(const std::string& path, std::string_view text, std::string& error);
    /// Flushes the file and its folder's entries to the disk now.
    static bool Sync(const std::string& path, std::string& error);
    /// How many files Sync has flushed so far in this process (each one a wait on the disk).
    static size_t Syncs();
    /// The whole file; nothing when it does not exist or cannot be read (`error` says which).
    static std::optional<std::string> Read(const std::string& path, std::string& error);
    /// Makes `to` a copy of `from` as it is now, without copying its bytes where the file system
    /// links files (the copy is the same file, which is never written in place: every write
    /// replaces a file whole); elsewhere it copies. `to` is replaced whole either way.
    /// `text` is what `from` holds, written when the file system cannot link.
    static bool Keep(const std::string& from, const std::string& to, std::string_view text, std::string& error);
    /// Makes `to` a second name of `from` (replacing `to`); false where the file system does not
    /// link files or `from` is missing.
    static bool Link(const std::string& from, const std::string& to, std::string& error);
    /// Moves a file out of the way under a fresh name "<path>.<tag>-<n>" and returns that name;
    /// empty when the move failed (`error` filled).
    static std::string SetAside(const std::string& path, std::string_view tag, std::string& error);
};

}  // namespace ff
