#pragma once
// Reading and writing component fields by a text address, for the console and
// for tests: "Booth/Manager:ImmigrantManager.penalty", with ".name" and "[i]"
// to go inside records and lists ("Queue:Papers.spawnedPapers[0]"). The
// pseudo-type "GameObject" offers active, activeInHierarchy, name, tag and layer.

#include <string>

#include "engine/content/ObjectAddress.h"
#include "engine/core/Value.h"

namespace eng {

class World;

bool GetField(World& w, const std::string& address, Value& out, std::string& err);
bool SetField(World& w, const std::string& address, const Value& v, std::string& err);

// The same, for an address already read (the console tells a malformed
// address from one that names nothing).
bool ParseFieldAddress(const std::string& text, ObjectAddress& out, std::string& err);
bool GetField(World& w, const ObjectAddress& address, Value& out, std::string& err);
bool SetField(World& w, const ObjectAddress& address, const Value& v, std::string& err);

}  // namespace eng
