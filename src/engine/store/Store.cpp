#include "engine/store/Store.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>
#include <thread>

#include "engine/core/Log.h"

namespace eng {

namespace {

// Marks the file as ours ("DODU"), so a database some other program left at
// the path is recognised as foreign and set aside rather than written into.
constexpr int kApplicationId = 0x444F4455;
// Written to user_version. Load accepts only an equal number, so raising this alone sends existing
// files aside.
constexpr int kSchemaVersion = 1;

// IF NOT EXISTS: a second copy of the game may have made the table between
// our look at the empty file and our turn to write.
constexpr const char* kCreateSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
    "WITHOUT ROWID;";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kErase = "DELETE FROM prefs WHERE key = ?1";

// The low byte of an extended SQLite code is its primary code: SQLITE_BUSY_RECOVERY is 261, and
// 261 & 0xff gives 5, SQLITE_BUSY.
bool IsBusyCode(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// SQLite calls a write the full disk refused "disk I/O error" as often as
// "disk is full" (growing the shared-memory file, say); the system's own
// error number tells.
bool DiskFull(sqlite3* db, int rc) {
    const int sys = db ? sqlite3_system_errno(db) : 0;
    return (rc & 0xff) == SQLITE_FULL ||
           ((rc & 0xff) == SQLITE_IOERR && (sys == ENOSPC || sys == EDQUOT));
}

Store::Problem ProblemOf(sqlite3* db, int rc) {
    if (DiskFull(db, rc)) return Store::Problem::DiskFull;
    switch (rc & 0xff) {
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
            return Store::Problem::ReadOnly;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Store::Problem::Locked;
        default:
            return Store::Problem::Other;
    }
}

// Only these two codes say the content itself is bad. A lock or an I/O error must not count, since
// Open moves the file aside on this answer.
bool IsUnreadableCode(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string Message(sqlite3* db, int rc) {
    if (DiskFull(db, rc)) return "the disk is full";
    const char* m = db ? sqlite3_errmsg(db) : nullptr;
    return m && *m ? std::string(m) : std::string(sqlite3_errstr(rc));
}

// Runs a statement that answers with (at most) one text or number; the
// pragmas below all do.
int QueryOne(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(st);
    // Cleared before the row is looked at, so no row and a NULL value both give an empty string
    // with SQLITE_OK.
    out.clear();
    if (rc == SQLITE_ROW) {
        if (const unsigned char* t = sqlite3_column_text(st, 0))
            out.assign(reinterpret_cast<const char*>(t),
                       static_cast<size_t>(sqlite3_column_bytes(st, 0)));
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
    }
    sqlite3_finalize(st);
    return rc;
}

std::string TimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

// Moves the file (and its journal side files, which belong to it) to a free
// name with the time in it. Nothing is ever removed.
bool MoveAside(const std::string& path, std::string& aside, std::string& err) {
    namespace fs = std::filesystem;
    const std::string base = path + ".unreadable-" + TimeStamp();
    aside = base;
    std::error_code ec;
    // The names tried are base, base-2, base-3 and so on. A leftover -wal also rules a name out,
    // as SQLite would take it for the moved file's journal.
    for (int n = 2; fs::exists(aside, ec) || fs::exists(aside + "-wal", ec); ++n)
        aside = base + "-" + std::to_string(n);
    fs::rename(path, aside, ec);
    if (ec) {
        err = "can't move the unreadable store " + path + " aside: " + ec.message();
        return false;
    }
    // Committed changes may still sit in the -wal file, so it has to follow the database under the
    // matching name.
    for (const char* side : {"-wal", "-shm", "-journal"}) {
        if (!fs::exists(path + side, ec)) continue;
        fs::rename(path + side, aside + side, ec);
        if (ec) {
            err = "can't move " + path + side + " aside: " + ec.message();
            return false;
        }
    }
    return true;
}

}  // namespace

std::unique_ptr<Store> Store::InMemory() {
    return std::make_unique<Store>(Token{});
}

// A load that fails splits two ways. If the file can't be opened, it is left alone and the caller
// gets null and the reason. If its content is unusable, it is moved aside, its new name is kept in
// setAside_, and a second load creates an empty store at the same path.
std::unique_ptr<Store> Store::Open(const std::string& path, std::string& err) {
    namespace fs = std::filesystem;
    if (path.empty()) {
        err = "no store file given";
        return nullptr;
    }
    std::error_code ec;
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) {
        fs::create_directories(parent, ec);
        if (ec) {
            err = "can't make the store folder " + parent.string() + ": " + ec.message();
            return nullptr;
        }
    }
    if (fs::is_directory(path, ec)) {
        err = "the store path " + path + " is a folder";
        return nullptr;
    }

    auto s = std::make_unique<Store>(Token{});
    s->path_ = path;
    bool unreadable = false;
    std::string why;
    if (s->LoadRetrying(unreadable, why)) return s;
    // The connection must be closed before the rename, or it would hold on to the moved file.
    s->CloseDb();
    if (!unreadable) {
        err = "can't open the store " + path + ": " + why;
        return nullptr;
    }
    if (!MoveAside(path, s->setAside_, err)) return nullptr;
    std::fprintf(stderr,
                 "dodududur: the store %s could not be read (%s); it was kept as %s and a fresh "
                 "store was started\n",
                 path.c_str(), why.c_str(), s->setAside_.c_str());
    // Load may have stored some rows before it met a bad one; none may leak into the fresh store.
    s->values_.clear();
    if (!s->LoadRetrying(unreadable, why)) {
        s->CloseDb();
        err = "can't start a fresh store at " + path + ": " + why;
        return nullptr;
    }
    return s;
}

Store::~Store() {
    // The last chance for pending changes, and it must come before CloseDb finalizes the
    // statements Save uses.
    if (db_ && dirty()) Save();
    CloseDb();
}

void Store::CloseDb() {
    // Statements go first, because sqlite3_close refuses with SQLITE_BUSY while one is open.
    // Finalizing null does nothing and the pointers are nulled after, so a half-opened store or a
    // repeated call is fine.
    sqlite3_finalize(upsert_);
    sqlite3_finalize(erase_);
    upsert_ = erase_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

bool Store::Exec(const char* sql, std::string& err) {
    return ExecCode(sql, err) == SQLITE_OK;
}

int Store::ExecCode(const char* sql, std::string& err) {
    char* msg = nullptr;
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &msg);
    if (rc == SQLITE_OK) return rc;
    err = msg ? msg : sqlite3_errstr(rc);
    sqlite3_free(msg);
    return rc;
}

bool Store::LoadRetrying(bool& unreadable, std::string& err) {
    // SQLite's busy wait does not cover every step of opening (switching the
    // journal to WAL, reading a file another copy is recovering): try the
    // whole opening again until the lock wait is used up.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(lockWaitMs_);
    for (;;) {
        bool busy = false;
        if (Load(unreadable, busy, err)) return true;
        // The time is checked after an attempt, so a wait of 0 still makes one. Anything but a
        // lock fails at once.
        if (!busy || std::chrono::steady_clock::now() >= until) return false;
        // A busy attempt may leave an open connection and a few rows; the next one starts from
        // nothing.
        CloseDb();
        values_.clear();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

bool Store::Load(bool& unreadable, bool& busy, std::string& err) {
    unreadable = false;
    busy = false;
    int rc =
        sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        err = Message(db_, rc);
        return false;
    }
    sqlite3_busy_timeout(db_, lockWaitMs_);
    auto failed = [&](int code) {
        unreadable = IsUnreadableCode(code);
        busy = IsBusyCode(code);
        err = Message(db_, code);
        return false;
    };
    auto foreign = [&](std::string why) {
        unreadable = true;
        err = std::move(why);
        return false;
    };

    std::string out;
    // Only reads until the file is known to be ours: a file that is set aside
    // must stay byte for byte as it was found. The first read parses the
    // header, so a file that is not a database fails right here.
    if ((rc = QueryOne(db_, "PRAGMA quick_check", out)) != SQLITE_OK) return failed(rc);
    if (out != "ok") {
        // The check lists every fault, one a line; the first few say enough.
        std::replace(out.begin(), out.end(), '\n', ' ');
        if (out.size() > 160) out = out.substr(0, 160) + "...";
        return foreign("damaged: " + out);
    }

    // The three marks are read in one snapshot: a second copy of the game
    // may be making this very file, and between two separate reads its
    // table could appear before its mark does.
    std::string appId, version, tables;
    if ((rc = ExecCode("BEGIN", out)) != SQLITE_OK) return failed(rc);
    rc = QueryOne(db_, "PRAGMA application_id", appId);
    if (rc == SQLITE_OK) rc = QueryOne(db_, "PRAGMA user_version", version);
    if (rc == SQLITE_OK) rc = QueryOne(db_, "SELECT count(*) FROM sqlite_schema", tables);
    Exec("COMMIT", out);
    if (rc != SQLITE_OK) return failed(rc);

    const bool fresh = appId == "0" && version == "0" && tables == "0";
    if (!fresh && appId != std::to_string(kApplicationId))
        return foreign("it is a database of some other program");
    if (!fresh && version != std::to_string(kSchemaVersion))
        return foreign("it has store layout " + version + ", this game reads layout " +
                       std::to_string(kSchemaVersion));
    if (!fresh) {
        std::string columns;
        rc = QueryOne(db_,
                      "SELECT group_concat(name, ',') FROM "
                      "(SELECT name FROM pragma_table_info('prefs') ORDER BY cid)",
                      columns);
        if (rc != SQLITE_OK) return failed(rc);
        if (columns != "key,kind,value") return foreign("its table of values is missing or wrong");
    }

    if ((rc = QueryOne(db_, "PRAGMA journal_mode=WAL", out)) != SQLITE_OK) return failed(rc);
    if (out != "wal") {
        err = "the store file cannot use a write-ahead journal (" + out + ")";
        return false;
    }
    if ((rc = QueryOne(db_, "PRAGMA synchronous=FULL", out)) != SQLITE_OK) return failed(rc);
    // A write-ahead file that could not be cut back is kept to this size.
    if ((rc = QueryOne(db_, "PRAGMA journal_size_limit=262144", out)) != SQLITE_OK)
        return failed(rc);

    if (fresh) {
        // A new (or empty) file: lay out the table and mark the file ours in
        // one commit, so a crash here leaves either nothing or a whole store.
        const std::string sql = std::string("BEGIN IMMEDIATE;") + kCreateSchema +
                                "PRAGMA application_id=" + std::to_string(kApplicationId) +
                                ";PRAGMA user_version=" + std::to_string(kSchemaVersion) +
                                ";COMMIT;";
        if (const int code = ExecCode(sql.c_str(), err); code != SQLITE_OK) {
            if (!sqlite3_get_autocommit(db_)) Exec("ROLLBACK", out);
            busy = IsBusyCode(code);
            return false;
        }
    }

    std::vector<std::string> odd, oddKeys;
    sqlite3_stmt* st = nullptr;
    if ((rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &st, nullptr)) !=
        SQLITE_OK)
        return failed(rc);
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        std::string key(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(st, 0)));
        const int kind = sqlite3_column_int(st, 1);
        const int type = sqlite3_column_type(st, 2);
        if (kind == static_cast<int>(Kind::Int) && type == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(st, 2);
            values_[std::move(key)] = static_cast<int>(std::clamp<sqlite3_int64>(
                v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
        } else if (kind == static_cast<int>(Kind::Float) &&
                   (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            values_[std::move(key)] = static_cast<float>(sqlite3_column_double(st, 2));
        } else if (kind == static_cast<int>(Kind::String) && type == SQLITE_TEXT) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
            values_[std::move(key)] =
                std::string(t ? t : "", static_cast<size_t>(sqlite3_column_bytes(st, 2)));
        } else {
            // One odd row (a store written by hand, a tool's slip) costs that
            // value only: the row is copied to a file beside the store and
            // dropped, and the rest of the saved game is kept.
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
            odd.push_back(
                key + "\t" + std::to_string(kind) + "\t" +
                std::string(t ? t : "", static_cast<size_t>(sqlite3_column_bytes(st, 2))));
            oddKeys.push_back(std::move(key));
        }
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return failed(rc);
    if (!oddKeys.empty() && !SetOddRowsAside(odd, oddKeys, err)) return false;

    if ((rc = sqlite3_prepare_v2(db_, kUpsert, -1, &upsert_, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v2(db_, kErase, -1, &erase_, nullptr)) != SQLITE_OK)
        return failed(rc);
    return true;
}

bool Store::SetOddRowsAside(const std::vector<std::string>& rows,
                            const std::vector<std::string>& keys, std::string& err) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string aside = path_ + ".odd-rows-" + TimeStamp() + ".txt";
    for (int n = 2; fs::exists(aside, ec); ++n)
        aside = path_ + ".odd-rows-" + TimeStamp() + "-" + std::to_string(n) + ".txt";
    {
        std::ofstream f(aside, std::ios::binary);
        f << "# rows of " << path_ << " this game could not read: key, kind, value\n";
        for (const std::string& r : rows) f << r << "\n";
        if (!f.flush()) {
            err = "can't keep the unreadable rows in " + aside;
            return false;
        }
    }
    sqlite3_stmt* del = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?", -1, &del, nullptr) !=
            SQLITE_OK ||
        !Exec("BEGIN IMMEDIATE", out)) {
        sqlite3_finalize(del);
        err = "can't drop the unreadable rows: " + std::string(sqlite3_errmsg(db_));
        return false;
    }
    for (const std::string& k : keys) {
        sqlite3_bind_text(del, 1, k.data(), static_cast<int>(k.size()), SQLITE_TRANSIENT);
        sqlite3_step(del);
        sqlite3_reset(del);
    }
    sqlite3_finalize(del);
    if (!Exec("COMMIT", out)) {
        Exec("ROLLBACK", out);
        err = "can't drop the unreadable rows: " + out;
        return false;
    }
    resetKeys_ = keys;
    std::string names;
    for (const std::string& k : keys) names += (names.empty() ? "'" : ", '") + Bounded(k, 80) + "'";
    std::fprintf(stderr,
                 "dodududur: the store %s held values this game can't read (%s); they start "
                 "afresh, and the rows were kept in %s\n",
                 path_.c_str(), Bounded(names, 400).c_str(), aside.c_str());
    return true;
}

// ---- values ---------------------------------------------------------------

int Store::GetInt(std::string_view key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    // A value of another type counts as absent, with no conversion: after SetFloat("money", 2),
    // GetInt("money", 5) gives 5.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : def;
}

float Store::GetFloat(std::string_view key, float def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const float* v = std::get_if<float>(&it->second);
    if (v && !std::isfinite(*v)) {
        // A number no setting can mean (a store written by hand): the default.
        if (notFinite_.insert(std::string(key)).second)
            Debug::LogWarning("the store's \"" + std::string(key) + "\" is not a finite number; " +
                              std::to_string(def) + " is used");
        return def;
    }
    return v ? *v : def;
}

std::string Store::GetString(std::string_view key, std::string_view def) const {
    auto it = values_.find(key);
    if (it != values_.end())
        if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
    return std::string(def);
}

bool Store::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

std::optional<Store::Kind> Store::KindOf(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    // The variant's index doubles as the Kind and is what Save writes to the kind column, so the
    // order of types in Value must match Kind, and changing it would misread existing files.
    return static_cast<Kind>(it->second.index());
}

void Store::Touch(std::string_view key) {
    // A key is noted once however often it changes; Save writes just its latest value.
    if (pending_.find(key) == pending_.end()) pending_.emplace(key);
}

void Store::Put(std::string_view key, Value v) {
    auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), std::move(v));
    else
        it->second = std::move(v);
    Touch(key);
}

