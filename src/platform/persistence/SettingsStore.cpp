/*
 * Keeps settings in an SQLite table and mirrors them in a map: reads are answered from the map,
 * while a write goes to the file first and reaches the map only once its statement has succeeded.
 * Both constructors go through Open, which settles how commits are synced and whether the store
 * can write, falls back to a read-only connection, prepares the statements and loads the rows. The
 * typed setters build a Row for Write, and the getters ask Find for a row of their own kind.
 * Successful writes and deletes pass through Run, which arranges the later checkpoint and the
 * storage sync.
 */
#include "platform/persistence/SettingsStore.h"

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/persistence/DurableWrites.h"
#include "platform/persistence/StorageSync.h"

namespace ff {

SettingsStore::SettingsStore(Engine& engine) { Open(engine.config().dataDir); }

SettingsStore::SettingsStore(const std::string& dataDir) { Open(dataDir); }

SettingsStore::~SettingsStore() {
    // Closing the last connection checkpoints the log and syncs the file: nothing is left waiting.
    DurableWrites::Forget(this);
    // SQLite will not close a connection that still has unfinalized statements, so they go first.
    // Finalizing null does nothing, which covers a store that never opened.
    for (sqlite3_stmt* s : {write_, delete_, deleteAll_}) sqlite3_finalize(s);
    if (db_) sqlite3_close(db_);
}

void SettingsStore::BeginFrame() { DurableWrites::FlushIfDue(); }

namespace {

// A path as the file part of an SQLite URI: the characters a URI gives meaning to are escaped.
std::string UriPath(const std::string& path) {
    std::string out;
    // Unsigned, so that UTF-8 bytes from 0x80 up are not taken as negative and caught by the c <
    // 0x20 test.
    for (unsigned char c : path) {
        // The percent sign is escaped too, since SQLite would decode it: "50%?" becomes
        // "50%25%3F".
        if (c == '%' || c == '?' || c == '#' || c < 0x20) {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        } else {
            out += char(c);
        }
    }
    return out;
}

// Runs the SQL and returns what went wrong, or an empty text on success. The message is copied
// before it is freed.
std::string Exec(sqlite3* db, const char* sql) {
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    std::string reason = rc == SQLITE_OK ? "" : message ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    return reason;
}

// The journal mode SQLite settled on.
std::string JournalMode(sqlite3* db, const char* sql) {
    sqlite3_stmt* s = nullptr;
    std::string mode;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW) {
        if (const auto* text = sqlite3_column_text(s, 0)) mode = reinterpret_cast<const char*>(text);
    }
    sqlite3_finalize(s);
    return mode;
}

bool CanRead(sqlite3* db) {
    sqlite3_stmt* s = nullptr;
    // Stepping is needed: preparing alone does not read the table's rows.
    bool ok = sqlite3_prepare_v2(db, "SELECT count(*) FROM settings", -1, &s, nullptr) == SQLITE_OK &&
              sqlite3_step(s) == SQLITE_ROW;
    sqlite3_finalize(s);
    return ok;
}

}  // namespace

