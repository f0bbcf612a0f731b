// The store file: values of each kind across a close and reopen, defaults,
// type changes, deletes, what reaches the file when, unreadable files set
// aside, and saves refused by a file another program holds.

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <variant>

#include "engine/store/OnDisk.h"
#include "engine/store/Store.h"
#include "engine/store/TempFolder.h"

using namespace eng;
using testutil::OnDisk;
using testutil::TempFolder;

namespace {

// Gives each test its own temporary folder and one store path in it. The member order matters:
// `file` is built by calling `dir.File`, so `dir` must be declared first.
struct StoreFile : ::testing::Test {
    TempFolder dir;
    std::string file = dir.File("store.db");

    // A failed open is reported with EXPECT, because gtest's ASSERT macros need a function
    // returning void. The null pointer is then still handed to the caller.
    std::unique_ptr<Store> OpenStore() {
        std::string err;
        auto s = Store::Open(file, err);
        EXPECT_TRUE(s) << err;
        return s;
    }
};

using Stored = std::variant<int, float, std::string>;
// The type held in `value` decides which setter and getter are used, so 1.0f and 1 are different
// test cases.
struct Entry {
    std::string key;
    Stored value;
};

// `get_if` gives null for every type but the one held, so exactly one of the three setters runs.
void Put(Store& s, const Entry& e) {
    if (auto* i = std::get_if<int>(&e.value)) s.SetInt(e.key, *i);
    if (auto* f = std::get_if<float>(&e.value)) s.SetFloat(e.key, *f);
    if (auto* t = std::get_if<std::string>(&e.value)) s.SetString(e.key, *t);
}

// Each getter is passed a default that differs from the expected value, so a read that falls back
// to its default can't pass as a match. A missing key ends only this call, and the caller's loop
// goes on to the next entry.
void ExpectHolds(const Store& s, const Entry& e) {
    SCOPED_TRACE("key '" + e.key + "'");
    ASSERT_TRUE(s.HasKey(e.key));
    if (auto* i = std::get_if<int>(&e.value)) {
        EXPECT_EQ(s.KindOf(e.key), Store::Kind::Int);
        // Flipping the lowest bit gives a different int without overflow: 15 becomes 14, and the
        // largest int becomes one less, where adding 1 would overflow.
        EXPECT_EQ(s.GetInt(e.key, *i ^ 1), *i);
    }
    if (auto* f = std::get_if<float>(&e.value)) {
        EXPECT_EQ(s.KindOf(e.key), Store::Kind::Float);
        EXPECT_EQ(s.GetFloat(e.key, *f + 1), *f);  // exact: a float survives the trip
    }
    if (auto* t = std::get_if<std::string>(&e.value)) {
        EXPECT_EQ(s.KindOf(e.key), Store::Kind::String);
        EXPECT_EQ(s.GetString(e.key, "not this"), *t);
    }
}

// Keys must stay distinct, since the reopen test compares the store's size with the length of this
// list. The edge cases are both int limits, fractions with no exact binary form, an empty string,
// an empty key, and a three-byte string with a zero byte in the middle, whose length is given so
// it isn't cut at "a".
const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = {
        {"money", 15},
        {"debt", -42},
        {"big", std::numeric_limits<int>::max()},
        {"small", std::numeric_limits<int>::min()},
        {"GameMusicValue", 1.0f},
        {"third", 1.0f / 3.0f},
        {"negative float", -0.1f},
        {"BrawnsTime", std::string("2024/03/05 17:04:09")},
        {"empty", std::string()},
        {"greeting", std::string("恭喜成功领取10体力!")},
        {"with\nnewline", std::string("a\0b", 3)},
        {"", 7},
    };
    return entries;
}

}  // namespace

TEST_F(StoreFile, ValuesOfEveryKindSurviveACloseAndReopen) {
    {
        auto s = OpenStore();
        for (const Entry& e : Entries()) Put(*s, e);
    }  // closing saves
    auto s = OpenStore();
    // The count catches what the per-key checks can't: an extra row, or two keys merged into one.
    EXPECT_EQ(s->size(), Entries().size());
    for (const Entry& e : Entries()) ExpectHolds(*s, e);
    EXPECT_TRUE(s->setAsidePath().empty());
}

TEST_F(StoreFile, AbsentKeysReadZeroEmptyOrTheCallersDefault) {
    auto s = OpenStore();
    EXPECT_FALSE(s->HasKey("noads"));
    // KindOf returns an empty optional for an absent key, so absence can be told apart from a
    // stored zero.
    EXPECT_FALSE(s->KindOf("noads").has_value());
    EXPECT_EQ(s->GetInt("noads"), 0);
    EXPECT_EQ(s->GetFloat("volume"), 0.0f);
    EXPECT_EQ(s->GetString("checkDay"), "");
    EXPECT_EQ(s->GetInt("checkDayCount", 9), 9);
    EXPECT_EQ(s->GetFloat("volume", 0.75f), 0.75f);
    EXPECT_EQ(s->GetString("checkDay", "never"), "never");
}

