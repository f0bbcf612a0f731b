/*
 * Converts colours, rotations and runs of floats between content values and engine types, and
 * holds helpers that the templates in the header call. A reader checks the value's shape first,
 * reports a mismatch through ReadContext::Fail and returns false; the output is assigned only once
 * the whole value has passed. The cast helpers turn the object a path resolved to into the object,
 * transform or component a handle wants, with null meaning no match.
 */
#include "engine/core/Codec.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/GameObject.h"

namespace eng::detail {

std::string RangeText(double lo, double hi, bool integral) {
    return std::string(integral ? "an integer" : "a number") + " from " + Value(lo).Dump() +
           " to " + Value(hi).Dump();
}

// NaN fails these comparisons. The exclusive upper bound lets a caller pass 2147483648 for a
// 32-bit int: 2147483647 passes and 2147483648 doesn't.
bool WholeIn(double d, double lo, double hiExclusive) {
    return d >= lo && d < hiExclusive && d == std::trunc(d);
}

namespace {
// A number that would turn into infinity as a float.
bool PastFloat(double d) {
    // Written as a negated <= so that NaN, which fails the comparison, counts as past the range
    // too.
    return !(std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max()));
}
}  // namespace

bool ReadFloats(float* out, int n, const Value& v, ReadContext& ctx, const char* expected) {
    if (!v.IsArray() || static_cast<int>(v.size()) != n) {
        ctx.Fail(expected, v);
        return false;
    }
    // The first pass only checks; copying waits for the second, so a bad third element can't leave
    // the first two overwritten in out.
    for (int i = 0; i < n; ++i) {
        const Value& e = v.AsArray()[static_cast<size_t>(i)];
        if (!e.IsNumber()) {
            ctx.Fail(expected, v);
            return false;
        }
        if (PastFloat(e.AsNumber())) {
            // The index goes on the path only here, where one number is out of range; a wrong
            // shape is reported against the whole array.
            SubPathScope s(ctx, IndexPath(static_cast<size_t>(i)));
            ctx.Fail("a number within the float range (about 3.4e38 either way)", e);
            return false;
        }
    }
    for (int i = 0; i < n; ++i)
        out[i] = static_cast<float>(v.AsArray()[static_cast<size_t>(i)].AsNumber());
    return true;
}

Value WriteFloats(const float* in, int n) {
    Value a = Value::MakeArray();
    for (int i = 0; i < n; ++i) a.Push(in[i]);
    return a;
}

static int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string IndexPath(size_t i) {
    std::string s = "[";
    s += std::to_string(i);
    s += ']';
    return s;
}

bool ParseColorString(const std::string& s, Color& c) {
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    float ch[4] = {1, 1, 1, 1};
    // Each step reads the two digits after position i, so "#FF8000" gives 255, 128 and 0 over 255,
    // about (1, 0.5, 0), and alpha keeps its 1. Nine characters give a fourth step that replaces
    // it.
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
        int hi = Hex(s[i + 1]), lo = Hex(s[i + 2]);
        if (hi < 0 || lo < 0) return false;
        ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    c = {ch[0], ch[1], ch[2], ch[3]};
    return true;
}

GameObject* AsGameObject(Object* o) {
    if (auto* g = dynamic_cast<GameObject*>(o)) return g;
    if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject();
    return nullptr;
}

Transform* AsTransform(Object* o) {
    GameObject* g = AsGameObject(o);
    return g ? g->transform() : nullptr;
}

Component* FirstComponentMatching(Object* o, const std::function<bool(Component*)>& pred) {
    // A component is tested alone, without looking at its siblings, so a path that named one
    // component can't end up at another.
    if (auto* c = dynamic_cast<Component*>(o)) return pred(c) ? c : nullptr;
    if (auto* g = dynamic_cast<GameObject*>(o))
        for (const auto& c : g->components())
            if (pred(c.get())) return c.get();
    return nullptr;
}

}  // namespace eng::detail

namespace eng {

bool Codec<Color>::Read(Color& o, const Value& v, ReadContext& c) {
    static const char* kExpected =
        "a colour: \"#RRGGBB\", \"#RRGGBBAA\" or an array of 3 or 4 numbers";
    if (v.IsString()) {
        if (detail::ParseColorString(v.AsString(), o)) return true;
        c.Fail(kExpected, v);
        return false;
    }
    if (v.IsArray() && (v.size() == 3 || v.size() == 4)) {
        float f[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v.AsArray()[i].IsNumber() || detail::PastFloat(v.AsArray()[i].AsNumber())) {
                c.Fail(kExpected, v);
                return false;
            }
            f[i] = static_cast<float>(v.AsArray()[i].AsNumber());
        }
        o = {f[0], f[1], f[2], f[3]};
        return true;
    }
    c.Fail(kExpected, v);
    return false;
}

Value Codec<Color>::Write(const Color& o) {
    return detail::WriteFloats(&o.r, 4);
}

bool Codec<Quat>::Read(Quat& o, const Value& v, ReadContext& c) {
    if (v.IsArray() && v.size() == 3) {
        Vec3 e;
        if (!detail::ReadFloats(&e.x, 3, v, c, "Euler degrees [x, y, z]")) return false;
        o = Quat::Euler(e);
        return true;
    }
    if (v.IsArray() && v.size() == 4) {
        float q[4];
        if (!detail::ReadFloats(q, 4, v, c, "a quaternion [x, y, z, w]")) return false;
        // Normalized because content may give four numbers of any length, while a rotation needs
        // unit length.
        o = Quat{q[0], q[1], q[2], q[3]}.Normalized();
        return true;
    }
    c.Fail("Euler degrees [x, y, z] or a quaternion [x, y, z, w]", v);
    return false;
}

Value Codec<Quat>::Write(const Quat& o) {
    Vec3 e = o.EulerAngles();
    return detail::WriteFloats(&e.x, 3);
}

}  // namespace eng
