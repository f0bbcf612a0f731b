#pragma once
// The player's progress on disk: ints, floats and strings under string keys,
// in one SQLite file. Reads come from memory; writes are kept in memory until
// the next Save, which is one durable commit (WAL journal, synchronous=FULL),
// so a crash or a pulled plug leaves the file exactly as the last Save left
// it. Closing the store saves too.
//
// Types: a key holds one value of one type. Writing a value of another type
// replaces the old one. Reading a key as a type it does not hold gives the
// caller's default, as an absent key does: a float 2.5 read with GetInt is
// the default, not 2. HasKey is true whatever the type.
//
// A file that is not a store (not SQLite, damaged, or somebody else's
// tables) is never deleted: it is renamed aside with the time in its name,
// reported on stderr, and a fresh store starts in its place.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class Store {
public:
    enum class Kind { Int = 0, Float = 1, String = 2 };

    // Opens the store file at `path`, creating it and its folders when they
    // are missing. Null, with the reason in `err`, when the file cannot be
    // opened at all (no permission, a folder in the way...). An unreadable
    // file is set aside and does not count as a failure: see setAsidePath().
    [[nodiscard]] static std::unique_ptr<Store> Open(const std::string& path, std::string& err);
    // A store with no file behind it; Save keeps nothing. For tests and for
    // running with no store folder.
    [[nodiscard]] static std::unique_ptr<Store> InMemory();

private:
    // Stores are made only through Open and InMemory.
    struct Token {
        explicit Token() = default;
    };

public:
    explicit Store(Token) {}
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    ~Store();

    [[nodiscard]] int GetInt(std::string_view key, int def = 0) const;
    [[nodiscard]] float GetFloat(std::string_view key, float def = 0.0f) const;
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view def = {}) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    [[nodiscard]] bool HasKey(std::string_view key) const;
    // The type a key holds, or nothing when it is absent (the console's get).
    [[nodiscard]] std::optional<Kind> KindOf(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Every key, sorted (for the console and debug dumps).
    [[nodiscard]] std::vector<std::string> Keys() const;
    [[nodiscard]] size_t size() const { return values_.size(); }

    // Writes everything changed since the last Save in one durable commit.
    // On failure (disk full, file gone read-only) the changes stay pending in
    // memory for the next try, the reason is in lastError() and on stderr,
    // and the file keeps the last good Save.
    bool Save();
    // Why the last Save failed, in words a player can act on; None once a
    // Save has succeeded.
    enum class Problem { None, ReadOnly, DiskFull, Locked, Other };
    [[nodiscard]] Problem problem() const { return problem_; }
    // Caps the file at `pages` database pages (PRAGMA max_page_count), so a
    // test can fill the store as a full disk would, with the same error.
    bool SetPageLimit(int pages);
    // How long a Save waits for another program (a second copy of the game)
    // that holds the file, before it gives up until the next Save.
    void SetLockWait(int milliseconds);
    // True when there are writes the file has not seen yet.
    [[nodiscard]] bool dirty() const { return clearAll_ || !pending_.empty(); }

    // The file, or empty for an in-memory store.
    [[nodiscard]] const std::string& path() const { return path_; }
    // Where an unreadable file found at Open was moved; empty when none was.
    [[nodiscard]] const std::string& setAsidePath() const { return setAside_; }
    // The keys whose rows could not be read when the store was opened (they
    // were kept in a file beside it and start afresh).
    [[nodiscard]] const std::vector<std::string>& resetKeys() const { return resetKeys_; }
    [[nodiscard]] const std::string& lastError() const { return lastError_; }

private:
    using Value = std::variant<int, float, std::string>;
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Map = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;
    using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;

    void Put(std::string_view key, Value v);
    void Touch(std::string_view key);
    // What Open does once a file is there; false with `unreadable` set when
    // the file is not a store, `busy` set when another program held it (a
    // second copy of the game making the same new store), false alone for
    // any other failure.
    bool Load(bool& unreadable, bool& busy, std::string& err);
    bool LoadRetrying(bool& unreadable, std::string& err);
    bool SetOddRowsAside(const std::vector<std::string>& rows, const std::vector<std::string>& keys,
                         std::string& err);
    void CloseDb();
    bool Exec(const char* sql, std::string& err);
    int ExecCode(const char* sql, std::string& err);

    std::string path_;
    std::string setAside_;
    std::vector<std::string> resetKeys_;
    std::string lastError_;
    Problem problem_ = Problem::None;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    Map values_;
    mutable std::set<std::string, std::less<>> notFinite_;  // said once each
    KeySet pending_;         // keys written or deleted since the last Save
    bool clearAll_ = false;  // DeleteAll since the last Save
    int lockWaitMs_ = 2000;
};

}  // namespace eng