TEST_F(StoreFile, AKeyHoldsOneTypeAndReadingAnotherGivesTheDefault) {
    {
        auto s = OpenStore();
        s->SetFloat("k", 2.5f);
        EXPECT_EQ(s->GetInt("k", 7), 7);
        EXPECT_EQ(s->GetString("k", "d"), "d");
        EXPECT_EQ(s->GetFloat("k"), 2.5f);
        s->SetInt("k", 3);  // replaces the float
        EXPECT_EQ(s->GetFloat("k", -1.0f), -1.0f);
        EXPECT_EQ(s->GetInt("k"), 3);
        s->SetString("s", "50");
        EXPECT_EQ(s->GetInt("s", -5), -5);  // no reading "50" as a number
    }
    // The second open shows that the file took the replacement's type too, not just its value, and
    // that no float is left behind under the same key.
    auto s = OpenStore();
    EXPECT_EQ(s->KindOf("k"), Store::Kind::Int);
    EXPECT_EQ(s->GetInt("k"), 3);
    EXPECT_EQ(s->GetFloat("k", -1.0f), -1.0f);
}

// A stored number no setting can mean (infinity, not a number: a store
// written by hand) reads as the caller's default.
TEST_F(StoreFile, ANonFiniteNumberReadsAsTheDefault) {
    auto s = OpenStore();
    s->SetFloat("volume", std::numeric_limits<float>::infinity());
    EXPECT_EQ(s->GetFloat("volume", -3.0f), -3.0f);
    s->SetFloat("GameMusicValue", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(s->GetFloat("GameMusicValue", 1.0f), 1.0f);
    // An ordinary finite value replaces the infinity under the same key and is read back, negative
    // sign included.
    s->SetFloat("volume", -12.0f);
    EXPECT_EQ(s->GetFloat("volume", -3.0f), -12.0f);
}

TEST_F(StoreFile, DeletesReachTheFile) {
    {
        auto s = OpenStore();
        s->SetInt("a", 1);
        s->SetInt("b", 2);
        s->SetString("c", "three");
        ASSERT_TRUE(s->Save());
        // This delete comes after the explicit save, so it reaches the file only through the save
        // made when the store closes at the end of the block.
        s->DeleteKey("a");
        s->DeleteKey("never there");
        EXPECT_FALSE(s->HasKey("a"));
    }
    {
        auto s = OpenStore();
        EXPECT_FALSE(s->HasKey("a"));
        EXPECT_EQ(s->GetInt("b"), 2);
        // Keys come back sorted, not in the order they were set: further down, "noads" is set
        // before "money" and is listed after it.
        EXPECT_EQ(s->Keys(), (std::vector<std::string>{"b", "c"}));
        // A new game: everything goes, then the kept flag comes back.
        s->DeleteAll();
        EXPECT_EQ(s->size(), 0u);
        EXPECT_FALSE(s->HasKey("b"));
        // The wipe and these two values go out in the same closing save. The wipe has to take
        // effect first, or it would remove the new values as well.
        s->SetInt("noads", 50);
        s->SetInt("money", 15);
    }
    auto s = OpenStore();
    EXPECT_EQ(s->Keys(), (std::vector<std::string>{"money", "noads"}));
    EXPECT_EQ(s->GetInt("noads"), 50);
}

TEST_F(StoreFile, WritesReachTheFileOnlyOnSave) {
    auto s = OpenStore();
    EXPECT_FALSE(s->dirty());
    s->SetInt("money", 20);
    EXPECT_TRUE(s->dirty());
    EXPECT_FALSE(OnDisk(file, "money"));
    ASSERT_TRUE(s->Save());
    EXPECT_FALSE(s->dirty());
    EXPECT_EQ(OnDisk(file, "money"), "20");

    // The 25 is still unsaved when everything is deleted. The wipe must cancel that pending write
    // too, or the next save would put "money" back in the file.
    s->SetInt("money", 25);
    s->DeleteAll();
    EXPECT_TRUE(s->dirty());
    EXPECT_EQ(OnDisk(file, "money"), "20");  // the last save, until the next
    ASSERT_TRUE(s->Save());
    EXPECT_FALSE(OnDisk(file, "money"));
}

TEST_F(StoreFile, OpenMakesMissingFoldersAndRefusesAFolderInTheWay) {
    std::string err;
    const std::string deep = dir.File("a/b/c/store.db");
    auto s = Store::Open(deep, err);
    ASSERT_TRUE(s) << err;
    s->SetInt("x", 1);
    s.reset();
    EXPECT_TRUE(std::filesystem::exists(deep));

    // A folder at the store's path makes Open return null with the path in the error. Unlike an
    // unreadable file, it isn't moved aside.
    std::filesystem::create_directory(dir.File("folder.db"));
    EXPECT_FALSE(Store::Open(dir.File("folder.db"), err));
    EXPECT_NE(err.find("folder.db"), std::string::npos) << err;
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("folder.db")));
}

