#pragma once
/// Saves one object per file name, as JSON, in a folder of the game's data folder
/// ("<data>/<folder>/<name>.json"), and loads it back.
///
/// A save is atomic (temporary file, flush, rename) and keeps the previous good content beside it
/// as "<name>.json.bak": good means this manager wrote or loaded it (past the caller's check), or
/// it passes the check given to Save; anything else never replaces the last good copy. On load, a file that does not parse, or that the caller's check rejects,
/// is logged with its name and what is wrong and moved aside as "<name>.json.corrupt-<n>" (never
/// overwritten); the last good copy is used instead, and when there is none nothing is loaded, so
/// the caller keeps its default. Saving the content a file holds already writes nothing, once its
/// last good copy holds that content too.
///
/// While flushes to the disk wait (DurableWrites), the last good copy is the last version a
/// flush took to the disk, so that a power cut always leaves a whole good version to fall back
/// to; the versions saved since replace the file alone (the cheap way, AtomicFile::Replace), and
/// the first save after a flush makes the flushed version the copy. The first time a file's copy
/// is not known to be on the disk, the file is flushed before it becomes the copy. When every
/// write is flushed at once the copy is simply the version before the last save.
/// An engine-wide service; it owns nothing but its paths.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"

namespace ff {

class SaveLoadManager : public EngineService {
public:
    static constexpr const char* kDefaultFolder = "SaveData";

    /// Says whether a parsed object is usable; on "no" it fills `why`.
    using Check = std::function<bool(const nlohmann::ordered_json& object, std::string& why)>;

    explicit SaveLoadManager(Engine& engine);
    explicit SaveLoadManager(std::string dataDir);

    /// Writes `object` under `fileName`; false (logged) when the file cannot be written. The file
    /// it replaces becomes the last good copy only when it is known good or passes `check`; one
    /// that does not parse or fails `check` is set aside.
    bool Save(const nlohmann::ordered_json& object, std::string_view fileName,
              std::string_view folder = kDefaultFolder, const Check& check = {});
    /// The saved object, or its last good copy; nothing when neither exists or is usable.
    std::optional<nlohmann::ordered_json> Load(std::string_view fileName, const Check& check = {},
                                               std::string_view folder = kDefaultFolder);
    /// Removes the file and its last good copy.
    void DeleteSave(std::string_view fileName, std::string_view folder = kDefaultFolder);

    std::string FilePath(std::string_view fileName, std::string_view folder = kDefaultFolder) const;
    static std::string BackupPath(const std::string& filePath) { return filePath + ".bak"; }

private:
    enum class Outcome { Missing, Good, Damaged };
    // Reads and checks one file; a damaged one is logged and set aside.
    Outcome Try(const std::string& path, const Check& check, nlohmann::ordered_json& out,
                std::string* goodText = nullptr);

    // Makes the file about to be replaced the last good copy, unless the copy is already a
    // version on the disk that a power cut would fall back to. True when the file may then be
    // replaced the cheap way (AtomicFile::Replace), the copy being on the disk.
    bool KeepBackup(const std::string& path, std::string& old, bool ours);
    bool Replace(const std::string& path, std::string text);

    std::string dataDir_;
    // Per file path, the content last written or loaded past its check.
    std::unordered_map<std::string, std::string> knownGood_;
    // Per file path, the content this manager last wrote to its last good copy.
    std::unordered_map<std::string, std::string> backupHolds_;
    // Per file path this manager wrote: DurableWrites::Flushes() at its last write (the file is on
    // the disk once DurableWrites::Done() is past it) and whether its last good copy is a version
    // on the disk. Dropped when the file changed behind the manager's back, is loaded or removed.
    struct Written {
        size_t flushesAt = 0;
        bool backupOnDisk = false;
    };
    std::unordered_map<std::string, Written> written_;
};

}  // namespace ff