void SettingsStore::Open(const std::string& dataDir) {
    namespace fs = std::filesystem;
    path_ = (fs::path(dataDir) / kFileName).string();
    std::error_code ec;
    // A folder that exists already is no error. On failure db_ stays null, so reads give defaults
    // and writes are refused.
    fs::create_directories(dataDir, ec);
    if (ec) {
        Log::Error("settings store: cannot create the data folder " + dataDir + ": " + ec.message() +
                   "; settings will not be saved");
        return;
    }
    std::string reason;
    // A failed open usually still hands back a handle. Its message is taken first, then it is
    // closed.
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
    } else {
        // Waits up to two seconds for another connection's lock before a statement fails as busy.
        sqlite3_busy_timeout(db_, 2000);
        // WAL keeps readers off the writer's back. Under WAL a NORMAL commit is whole in the log
        // the moment it returns (a killed process loses nothing) and reaches the disk at the next
        // checkpoint, which the flush of waiting writes asks for. Without WAL (or when every write
        // must be flushed at once) FULL syncs each commit.
        walNormal_ = JournalMode(db_, "PRAGMA journal_mode=WAL") == "wal" && DurableWrites::Delay() > 0.0;
        sqlite3_exec(db_, walNormal_ ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL", nullptr, nullptr,
                     nullptr);
        reason = Exec(db_,
                      "CREATE TABLE IF NOT EXISTS settings ("
                      " key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID");
        // The table may be there already while the folder takes no write: take the write lock to know.
        if (reason.empty() && sqlite3_db_readonly(db_, "main") != 0) reason = "the file is read-only";
        if (reason.empty()) {
            reason = Exec(db_, "BEGIN IMMEDIATE");
            // Nothing was changed; the rollback just lets go of the write lock.
            if (reason.empty()) Exec(db_, "ROLLBACK");
        }
        writable_ = reason.empty();
    }
    if (!writable_) {
        // A store in WAL mode cannot even be read through a normal connection without write access
        // to its folder; an immutable one reads what the file holds.
        if (db_ && !CanRead(db_)) {
            sqlite3_close(db_);
            db_ = nullptr;
        }
        // An empty file holds no table, so it is not worth a second try.
        if (!db_ && fs::is_regular_file(path_, ec) && fs::file_size(path_, ec) > 0) {
            std::string uri = "file:" + UriPath(path_) + "?immutable=1";
            if (sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK ||
                !CanRead(db_)) {
                // The message belongs to the connection, so it is taken before closing.
                if (db_) reason += std::string("; reading it: ") + sqlite3_errmsg(db_);
                sqlite3_close(db_);
                db_ = nullptr;
            }
        }
        Log::Error("settings store: cannot " + std::string(db_ ? "write " : "use ") + path_ + " (" + reason + "); " +
                   (db_ ? "reading what it holds, " : "") + "settings will not be saved");
        // A store that can read but not write goes on to load its rows; writable() then keeps the
        // setters away from the statements.
        if (!db_) return;
    }
    // The key is the primary key, so storing it again replaces its row, kind included: a key never
    // has two rows.
    write_ = Prepare("INSERT OR REPLACE INTO settings (key, kind, value) VALUES (?1, ?2, ?3)");
    delete_ = Prepare("DELETE FROM settings WHERE key = ?1");
    deleteAll_ = Prepare("DELETE FROM settings");
    LoadRows();
}

void SettingsStore::LoadRows() {
    sqlite3_stmt* all = Prepare("SELECT key, kind, value FROM settings");
    if (!all) {
        Log::Error("settings store: cannot read " + path_ + " (" + sqlite3_errmsg(db_) + "); settings will not be saved");
        sqlite3_close(db_);
        db_ = nullptr;
        writable_ = false;
        return;
    }
    ++statements_;
    int rc;
    while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
        if (!key) continue;
        Row row;
        int kind = sqlite3_column_int(all, 1);
        if (kind == kInt) {
            row.number = sqlite3_column_int64(all, 2);
        } else if (kind == kFloat) {
            row.real = sqlite3_column_double(all, 2);
        } else if (kind == kText) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(all, 2));
            // The size is asked for after the text, so it counts the bytes of the UTF-8 form, and
            // a text with null characters inside keeps its full length.
            row.text.assign(text ? text : "", size_t(sqlite3_column_bytes(all, 2)));
        }
        // A row of a kind we do not know is still a key; no read of a known kind finds it.
        row.kind = Kind(kind);
        rows_.insert_or_assign(std::string(key, size_t(sqlite3_column_bytes(all, 0))), std::move(row));
    }
    if (rc != SQLITE_DONE)
        Log::Error("settings store: reading " + path_ + " stopped early: " + sqlite3_errmsg(db_));
    sqlite3_finalize(all);
}

