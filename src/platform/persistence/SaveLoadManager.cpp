#include "platform/persistence/SaveLoadManager.h"

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/persistence/AtomicFile.h"
#include "platform/persistence/DurableWrites.h"

namespace ff {

SaveLoadManager::SaveLoadManager(Engine& engine) : dataDir_(engine.config().dataDir) {}

SaveLoadManager::SaveLoadManager(std::string dataDir) : dataDir_(std::move(dataDir)) {}

std::string SaveLoadManager::FilePath(std::string_view fileName, std::string_view folder) const {
    namespace fs = std::filesystem;
    return (fs::path(dataDir_) / fs::path(folder) / (std::string(fileName) + ".json")).string();
}

SaveLoadManager::Outcome SaveLoadManager::Try(const std::string& path, const Check& check,
                                              nlohmann::ordered_json& out, std::string* goodText) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return Outcome::Missing;
    std::string error;
    auto text = AtomicFile::Read(path, error);
    if (!text) {
        // Unreadable is not the same as damaged: leave it where it is.
        Log::Error("save file " + error);
        return Outcome::Missing;
    }
    std::string why;
    auto parsed = ParseJson(*text, why);
    if (parsed) {
        bool good = !check;
        // A check that meets a value of the wrong kind finds the file damaged, as a failed check does.
        try {
            good = good || check(*parsed, why);
        } catch (const nlohmann::json::exception& e) {
            why = e.what();
        }
        if (good) {
            out = std::move(*parsed);
            if (goodText) *goodText = std::move(*text);
            return Outcome::Good;
        }
    } else {
        why = "not valid JSON at " + why;
    }
    std::string aside = AtomicFile::SetAside(path, "corrupt", error);
    Log::Error("save file " + path + " is damaged (" + why + "); " +
               (aside.empty() ? error : "kept as " + aside));
    return Outcome::Damaged;
}

std::optional<nlohmann::ordered_json> SaveLoadManager::Load(std::string_view fileName, const Check& check,
                                                            std::string_view folder) {
    std::string path = FilePath(fileName, folder);
    nlohmann::ordered_json object;
    std::string text;
    Outcome main = Try(path, check, object, &text);
    written_.erase(path);  // what is on the disk now was not written by this manager
    if (main == Outcome::Good) {
        knownGood_[path] = std::move(text);
        return object;
    }
    std::string backup = BackupPath(path);
    Outcome copy = Try(backup, check, object);
    if (copy == Outcome::Good) {
        if (main == Outcome::Damaged) Log::Warning("save file " + path + ": using the last good copy " + backup);
        return object;
    }
    // Left only by a power cut that took both: the version the last flush took to the disk.
    std::string flushed = FlushedPath(path);
    if (Try(flushed, check, object) == Outcome::Good) {
        Log::Warning("save file " + path + ": using the flushed copy " + flushed);
        return object;
    }
    return std::nullopt;
}

bool SaveLoadManager::Save(const nlohmann::ordered_json& object, std::string_view fileName, std::string_view folder,
                           const Check& check) {
    std::string path = FilePath(fileName, folder);
    std::string text = object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    std::string error;
    // The content about to be replaced becomes the last good copy only when it is known good: a
    // file that parses but would fail its check must not push the good copy out.
    // A missing file fails the read; no separate look for it first (one system call less a save).
    if (auto old = AtomicFile::Read(path, error)) {
        // The file holds this content already: only the last good copy may still have to
        // become it, and not even that when this manager wrote it so before.
        if (*old == text) {
            auto& backup = backupHolds_[path];
            if (backup != text) {
                if (!AtomicFile::Write(BackupPath(path), text, error)) {
                    Log::Warning("save file " + path + ": last good copy not kept: " + error);
                    backupHolds_.erase(path);
                } else {
                    backup = text;
                }
            }
            knownGood_[path] = std::move(text);
            return true;
        }
        auto known = knownGood_.find(path);
        std::string why;
        bool ours = known != knownGood_.end() && known->second == *old;
        bool good = ours;
        bool damaged = false;
        if (!good) {
            auto parsed = ParseJson(*old, why);
            if (!parsed) {
                why = "not valid JSON at " + why;
                damaged = true;
            } else if (check) {
                good = check(*parsed, why);
                damaged = !good;
            }
        }
        if (good) {
            if (KeepBackup(path, *old, ours)) return Put(path, std::move(text), true);
        } else if (damaged) {
            std::string aside = AtomicFile::SetAside(path, "corrupt", error);
            Log::Error("save file " + path + " is damaged (" + why + "); " +
                       (aside.empty() ? error : "kept as " + aside));
        }
    }
    return Put(path, std::move(text), false);
}

bool SaveLoadManager::KeepBackup(const std::string& path, std::string& old, bool ours) {
    std::string error;
    if (!ours) written_.erase(path);
    bool cheap = false;
    if (DurableWrites::Delay() > 0.0) {
        auto w = written_.find(path);
        // A file this manager wrote is on the disk once a flush has finished since.
        bool fileOnDisk = w != written_.end() && DurableWrites::Done() > w->second.flushesAt;
        bool flushedKept = w != written_.end() && w->second.flushedKept;
        bool noLinks = w != written_.end() && w->second.noLinks;
        if (!noLinks && (fileOnDisk || !flushedKept)) {
            // The first time, the file is flushed now, so that from here on a version on the disk
            // is kept and the file may be swapped cheaply until the next flush.
            if (!fileOnDisk) fileOnDisk = AtomicFile::Sync(path, error);
            flushedKept = fileOnDisk && AtomicFile::Link(path, FlushedPath(path), error);
            // A folder that takes no second name for a file (FAT, some phones' shared storage)
            // would otherwise be flushed at every save: its saves go the plain way from now on.
            noLinks = fileOnDisk && !flushedKept;
        }
        Written& mine = written_[path];
        mine.flushedKept = flushedKept;
        mine.noLinks = noLinks;
        cheap = flushedKept;
    }
    if (AtomicFile::Keep(path, BackupPath(path), old, error)) {
        backupHolds_[path] = std::move(old);
    } else {
        Log::Warning("save file " + path + ": last good copy not kept: " + error);
        backupHolds_.erase(path);
    }
    return cheap;
}

bool SaveLoadManager::Put(const std::string& path, std::string text, bool cheap) {
    // Written the plain way, the file no longer has its flushed version kept beside it.
    if (auto w = written_.find(path); !cheap && w != written_.end()) w->second.flushedKept = false;
    std::string error;
    if (!(cheap ? AtomicFile::Replace(path, text, error) : AtomicFile::Write(path, text, error))) {
        Log::Error("save file not written: " + error);
        knownGood_.erase(path);
        written_.erase(path);
        return false;
    }
    written_[path].flushesAt = DurableWrites::Flushes();
    knownGood_[path] = std::move(text);
    return true;
}

void SaveLoadManager::DeleteSave(std::string_view fileName, std::string_view folder) {
    std::string path = FilePath(fileName, folder);
    std::error_code ec;
    std::filesystem::remove(path, ec);
    std::filesystem::remove(BackupPath(path), ec);
    std::filesystem::remove(FlushedPath(path), ec);
    knownGood_.erase(path);
    backupHolds_.erase(path);
    written_.erase(path);
}

}  // namespace ff
