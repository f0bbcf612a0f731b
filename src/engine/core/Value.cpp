/*
 * Looks up and changes the members of a JSON-shaped value and turns the value into text. Dump
 * starts with an empty string and DumpValue appends to it, calling itself for nested arrays and
 * objects and handing strings and numbers to their own helpers. ToDisplay goes the same way except
 * for a plain string, which it returns without quotes.
 */
#include "engine/core/Value.h"

#include <cmath>
#include <cstdio>

namespace eng {

// Scans the members in order, so the first match wins. The pointer leads into the object's own
// vector, and a later Set that appends a member can invalidate it.
const Value* Value::Find(std::string_view key) const {
    if (!IsObject()) return nullptr;
    for (const auto& [k, v] : AsObject())
        if (k == key) return &v;
    return nullptr;
}

Value& Value::Set(std::string key, Value v) {
    // A value of another kind becomes an empty object here, and what it held is dropped.
    if (!IsObject()) data_ = Object{};
    for (auto& [k, old] : AsObject())
        if (k == key) {
            old = std::move(v);
            return old;
        }
    AsObject().emplace_back(std::move(key), std::move(v));
    return AsObject().back().second;
}

size_t Value::size() const {
    if (IsArray()) return AsArray().size();
    if (IsObject()) return AsObject().size();
    return 0;
}

static void DumpString(const std::string& s, std::string& out) {
    out += '"';
    // Unsigned, so that bytes from 0x80 up don't turn negative and pass for control characters;
    // UTF-8 text goes out unchanged.
    for (unsigned char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

static void DumpNumber(double d, std::string& out) {
    // JSON has no way to write infinity or NaN.
    if (!std::isfinite(d)) {
        out += "null";
        return;
    }
    // Whole numbers go out without a point or exponent, 3.0 as 3. The bound keeps the cast within
    // the range of long long.
    if (d == std::floor(d) && std::fabs(d) < 1e15) {
        out += std::to_string(static_cast<long long>(d));
        return;
    }
    char buf[32];
    // Shortest form that reads back as the same float, which is what fields hold.
    for (int prec = 6; prec <= 17; ++prec) {
        // A field holding 0.1f arrives as 0.10000000149; six digits give 0.1, which reads back as
        // the same float, so the loop stops at once.
        std::snprintf(buf, sizeof buf, "%.*g", prec, d);
        if (static_cast<float>(std::strtod(buf, nullptr)) == static_cast<float>(d)) break;
    }
    out += buf;
}

static void DumpValue(const Value& v, std::string& out) {
    switch (v.kind()) {
        case Value::Kind::Null:
            out += "null";
            break;
        case Value::Kind::Bool:
            out += v.AsBool() ? "true" : "false";
            break;
        case Value::Kind::Number:
            DumpNumber(v.AsNumber(), out);
            break;
        case Value::Kind::String:
            DumpString(v.AsString(), out);
            break;
        case Value::Kind::Array: {
            out += '[';
            bool first = true;
            for (const auto& e : v.AsArray()) {
                if (!first) out += ',';
                first = false;
                DumpValue(e, out);
            }
            out += ']';
            break;
        }
        case Value::Kind::Object: {
            out += '{';
            bool first = true;
            for (const auto& [k, e] : v.AsObject()) {
                if (!first) out += ',';
                first = false;
                DumpString(k, out);
                out += ':';
                DumpValue(e, out);
            }
            out += '}';
            break;
        }
    }
}

std::string Value::Dump() const {
    std::string out;
    DumpValue(*this, out);
    return out;
}

std::string Value::ToDisplay() const {
    return IsString() ? AsString() : Dump();
}

const char* Value::KindName(Kind k) {
    switch (k) {
        case Kind::Null:
            return "null";
        case Kind::Bool:
            return "a boolean";
        case Kind::Number:
            return "a number";
        case Kind::String:
            return "a string";
        case Kind::Array:
            return "an array";
        case Kind::Object:
            return "an object";
    }
    // Reached only when k is none of the listed kinds.
    return "?";
}

}  // namespace eng
