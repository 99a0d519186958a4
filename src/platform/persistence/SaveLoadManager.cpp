#include "platform/persistence/SaveLoadManager.h"

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/persistence/AtomicFile.h"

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
    if (main == Outcome::Good) {
        knownGood_[path] = std::move(text);
        return object;
    }
    std::string backup = BackupPath(path);
    if (Try(backup, check, object) == Outcome::Good) {
        if (main == Outcome::Damaged) Log::Warning("save file " + path + ": using the last good copy " + backup);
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
        bool good = known != knownGood_.end() && known->second == *old;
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
            if (AtomicFile::Keep(path, BackupPath(path), *old, error)) {
                backupHolds_[path] = std::move(*old);
            } else {
                Log::Warning("save file " + path + ": last good copy not kept: " + error);
                backupHolds_.erase(path);
            }
        } else if (damaged) {
            std::string aside = AtomicFile::SetAside(path, "corrupt", error);
            Log::Error("save file " + path + " is damaged (" + why + "); " +
                       (aside.empty() ? error : "kept as " + aside));
        }
    }
    error.clear();  // what the read of a missing file said
    if (!AtomicFile::Write(path, text, error)) {
        Log::Error("save file not written: " + error);
        knownGood_.erase(path);
        return false;
    }
    knownGood_[path] = std::move(text);
    return true;
}

void SaveLoadManager::DeleteSave(std::string_view fileName, std::string_view folder) {
    std::string path = FilePath(fileName, folder);
    std::error_code ec;
    std::filesystem::remove(path, ec);
    std::filesystem::remove(BackupPath(path), ec);
    knownGood_.erase(path);
    backupHolds_.erase(path);
}

}  // namespace ff
