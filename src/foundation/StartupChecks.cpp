/*
 * Goes through the packaged tables, then tries a write in the data folder; only the table result
 * decides what Run returns. The table pass carries on after a fault, so one start can report
 * several broken tables. The folder pass clears leftover probes first, then writes and removes one
 * of its own, named by process id so that two running games do not share a file.
 */
#include "foundation/StartupChecks.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>

#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/persistence/AtomicFile.h"
#include "foundation/DataTableList.h"

namespace ff {

bool StartupChecks::Run(Engine& engine) {
    bool tables = PackagedTables(engine.resources());
    DataFolderWritable(engine.config().dataDir);  // the game still runs, it just cannot keep progress
    return tables;
}

bool StartupChecks::PackagedTables(Resources& resources) {
    bool ok = true;
    for (std::string_view table : kTables) {
        std::string path = "Json/" + std::string(table);
        std::string file = resources.FilePath(path, ".json");
        if (!resources.Exists(path, ".json")) {
            Log::Error("data table " + file + " is missing");
            ok = false;
            continue;
        }
        auto text = resources.ReadText(path, ".json");
        if (!text) {
            ok = false;
            continue;
        }
        std::string error;
        auto root = ParseJson(*text, error);
        if (!root) {
            Log::Error("data table " + file + " is not valid JSON: " + error);
            ok = false;
            continue;
        }
        if (!table_detail::RowsOf(*root, file)) ok = false;
    }
    return ok;
}

int StartupChecks::RemoveStaleWriteChecks(const std::string& dataDir) {
    namespace fs = std::filesystem;
    constexpr std::string_view kPrefix = ".write-check-";
    int removed = 0;
    std::error_code ec;
    // The error code covers both opening and stepping: a missing folder ends the loop at once with
    // 0 removed instead of throwing.
    for (fs::directory_iterator it(dataDir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.rfind(kPrefix, 0) != 0) continue;
        std::string_view rest = std::string_view(name).substr(kPrefix.size());
        // ".write-check-4321.tmp" is cut to "4321" here; a plain ".write-check-4321" arrives at
        // the same text uncut.
        if (rest.size() > 4 && rest.substr(rest.size() - 4) == ".tmp") rest.remove_suffix(4);
        long pid = 0;
        auto [p, err] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
        // The whole rest must be a positive number, so "12ab" is left alone. Zero or a negative
        // number would make kill address a process group instead of one process.
        if (err != std::errc() || p != rest.data() + rest.size() || pid <= 0) continue;
        // Another game still checking the same folder keeps its probe.
        bool running = pid != long(::getpid()) && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
        // Signal 0 delivers nothing and only tests that the process exists; EPERM means it exists
        // under another user. A file with our own id counts as stale, because this runs before the
        // new probe is written.
        if (running) continue;
        std::error_code rm;
        if (fs::remove(it->path(), rm)) ++removed;
    }
    return removed;
}

bool StartupChecks::DataFolderWritable(const std::string& dataDir) {
    RemoveStaleWriteChecks(dataDir);
    std::string probe = (std::filesystem::path(dataDir) / (".write-check-" + std::to_string(::getpid()))).string();
    std::string error;
    if (!AtomicFile::Write(probe, "ok", error)) {
        Log::Error("the data folder " + dataDir + " cannot be written (" + error +
                   "); settings and progress will not be kept");
        return false;
    }
    std::error_code ec;
    std::filesystem::remove(probe, ec);
    return true;
}

}  // namespace ff
