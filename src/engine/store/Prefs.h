#pragma once
// The game's progress store as game code calls it: Prefs::GetInt("money"),
// Prefs::SetInt("money", 15), Prefs::Save()... over the one store of the
// program. The program opens it at start (Open) and closes it at the end;
// tests open their own in a temporary folder, or Install an in-memory one.
// Used before anything is open, the facade starts an in-memory store and
// warns once: progress then lasts only as long as the run.
//
// Writes reach the file on Save, every few seconds of real time while a
// world runs (StoreFlusher, which the first write brings into the current
// world), when the world ends, and when the store is closed.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/store/Store.h"

namespace eng {

class Prefs {
public:
    // Opens the store file and makes it the current one (the previous one
    // is saved and closed). False, with the reason, when it cannot be opened;
    // the previous store then stays.
    static bool Open(const std::string& path, std::string& err);
    // Opens the store where the program keeps it: the --store value when
    // given, else the environment and the data folder (StorePath).
    static bool OpenForProgram(const std::optional<std::string>& storeFlag, std::string& err);
    // Makes `store` the current one; the previous one is saved and closed.
    static void Install(std::unique_ptr<Store> store);
    // Saves and closes the current store.
    static void Close();
    // The current store, or null when none is open.
    [[nodiscard]] static Store* Current();

    [[nodiscard]] static int GetInt(std::string_view key, int def = 0);
    static void SetInt(std::string_view key, int value);
    [[nodiscard]] static float GetFloat(std::string_view key, float def = 0.0f);
    static void SetFloat(std::string_view key, float value);
    [[nodiscard]] static std::string GetString(std::string_view key, std::string_view def = {});
    static void SetString(std::string_view key, std::string_view value);
    [[nodiscard]] static bool HasKey(std::string_view key);
    // What the key holds now, when it is there.
    [[nodiscard]] static std::optional<Store::Kind> KindOf(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();
};

}  // namespace eng
