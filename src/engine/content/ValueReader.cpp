/*
 * Checked conversions from parsed Values to plain C++ types. A failed check throws ContentError,
 * with the caller's `where` put in front to locate the problem, so a returned result needs no
 * further type test. Member and OnlyKeys complement each other: one demands that a key is present,
 * the other refuses keys nobody reads.
 */
#include "engine/content/ValueReader.h"

#include <cmath>
#include <limits>

namespace eng {

// Hands back a reference into `obj`, not a copy, so the parsed document must outlive its use.
const Value& ValueReader::Member(const Value& obj, const char* key, const std::string& where) {
    if (!obj.IsObject()) throw ContentError(where + ": expected an object");
    const Value* v = obj.Find(key);
    if (!v) throw ContentError(where + ": missing \"" + key + "\"");
    return *v;
}

float ValueReader::Number(const Value& v, const std::string& where) {
    if (!v.IsNumber()) throw ContentError(where + ": expected a number, got " + v.Dump());
    const double d = v.AsNumber();
    // Past the float range the value is infinite, which the callers refuse
    // by name; the plain conversion would be undefined.
    if (std::fabs(d) > std::numeric_limits<float>::max())
        return std::copysign(std::numeric_limits<float>::infinity(), static_cast<float>(d));
    return static_cast<float>(d);
}

int ValueReader::Int(const Value& v, const std::string& where) {
    // 2.0 counts as whole and 2.5 does not. NaN fails too, as it never equals itself, while
    // infinity passes here and is caught by the range test below.
    const bool whole = v.IsNumber() && v.AsNumber() == std::floor(v.AsNumber());
    if (!whole) throw ContentError(where + ": expected a whole number, got " + v.Dump());
    const double d = v.AsNumber();
    // The comparison is made in double, before the cast, because converting an out-of-range double
    // to int is undefined.
    if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
        throw ContentError(where + ": expected a whole number from " +
                           std::to_string(std::numeric_limits<int>::min()) + " to " +
                           std::to_string(std::numeric_limits<int>::max()) + ", got " + v.Dump());
    return static_cast<int>(d);
}

std::string ValueReader::String(const Value& v, const std::string& where) {
    if (!v.IsString()) throw ContentError(where + ": expected a string, got " + v.Dump());
    return v.AsString();
}

bool ValueReader::Bool(const Value& v, const std::string& where) {
    if (!v.IsBool()) throw ContentError(where + ": expected true or false, got " + v.Dump());
    return v.AsBool();
}

// Stops at the first unknown key and lists the accepted ones in the message. Absent keys are not
// reported.
void ValueReader::OnlyKeys(const Value& obj, std::initializer_list<const char*> known,
                           const std::string& where) {
    if (!obj.IsObject()) throw ContentError(where + ": expected an object");
    for (const auto& [key, value] : obj.AsObject()) {
        bool ok = false;
        for (const char* k : known) ok = ok || key == k;
        if (!ok) {
            std::string list;
            for (const char* k : known) list += std::string(list.empty() ? "" : ", ") + k;
            throw ContentError(where + ": unknown key \"" + key + "\" (known: " + list + ")");
        }
    }
}

}  // namespace eng
