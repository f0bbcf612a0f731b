/*
 * Forwards each call to the one Store held in a process-wide slot. Reads and Save go through Use,
 * which fills an empty slot with an in-memory store; changes go through Write, which first asks
 * the current world for its StoreFlusher. Open, Install and Close swap or empty the slot, and
 * Current only looks at it.
 */
#include "engine/store/Prefs.h"

#include <cstdio>

#include "engine/core/World.h"
#include "engine/store/StoreFlusher.h"
#include "engine/store/StorePath.h"

namespace eng {

namespace {
std::unique_ptr<Store>& Slot() {
    static std::unique_ptr<Store> current;
    return current;
}

Store& Use() {
    auto& s = Slot();
    if (!s) {
        std::fprintf(stderr,
                     "dodududur: no store is open; progress is kept in memory for this run only\n");
        s = Store::InMemory();
    }
    return *s;
}

// A write makes sure the world that is running flushes it in a few seconds.
Store& Write() {
    // With no current world there is no flusher, and the change waits for Save or for the store to
    // close.
    if (World* w = World::Current()) w->GetSystem<StoreFlusher>();
    return Use();
}
}  // namespace

bool Prefs::Open(const std::string& path, std::string& err) {
    // The new store is fully loaded before Install touches the slot, so a failed open leaves the
    // old one in use.
    std::unique_ptr<Store> s = Store::Open(path, err);
    if (!s) return false;
    Install(std::move(s));
    return true;
}

bool Prefs::OpenForProgram(const std::optional<std::string>& storeFlag, std::string& err) {
    const StorePath::Result where = StorePath::Resolve(storeFlag, StorePath::ProcessEnvironment());
    if (where.path.empty()) {
        err = where.error;
        return false;
    }
    return Open(where.path, err);
}

void Prefs::Install(std::unique_ptr<Store> store) {
    // The old store saves itself as it goes.
    Slot() = std::move(store);
}

// Destroying the store writes its unsaved changes and ends any pointer taken from Current. A later
// read or write starts an empty in-memory store and warns again.
void Prefs::Close() {
    Slot().reset();
}
Store* Prefs::Current() {
    return Slot().get();
}

int Prefs::GetInt(std::string_view key, int def) {
    return Use().GetInt(key, def);
}
void Prefs::SetInt(std::string_view key, int value) {
    Write().SetInt(key, value);
}
float Prefs::GetFloat(std::string_view key, float def) {
    return Use().GetFloat(key, def);
}
void Prefs::SetFloat(std::string_view key, float value) {
    Write().SetFloat(key, value);
}
std::string Prefs::GetString(std::string_view key, std::string_view def) {
    return Use().GetString(key, def);
}
void Prefs::SetString(std::string_view key, std::string_view value) {
    Write().SetString(key, value);
}
bool Prefs::HasKey(std::string_view key) {
    return Use().HasKey(key);
}
std::optional<Store::Kind> Prefs::KindOf(std::string_view key) {
    return Use().KindOf(key);
}
void Prefs::DeleteKey(std::string_view key) {
    Write().DeleteKey(key);
}
void Prefs::DeleteAll() {
    Write().DeleteAll();
}
void Prefs::Save() {
    Use().Save();
}

}  // namespace eng
