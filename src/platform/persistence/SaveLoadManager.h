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
/// While flushes to the disk wait (DurableWrites), the version the last flush took to the disk is
/// also kept, as "<name>.json.flushed" (a link, made by the first save after a flush), so that a
/// power cut, which may empty the file and its copy when their versions were not flushed yet,
/// always leaves a whole good version; it loads when neither the file nor its copy is usable.
/// With it kept, the saves between flushes swap the new file in the cheap way
/// (AtomicFile::Replace). The first time no flushed version is known, the file is flushed once.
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
    static std::string FlushedPath(const std::string& filePath) { return filePath + ".flushed"; }

private:
    enum class Outcome { Missing, Good, Damaged };
    // Reads and checks one file; a damaged one is logged and set aside.
    Outcome Try(const std::string& path, const Check& check, nlohmann::ordered_json& out,
                std::string* goodText = nullptr);

    // Makes the file about to be replaced the last good copy and, after a flush, the flushed copy.
    // True when a flushed version is kept, so the file may be replaced the cheap way.
    bool KeepBackup(const std::string& path, std::string& old, bool ours);
    // Writes the file (swapped in the cheap way when `cheap`) and remembers what it now holds.
    bool Put(const std::string& path, std::string text, bool cheap);

    std::string dataDir_;
    // Per file path, the content last written or loaded past its check.
    std::unordered_map<std::string, std::string> knownGood_;
    // Per file path, the content this manager last wrote to its last good copy.
    std::unordered_map<std::string, std::string> backupHolds_;
    // Per file path this manager wrote: DurableWrites::Flushes() at its last write (the file is on
    // the disk once DurableWrites::Done() is past it) and whether the flushed copy is kept. Dropped
    // when the file changed behind the manager's back, is loaded or removed.
    struct Written {
        size_t flushesAt = 0;
        bool flushedKept = false;
        bool noLinks = false;  // making the flushed copy failed: saves of it are plain writes
    };
    std::unordered_map<std::string, Written> written_;
};

}  // namespace ff