void SettingsStore::Changed() {
    if (!walNormal_) return;  // every commit was synced already
    sqlite3* db = db_;
    // The callback holds the raw connection, which is why the destructor calls Forget before
    // closing it. A passive checkpoint copies what it can without waiting for other connections.
    DurableWrites::StoreChanged(this, [db] {
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    });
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
    ++statements_;
    int rc = sqlite3_step(statement);
    // Resetting makes the statement ready for its next use, and clearing drops the bound values so
    // none carry over.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    // The statements run here return no rows, so DONE is the one result that means success.
    if (rc == SQLITE_DONE) {
        Changed();
        SyncStorage();
        return true;
    }
    Log::Error("settings store: cannot " + std::string(what) + " \"" + std::string(key) + "\" in " + path_ + ": " +
               sqlite3_errmsg(db_));
    return false;
}

const SettingsStore::Row* SettingsStore::Find(std::string_view key, Kind kind) const {
    auto it = rows_.find(key);
    // A key of another kind counts as not found: after SetInt("a", 1), GetFloat("a", 0.5f) gives
    // 0.5.
    if (it == rows_.end() || it->second.kind != kind) return nullptr;
    return &it->second;
}

bool SettingsStore::Write(std::string_view key, Row row) {
    if (!writable()) return Refuse(key);
    auto it = rows_.find(key);
    // Kind and value fields are all compared, and fields a kind does not use stay at their
    // defaults. Int 1 over int 1 is skipped, but float 1 over int 1 is written.
    if (it != rows_.end() && it->second == row) return true;
    // The length is passed because a string_view need not end in a null; SQLite makes its own
    // copy.
    sqlite3_bind_text(write_, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(write_, 2, row.kind);
    if (row.kind == kInt)
        sqlite3_bind_int64(write_, 3, row.number);
    else if (row.kind == kFloat)
        sqlite3_bind_double(write_, 3, row.real);
    else
        sqlite3_bind_text(write_, 3, row.text.data(), int(row.text.size()), SQLITE_TRANSIENT);
    // On failure the map keeps the old value, in step with the file.
    if (!Run(write_, "write", key)) return false;
    // Nothing has touched the map since the lookup, so the iterator still holds.
    if (it != rows_.end())
        it->second = std::move(row);
    else
        rows_.emplace(std::string(key), std::move(row));
    return true;
}

bool SettingsStore::SetInt(std::string_view key, int value) {
    Row row;
    row.kind = kInt;
    row.number = value;
    return Write(key, std::move(row));
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    const Row* row = Find(key, kInt);
    return row ? int(row->number) : defaultValue;
}

bool SettingsStore::SetFloat(std::string_view key, float value) {
    Row row;
    row.kind = kFloat;
    // Widening to double is exact, so the value narrows back to the same float after a reload.
    row.real = double(value);
    return Write(key, std::move(row));
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    const Row* row = Find(key, kFloat);
    return row ? float(row->real) : defaultValue;
}

bool SettingsStore::SetString(std::string_view key, std::string_view value) {
    Row row;
    row.kind = kText;
    row.text = std::string(value);
    return Write(key, std::move(row));
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const Row* row = Find(key, kText);
    // A stored empty text is returned as it is, not replaced by the default.
    return row ? row->text : std::string(defaultValue);
}

// True for a key of whatever kind, even when a getter of another kind would give its default.
bool SettingsStore::HasKey(std::string_view key) const { return rows_.find(key) != rows_.end(); }

bool SettingsStore::DeleteKey(std::string_view key) {
    if (!writable()) return Refuse(key);
    auto it = rows_.find(key);
    // Deleting a key that is not there succeeds without running a statement.
    if (it == rows_.end()) return true;
    sqlite3_bind_text(delete_, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    if (!Run(delete_, "delete", key)) return false;
    rows_.erase(it);
    return true;
}

bool SettingsStore::DeleteAll() {
    // The star stands in for a key in the log.
    if (!writable()) return Refuse("*");
    if (rows_.empty()) return true;
    if (!Run(deleteAll_, "delete", "*")) return false;
    rows_.clear();
    return true;
}

}  // namespace ff
