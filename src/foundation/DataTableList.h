#pragma once
/// The whole of one data table (the list class of a record) and the three ways to read and write
/// it. A table file is one JSON object whose single key "list" holds the rows; the packaged copy
/// is the app resource "Json/<Record>", the writable copy the file "<data folder>/<Record>.json".
///
///   Read            the rows of the packaged copy
///   ReadPersistent  the rows of the data-folder copy, made from the packaged text on first use
///   SaveToPersistent  writes rows as the data-folder copy (compact JSON, keys in field order)
///
/// Rows read lack nothing: a missing key leaves its field 0 or empty, unknown keys are ignored.
/// A table that is missing or not valid JSON is logged with its file and the error position and
/// reads as no rows. The caller keeps the returned rows; the list object owns its `list`.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "foundation/TableField.h"

namespace ff {

namespace table_detail {

/// The "list" array of a parsed table, or null (logged, naming `file`) when the shape is wrong.
const nlohmann::ordered_json* RowsOf(const nlohmann::ordered_json& root, const std::string& file);
/// The packaged text of a table; nothing (logged) when it cannot be read.
std::optional<std::string> PackagedText(Engine& engine, std::string_view table);
std::string PersistentPath(const Engine& engine, std::string_view table);
/// The data-folder text, made from the packaged text when the file does not exist yet.
std::optional<std::string> PersistentText(Engine& engine, std::string_view table, std::string& file);
void WritePersistent(const Engine& engine, std::string_view table, const std::string& text);

}  // namespace table_detail

template <class Record>
class DataTableList {
public:
    std::vector<Record> list;

    /// The packaged resource path of the table, "Json/<Record>".
    static std::string ResourcePath() { return "Json/" + std::string(Record::kTableName); }

    static std::vector<Record> Read(Engine& engine) {
        const auto* root = engine.resources().LoadJson(ResourcePath());  // logs missing or malformed text
        if (!root) return {};
        return FromJson(*root, engine.resources().FilePath(ResourcePath(), ".json"));
    }

    static std::vector<Record> ReadPersistent(Engine& engine) {
        std::string file;
        auto text = table_detail::PersistentText(engine, Record::kTableName, file);
        if (!text) return {};
        if (auto rows = Parse(*text, file)) return std::move(*rows);
        // A damaged copy is left for a person to look at; the packaged rows stand in for it.
        Log::Error(file + ": using the packaged table instead");
        return Read(engine);
    }

    static void SaveToPersistent(const Engine& engine, const std::vector<Record>& l) {
        table_detail::WritePersistent(engine, Record::kTableName, ToText(l));
    }

    /// The table's text: compact JSON, keys of each row in field order, UTF-8 kept as it is.
    static std::string ToText(const std::vector<Record>& l) {
        nlohmann::ordered_json rows = nlohmann::ordered_json::array();
        for (const Record& r : l) rows.push_back(table_detail::WriteRecord(r));
        nlohmann::ordered_json root = nlohmann::ordered_json::object();
        root["list"] = std::move(rows);
        return root.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    }

    /// The rows of a table text; nothing (logged, naming `file` and the error position) when the
    /// text is not a table.
    static std::optional<std::vector<Record>> Parse(const std::string& text, const std::string& file) {
        std::string error;
        auto root = ParseJson(text, error);
        if (!root) {
            Log::Error(file + ": not valid JSON at " + error);
            return std::nullopt;
        }
        if (!table_detail::RowsOf(*root, file)) return std::nullopt;
        return FromJson(*root, file);
    }

    static std::vector<Record> FromJson(const nlohmann::ordered_json& root, const std::string& file) {
        std::vector<Record> out;
        const auto* rows = table_detail::RowsOf(root, file);
        if (!rows) return out;
        out.reserve(rows->size());
        for (size_t i = 0; i < rows->size(); ++i) {
            const auto& row = (*rows)[i];
            if (!row.is_object()) {
                Log::Warning(file + ": row " + std::to_string(i) + " is not an object; skipped");
                continue;
            }
            out.push_back(table_detail::ReadRecord<Record>(row, file, i));
        }
        return out;
    }
};

}  // namespace ff
