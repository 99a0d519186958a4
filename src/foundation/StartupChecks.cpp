#include "foundation/StartupChecks.h"

#include <unistd.h>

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

bool StartupChecks::DataFolderWritable(const std::string& dataDir) {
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
