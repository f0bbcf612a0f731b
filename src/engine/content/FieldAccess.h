#pragma once
// Reading and writing component fields by a text address, for the console and
// for tests: "Booth/Manager:ImmigrantManager.penalty", with ".name" and "[i]"
// to go inside records and lists ("Queue:Papers.spawnedPapers[0]"). The
// pseudo-type "GameObject" offers active, activeInHierarchy, name, tag and layer.

#include <string>

#include "engine/core/Value.h"

namespace eng {

class World;

bool GetField(World& w, const std::string& address, Value& out, std::string& err);
bool SetField(World& w, const std::string& address, const Value& v, std::string& err);

}  // namespace eng
