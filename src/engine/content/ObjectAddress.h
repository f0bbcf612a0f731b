#pragma once
// How an object, one of its components or a field of it is written in text:
// in content handles and template "set" keys, at the console and in tests.
//
//   Booth/Window                            an object, by its path from a root
//   Queue/Ana:Immigrant                     a component of it
//   Booth/Manager:ImmigrantManager.penalty  a field (or a method) of the component
//   Queue:Papers.spawnedPapers[0].label     inside a field: [i] an element of a
//                                           list, .member a member of a record
//
// An object's name holds neither '/' (which parts a path) nor ':' (which ends
// it), so the first ':' always ends the path. Every reader of these addresses
// parses them here.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// One step inside a field's value: a record's member or a list's element.
struct AddressStep {
    std::string member;  // empty for an element
    size_t index = 0;
    [[nodiscard]] bool IsIndex() const { return member.empty(); }
    [[nodiscard]] std::string Text() const;  // ".label" or "[2]"
};

struct ObjectAddress {
    std::string path;       // the object's path, as written ("" and "." too)
    std::string component;  // empty when the address names the object itself
    std::string member;     // the field or method; empty when not written
    std::vector<AddressStep> steps;
};

enum class AddressForm {
    Target,  // an object or a component: "path" or "path:Component" (handles)
    Member,  // a component's field or method: "path:Component.name"
    Field,   // a member with steps inside its value: "path:Component.field[0].x"
};

// Reads `text` in the given form. On failure `why` says what is wrong with it.
bool ParseAddress(std::string_view text, AddressForm form, ObjectAddress& out, std::string& why);

// A name an object may have: not empty, with neither '/' nor ':'.
bool IsObjectName(std::string_view name);
// The rule, for messages: "a non-empty string without '/', ':' or a NUL".
extern const char* const kObjectNameRule;

}  // namespace eng