TEST(InMemoryStore, KeepsValuesAndSaves) {
    auto s = Store::InMemory();
    s->SetInt("day", 4);
    EXPECT_TRUE(s->Save());
    EXPECT_FALSE(s->dirty());
    EXPECT_EQ(s->GetInt("day"), 4);
    EXPECT_TRUE(s->path().empty());
}

// ---- unreadable files ------------------------------------------------------

namespace {

// A real store of a few pages, closed.
void MakeStore(const std::string& file, int keys) {
    std::string err;
    auto s = Store::Open(file, err);
    ASSERT_TRUE(s) << err;
    // With 200 keys the values alone take 200 * 200 = 40,000 bytes, enough for the breakages that
    // need more than 16,384. The store saves when it goes out of scope, so the file is complete on
    // return.
    for (int i = 0; i < keys; ++i)
        s->SetString("key" + std::to_string(i), std::string(200, static_cast<char>('a' + i % 26)));
}

// `make` is a plain function pointer, so the lambdas in the table can't capture anything and get
// the path as their argument.
struct Breakage {
    const char* name;
    void (*make)(const std::string& file);
};
// gtest finds this by argument-dependent lookup, so it must stay in the namespace of Breakage.
// Without it a failure would print the struct's raw bytes.
void PrintTo(const Breakage& b, std::ostream* os) {
    *os << b.name;
}

const Breakage kBreakages[] = {
    {"not a database", [](const std::string& f) { testutil::WriteBytes(f, "money=15\nday=3\n"); }},
    {"pages overwritten",
     [](const std::string& f) {
         MakeStore(f, 200);
         std::string bytes = testutil::ReadBytes(f);
         ASSERT_GT(bytes.size(), 4u * 4096);
         // Overwrites bytes 4096 to 12,287. The first 4096 bytes, with SQLite's header, stay
         // intact, so the file still looks like a database when opened.
         for (size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(0xA5);
         testutil::WriteBytes(f, bytes);
     }},
    {"cut short",
     [](const std::string& f) {
         MakeStore(f, 200);
         std::string bytes = testutil::ReadBytes(f);
         // The extra 100 bytes make the cut fall inside a page: a file of 40,960 bytes would be
         // cut to 20,580.
         testutil::WriteBytes(f, bytes.substr(0, bytes.size() / 2 + 100));
     }},
    {"another program's database",
     [](const std::string& f) {
         // This is a healthy SQLite file without the store's table, so being a valid database
         // isn't enough to be accepted.
         ASSERT_TRUE(testutil::RunSql(f,
                                      "CREATE TABLE scores(name TEXT, points INT);"
                                      "INSERT INTO scores VALUES('x', 3);"));
     }},
    {"a later layout",
     [](const std::string& f) {
         MakeStore(f, 1);
         // The contents stay readable; only the version number marks the file as one this code
         // must not use.
         ASSERT_TRUE(testutil::RunSql(f, "PRAGMA user_version=2"));
     }},
};

}  // namespace

class UnreadableStore : public StoreFile, public ::testing::WithParamInterface<Breakage> {};

TEST_P(UnreadableStore, IsKeptAsideReportedAndAFreshStoreStarts) {
    GetParam().make(file);
    // An ASSERT that fails inside `make` returns only from that lambda, so the test has to stop
    // itself here.
    if (HasFatalFailure()) return;
    const std::string original = testutil::ReadBytes(file);

    ::testing::internal::CaptureStderr();
    std::string err;
    auto s = Store::Open(file, err);
    const std::string said = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(s) << err;

    const std::string aside = s->setAsidePath();
    ASSERT_FALSE(aside.empty());
    // `rfind` with position 0 tests for a prefix: the kept file sits beside the store and starts
    // with its full name.
    EXPECT_EQ(aside.rfind(file + ".unreadable-", 0), 0u) << aside;
    // Compared with EXPECT_TRUE so that a mismatch doesn't print two whole binary files.
    EXPECT_TRUE(testutil::ReadBytes(aside) == original);  // kept exactly as it was
    EXPECT_NE(said.find(file), std::string::npos) << said;
    EXPECT_NE(said.find(aside), std::string::npos) << said;
    EXPECT_EQ(s->size(), 0u);

    s->SetInt("money", 15);
    s.reset();
    // The fresh store must be an ordinary one: it opens again with nothing set aside and holds the
    // value saved on closing.
    auto again = Store::Open(file, err);
    ASSERT_TRUE(again) << err;
    EXPECT_TRUE(again->setAsidePath().empty());
    EXPECT_EQ(again->GetInt("money"), 15);
}

INSTANTIATE_TEST_SUITE_P(Breakages, UnreadableStore, ::testing::ValuesIn(kBreakages),
                         [](const auto& info) {
                             // gtest allows only letters, digits and underscores in test names, so
                             // "cut short" becomes "cut_short". Names must still differ after this
                             // change.
                             std::string n = info.param.name;
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

// One row of a kind this game never writes costs that value alone: the rest
// of the saved game is kept, the row is copied to a file beside the store and
// dropped, and the player is told which values start afresh.
TEST_F(StoreFile, OneOddRowCostsOnlyThatValue) {
    MakeStore(file, 20);
    // The two rows are odd in different ways: "money" has a known kind but text that doesn't fit
    // it, while "day" has an unknown kind. Neither key clashes with the 20 from MakeStore.
    ASSERT_TRUE(testutil::RunSql(file,
                                 "INSERT INTO prefs VALUES('money', 1, 'fifteen');"
                                 "INSERT INTO prefs VALUES('day', 9, 3)"));
    ::testing::internal::CaptureStderr();
    std::string err;
    auto s = Store::Open(file, err);
    const std::string said = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(s) << err;
    EXPECT_TRUE(s->setAsidePath().empty()) << "the store itself is kept";
    EXPECT_EQ(s->size(), 20u) << "every readable value kept";
    EXPECT_EQ(s->resetKeys(), (std::vector<std::string>{"day", "money"}));
    EXPECT_FALSE(s->HasKey("money"));
    EXPECT_NE(said.find("'day', 'money'"), std::string::npos) << said;
    const size_t at = said.find(file + ".odd-rows-");
    ASSERT_NE(at, std::string::npos) << said;
    // Cuts the path of the kept file out of the message, from `at` to the end of ".txt". If `at`
    // is 10 and ".txt" starts at 50, the length is 50 + 4 - 10 = 44.
    const std::string kept = said.substr(at, said.find(".txt", at) + 4 - at);
    const std::string rows = testutil::ReadBytes(kept);
    EXPECT_NE(rows.find("money\t1\tfifteen"), std::string::npos) << rows;
    s->SetInt("money", 15);
    s.reset();
    ::testing::internal::CaptureStderr();
    auto again = Store::Open(file, err);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "the odd rows are gone";
    ASSERT_TRUE(again) << err;
    EXPECT_EQ(again->GetInt("money"), 15);
    EXPECT_TRUE(again->resetKeys().empty());
}

TEST_F(StoreFile, TwoUnreadableFilesInOneSecondGetTheirOwnNames) {
    testutil::WriteBytes(file, "first");
    std::string err;
    ::testing::internal::CaptureStderr();
    // The returned store is a temporary, destroyed at the end of this statement, so the fresh file
    // is closed before the next line overwrites it.
    const bool first = Store::Open(file, err) != nullptr;
    testutil::WriteBytes(file, "second");
    const bool second = Store::Open(file, err) != nullptr;
    ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(first && second) << err;
    // Both broken files are still somewhere, untouched.
    int found = 0;
    // Looks for the files by content, so the test doesn't depend on how names are made unique. Had
    // the second replaced the first, only one would be found.
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        const std::string bytes = testutil::ReadBytes(e.path().string());
        found += bytes == "first" || bytes == "second";
    }
    EXPECT_EQ(found, 2);
}

// ---- refused saves ----------------------------------------------------------

TEST_F(StoreFile, ASaveRefusedByAnotherHolderLosesNothing) {
    auto s = OpenStore();
    s->SetInt("money", 10);
    ASSERT_TRUE(s->Save());
    // With no wait, the save below fails at once instead of waiting for the other holder to let
    // go.
    s->SetLockWait(0);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock without changing anything. Reading is still
    // possible, which lets OnDisk check the file while the lock is held.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    s->SetInt("money", 30);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(s->Save());
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(s->lastError().empty());
    EXPECT_NE(said.find(s->lastError()), std::string::npos) << said;
    EXPECT_TRUE(s->dirty());
    EXPECT_EQ(s->GetInt("money"), 30);
    EXPECT_EQ(OnDisk(file, "money"), "10");

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The value isn't set again: this save writes the 30 kept from the refused one, and its
    // success clears the error.
    EXPECT_TRUE(s->Save());
    EXPECT_TRUE(s->lastError().empty());
    EXPECT_EQ(OnDisk(file, "money"), "30");
}