void Store::SetInt(std::string_view key, int value) {
    Put(key, value);
}
void Store::SetFloat(std::string_view key, float value) {
    Put(key, value);
}
void Store::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}

void Store::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    // An absent key leaves nothing to save. Otherwise the key goes to pending_ without a value,
    // which Save reads as a delete.
    if (it == values_.end()) return;
    values_.erase(it);
    Touch(key);
}

void Store::DeleteAll() {
    values_.clear();
    // The wipe covers these earlier changes; keys set afterwards are noted anew.
    pending_.clear();
    clearAll_ = true;
}

std::vector<std::string> Store::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& [k, v] : values_) keys.push_back(k);
    std::sort(keys.begin(), keys.end());
    return keys;
}

// ---- flush ----------------------------------------------------------------

void Store::SetLockWait(int milliseconds) {
    // A negative wait becomes 0, which makes a locked file fail without waiting.
    lockWaitMs_ = milliseconds < 0 ? 0 : milliseconds;
    if (db_) sqlite3_busy_timeout(db_, lockWaitMs_);
}

bool Store::Save() {
    if (!db_) {
        // Nothing behind an in-memory store: the values are all there is.
        pending_.clear();
        clearAll_ = false;
        return true;
    }
    if (!dirty()) return true;

    std::string err;
    auto fail = [&](int code, std::string why) {
        if (DiskFull(db_, code)) why = "the disk is full";
        std::string ignored;
        if (!sqlite3_get_autocommit(db_)) Exec("ROLLBACK", ignored);
        if (why != lastError_)
            std::fprintf(stderr, "dodududur: can't save the store %s: %s\n", path_.c_str(),
                         why.c_str());
        lastError_ = std::move(why);
        problem_ = ProblemOf(db_, code);
        return false;
    };
    if (sqlite3_db_readonly(db_, "main") == 1)
        return fail(SQLITE_READONLY, "the store file is read-only");
    int rc = SQLITE_OK;
    if ((rc = ExecCode("BEGIN IMMEDIATE", err)) != SQLITE_OK) return fail(rc, err);
    if (clearAll_ && (rc = ExecCode("DELETE FROM prefs", err)) != SQLITE_OK) return fail(rc, err);
    for (const std::string& key : pending_) {
        auto it = values_.find(key);
        sqlite3_stmt* st = it == values_.end() ? erase_ : upsert_;
        sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (it != values_.end()) {
            const Value& v = it->second;
            sqlite3_bind_int(st, 2, static_cast<int>(v.index()));
            if (const int* i = std::get_if<int>(&v))
                sqlite3_bind_int(st, 3, *i);
            else if (const float* f = std::get_if<float>(&v))
                sqlite3_bind_double(st, 3, static_cast<double>(*f));
            else {
                const std::string& s = std::get<std::string>(v);
                sqlite3_bind_text(st, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
            }
        }
        rc = sqlite3_step(st);
        std::string why = rc == SQLITE_DONE ? std::string() : Message(db_, rc);
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        if (rc != SQLITE_DONE) return fail(rc, why);
    }
    if ((rc = ExecCode("COMMIT", err)) != SQLITE_OK) return fail(rc, err);
    // The write-ahead file is folded into the store after every save and cut
    // back to nothing, so it never holds the room a small disk has for the
    // store itself. Busy (another copy of the game reading) it waits for the
    // next save; the commit above is durable either way.
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    pending_.clear();
    clearAll_ = false;
    lastError_.clear();
    problem_ = Problem::None;
    return true;
}

bool Store::SetPageLimit(int pages) {
    if (!db_) return false;
    std::string out;
    const std::string sql = "PRAGMA max_page_count=" + std::to_string(pages);
    return QueryOne(db_, sql.c_str(), out) == SQLITE_OK;
}

}  // namespace eng
