/*
 * Finds the text of a data table and the array of rows inside it. A copy in the data directory
 * takes precedence over the packaged table, from which it is made on first use, and
 * WritePersistent replaces that copy.
 */
#include "foundation/DataTableList.h"

#include <filesystem>

#include "platform/persistence/AtomicFile.h"

namespace ff::table_detail {

// The result points into `root`, so it holds only while `root` lives and is not changed.
const nlohmann::ordered_json* RowsOf(const nlohmann::ordered_json& root, const std::string& file) {
    auto it = root.is_object() ? root.find("list") : root.end();
    if (!root.is_object() || it == root.end() || !it->is_array()) {
        Log::Error(file + ": expected an object with a \"list\" array of rows");
        return nullptr;
    }
    return &*it;
}

std::optional<std::string> PackagedText(Engine& engine, std::string_view table) {
    return engine.resources().ReadText("Json/" + std::string(table), ".json");  // logs a missing file
}

std::string PersistentPath(const Engine& engine, std::string_view table) {
    return engine.config().dataDir + "/" + std::string(table) + ".json";
}

// `file` names the source of the returned text: the copy's path when the copy was read, otherwise
// the packaged file, even if a copy was just written. When neither can be read it keeps the copy's
// path.
std::optional<std::string> PersistentText(Engine& engine, std::string_view table, std::string& file) {
    file = PersistentPath(engine, table);
    std::error_code ec;
    std::string error;
    bool exists = std::filesystem::exists(file, ec);
    if (exists) {
        if (auto text = AtomicFile::Read(file, error)) return text;
        Log::Error("data table " + error + "; using the packaged table");
    }
    auto text = PackagedText(engine, table);
    if (!text) return std::nullopt;
    // The first use makes the copy; an unreadable copy is left alone, not replaced.
    if (!exists && !AtomicFile::Write(file, *text, error)) Log::Error("data table copy not written: " + error);
    file = engine.resources().FilePath("Json/" + std::string(table), ".json");
    return text;
}

void WritePersistent(const Engine& engine, std::string_view table, const std::string& text) {
    std::string error;
    if (!AtomicFile::Write(PersistentPath(engine, table), text, error)) Log::Error("data table not saved: " + error);
}

}  // namespace ff::table_detail
