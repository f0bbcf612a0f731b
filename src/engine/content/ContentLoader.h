#pragma once
// Builds scenes and templates from their JSON files.
//
// A scene file:    { "objects": [ OBJECT, ... ] }
// A template file: { "object": OBJECT }
// OBJECT:
//   { "name": "Manager", "tag": "next", "layer": 5 or "UI", "active": true,
//     "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z],
//     "components": [ { "type": "ImmigrantManager", "penalty": 0, ... }, ... ],
//     "children": [ OBJECT, ... ] }
// or an instance of a template, with any of the keys above to change its root
// (extra components and children are added) and "set" to change fields below it:
//   { "template": "templates/citizen.json", "name": "Citizen2",
//     "set": { "Passport:Passport._name": "Ana Kovic", ":Immigrant.access": true } }
//
// Handles are written as object paths from the scene root ("Booth/Window"),
// with ":Type" to name one component ("Booth/Desk:PlayerDeskController").
// Inside a template, paths start at the template's root object; a path that
// is not inside it is looked up in the scene around it, then in the world.
// Everything is read before any handle is resolved, and nothing is woken
// until all of it has been: a broken file leaves the world as it was.

#include <string>

#include "engine/core/Value.h"

namespace eng {

class World;
class GameObject;
class Transform;
struct Template;

class ContentLoader {
public:
    // Adds the objects of a scene file to the world. On failure nothing is
    // added and `err` holds one line per problem, each naming the file, the
    // object path, the component, the field and what was expected.
    static bool LoadScene(World& w, const std::string& relPath, std::string& err);
    static bool LoadSceneValue(World& w, const Value& root, const std::string& label,
                               std::string& err);
    static GameObject* Instantiate(World& w, const Template& t, Transform* parent,
                                   std::string& err);
    // Reads a scene or a template file as loading it would and keeps
    // nothing: the objects are built, no component wakes, and all of it is
    // thrown away. A template's handles to objects outside it are left to
    // the scene that uses it.
    static bool CheckScene(World& w, const std::string& relPath, std::string& err);
    static bool CheckTemplate(World& w, const std::string& relPath, std::string& err);

    // Layer names that content may use in place of numbers.
    static int LayerFromName(const std::string& name);
    // A layer as content and the console write it: a whole number 0 to 31 or a
    // layer name. -1 for anything else.
    static int ReadLayer(const Value& v);
    static constexpr const char* kLayerExpected = "a layer number 0 to 31 or a layer name";
};

}  // namespace eng
