#include "platform/persistence/SettingsStore.h"

#include <sqlite3.h>

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/persistence/StorageSync.h"

namespace ff {

SettingsStore::SettingsStore(Engine& engine) { Open(engine.config().dataDir); }

SettingsStore::SettingsStore(const std::string& dataDir) { Open(dataDir); }

SettingsStore::~SettingsStore() {
    for (sqlite3_stmt* s : {read_, write_, delete_, deleteAll_}) sqlite3_finalize(s);
    if (db_) sqlite3_close(db_);
}

void SettingsStore::Open(const std::string& dataDir) {
    namespace fs = std::filesystem;
    path_ = (fs::path(dataDir) / kFileName).string();
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) {
        Log::Error("settings store: cannot create the data folder " + dataDir + ": " + ec.message() +
                   "; settings will not be kept");
        return;
    }
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        Log::Error("settings store: cannot open " + path_ + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory") +
                   "; settings will not be kept");
        sqlite3_close(db_);
        db_ = nullptr;
        return;
    }
    sqlite3_busy_timeout(db_, 2000);
    // WAL keeps readers off the writer's back; FULL syncs every commit, so a commit that returned
    // is on the disk. Where WAL is not available SQLite keeps its rollback journal, equally safe.
    sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    char* message = nullptr;
    int rc = sqlite3_exec(db_,
                          "CREATE TABLE IF NOT EXISTS settings ("
                          " key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID",
                          nullptr, nullptr, &message);
    std::string reason = message ? message : "";
    sqlite3_free(message);
    if (rc != SQLITE_OK) {
        // A read-only folder or file: keep the connection if the table is there to read.
        Log::Error("settings store: cannot write " + path_ + ": " + reason + "; settings will not be kept");
    }
    writable_ = rc == SQLITE_OK && sqlite3_db_readonly(db_, "main") == 0;
    if (rc == SQLITE_OK && !writable_)
        Log::Error("settings store: " + path_ + " is read-only; settings will not be kept");
    read_ = Prepare("SELECT kind, value FROM settings WHERE key = ?1");
    write_ = Prepare("INSERT OR REPLACE INTO settings (key, kind, value) VALUES (?1, ?2, ?3)");
    delete_ = Prepare("DELETE FROM settings WHERE key = ?1");
    deleteAll_ = Prepare("DELETE FROM settings");
    if (!read_) {
        sqlite3_close(db_);
        db_ = nullptr;
        writable_ = false;
    }
}

sqlite3_stmt* SettingsStore::Prepare(const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) != SQLITE_OK) return nullptr;
    return s;
}

bool SettingsStore::Refuse(std::string_view key) const {
    Log::Error("settings store: \"" + std::string(key) + "\" not saved, " + path_ + " cannot be written");
    return false;
}

bool SettingsStore::Run(sqlite3_stmt* statement, std::string_view what, std::string_view key) {
    int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc == SQLITE_DONE) {
        SyncStorage();
        return true;
    }
    Log::Error("settings store: cannot " + std::string(what) + " \"" + std::string(key) + "\" in " + path_ + ": " +
               sqlite3_errmsg(db_));
    return false;
}

bool SettingsStore::Find(std::string_view key, Kind kind) const {
    if (!db_) return false;
    sqlite3_reset(read_);
    sqlite3_bind_text(read_, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(read_) != SQLITE_ROW) {
        sqlite3_reset(read_);
        return false;
    }
    if (sqlite3_column_int(read_, 0) != kind) {
        sqlite3_reset(read_);
        return false;
    }
    return true;
}

bool SettingsStore::SetInt(std::string_view key, int value) {
    if (!writable()) return Refuse(key);
    sqlite3_bind_text(write_, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(write_, 2, kInt);
    sqlite3_bind_int64(write_, 3, value);
    return Run(write_, "write", key);
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    if (!Find(key, kInt)) return defaultValue;
    int value = int(sqlite3_column_int64(read_, 1));
    sqlite3_reset(read_);
    return value;
}

bool SettingsStore::SetFloat(std::string_view key, float value) {
    if (!writable()) return Refuse(key);
    sqlite3_bind_text(write_, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(write_, 2, kFloat);
    sqlite3_bind_double(write_, 3, double(value));
    return Run(write_, "write", key);
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    if (!Find(key, kFloat)) return defaultValue;
    float value = float(sqlite3_column_double(read_, 1));
    sqlite3_reset(read_);
    return value;
}

bool SettingsStore::SetString(std::string_view key, std::string_view value) {
    if (!writable()) return Refuse(key);
    sqlite3_bind_text(write_, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(write_, 2, kText);
    sqlite3_bind_text(write_, 3, value.data(), int(value.size()), SQLITE_TRANSIENT);
    return Run(write_, "write", key);
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    if (!Find(key, kText)) return std::string(defaultValue);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(read_, 1));
    std::string value(text ? text : "", size_t(sqlite3_column_bytes(read_, 1)));
    sqlite3_reset(read_);
    return value;
}

bool SettingsStore::HasKey(std::string_view key) const {
    if (!db_) return false;
    sqlite3_reset(read_);
    sqlite3_bind_text(read_, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    bool found = sqlite3_step(read_) == SQLITE_ROW;
    sqlite3_reset(read_);
    return found;
}

bool SettingsStore::DeleteKey(std::string_view key) {
    if (!writable()) return Refuse(key);
    sqlite3_bind_text(delete_, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    return Run(delete_, "delete", key);
}

bool SettingsStore::DeleteAll() {
    if (!writable()) return Refuse("*");
    return Run(deleteAll_, "delete", "*");
}

}  // namespace ff
