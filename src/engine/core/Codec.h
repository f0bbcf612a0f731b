#pragma once
// How each kind of field is read from content, written back out, copied into a
// clone and searched for references. A field type is supported when Codec<T>
// exists for it: numbers, text, vectors, colours, enumerations, handles,
// assets, lists and arrays of those, and plain records that reflect their own
// fields.

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Value.h"

namespace eng {

class GameObject;
class Component;
class Transform;
template <class R>
class RecordBuilder;

// Where a field's value is being read. The content loader implements it; the
// console uses a small one of its own.
class ReadContext {
public:
    virtual ~ReadContext() = default;
    // Report that the value under the current path is not what was expected.
    virtual void Fail(const std::string& expected, const Value& found) = 0;
    void Fail(const std::string& expected) { Fail(expected, Value()); }
    // Resolve an object path after the whole file has been read. The callback
    // gets the object (or, for "path:Type", the component) and returns false
    // when it is not of the wanted kind.
    virtual void DeferRef(const std::string& path, const std::string& wanted,
                          std::function<bool(Object*)> assign) = 0;
    // A check that needs the handles resolved (a button naming a method on
    // its target). It returns false and fills in what was expected and what
    // was found when the value is wrong. Where handles resolve at once, as at
    // the console, it runs at once.
    using Check = std::function<bool(std::string& expected, Value& found)>;
    virtual void DeferCheck(Check check) {
        std::string expected;
        Value found;
        if (!check(expected, found)) Fail(expected, found);
    }
    // The same for the handle `slot` in the value being read: `cast` gives
    // the target to store, or null when the object is not of the wanted kind.
    // This default fills the slot through DeferRef, which is right for a
    // reader that resolves at once (the console). A reader that resolves
    // later overrides it and finds the slot again from the component and the
    // field's path (as the content loader does), never keeping its address:
    // a container may move its elements before then.
    virtual void DeferRefIn(const std::string& path, const std::string& wanted, RefBase& slot,
                            std::function<Object*(Object*)> cast) {
        RefBase* s = &slot;  // filled before this call returns
        DeferRef(path, wanted, [s, cast = std::move(cast)](Object* o) {
            Object* t = cast(o);
            if (!t) return false;
            s->Set(t);
            return true;
        });
    }
    // Text appended to the field path while reading nested values ("[2]", ".x").
    std::vector<std::string> subPath;
};

class RefVisitor {
public:
    virtual ~RefVisitor() = default;
    virtual void Visit(RefBase& ref) = 0;
    // When set, the containers keep `path` at the handle being visited, in
    // the form reading gives it in ReadContext::subPath ("[2]", ".mark").
    bool wantsPath = false;
    std::vector<std::string> path;
};

// One step into a container while visiting its handles.
struct VisitStep {
    RefVisitor& vis;
    template <class MakeStep>
    VisitStep(RefVisitor& v, MakeStep make) : vis(v) {
        if (vis.wantsPath) vis.path.push_back(make());
    }
    ~VisitStep() {
        if (vis.wantsPath) vis.path.pop_back();
    }
    VisitStep(const VisitStep&) = delete;
    VisitStep& operator=(const VisitStep&) = delete;
};

// Object path of a handle target ("Booth/Manager", or "Booth/Manager:Immigrant"
// for a component), used when a field is written out. Defined with the world.
std::string PathOfObject(const Object* o);

// ---------------------------------------------------------------------------
// Enumerations read either as their number or, when EnumNames is specialised,
// as a name.
template <class E>
struct EnumNames {
    static constexpr bool kHasNames = false;
};

template <class T>
concept Reflected = requires(RecordBuilder<T>& b) {
    T::Reflect(b);
};

template <class T>
concept AssetType = requires {
    typename T::IsAsset;
};

template <class T>
struct Codec;

template <class T>
constexpr bool HasRefs() {
    if constexpr (requires { Codec<T>::kHasRefs; })
        return Codec<T>::kHasRefs;
    else
        return false;
}

struct SubPathScope {
    ReadContext& ctx;
    SubPathScope(ReadContext& c, std::string s) : ctx(c) { ctx.subPath.push_back(std::move(s)); }
    ~SubPathScope() { ctx.subPath.pop_back(); }
    SubPathScope(const SubPathScope&) = delete;
    SubPathScope& operator=(const SubPathScope&) = delete;
};

template <>
struct Codec<bool> {
    static bool Read(bool& out, const Value& v, ReadContext& ctx) {
        if (v.IsBool()) {
            out = v.AsBool();
            return true;
        }
        ctx.Fail("a boolean", v);
        return false;
    }
    static Value Write(const bool& b) { return b; }
    static const char* Name() { return "bool"; }
};

namespace detail {
// "an integer from -2147483648 to 2147483647", "a number from 0 to 10", for messages.
std::string RangeText(double lo, double hi, bool integral);
// Whether a number is whole and inside [lo, hi), checked before any cast:
// casting a double past an integer type's range is undefined.
bool WholeIn(double d, double lo, double hiExclusive);
}  // namespace detail

template <class T>
requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) struct Codec<T> {
    static bool Read(T& out, const Value& v, ReadContext& ctx) {
        if (!v.IsNumber()) {
            ctx.Fail(std::is_integral_v<T> ? "an integer" : "a number", v);
            return false;
        }
        double d = v.AsNumber();
        if constexpr (std::is_integral_v<T>) {
            // 2^digits is exact in a double, unlike the type's max.
            constexpr int kDigits = std::numeric_limits<T>::digits;
            const double hi = std::ldexp(1.0, kDigits);
            const double lo = std::is_signed_v<T> ? -hi : 0.0;
            if (!detail::WholeIn(d, lo, hi)) {
                ctx.Fail(d == std::trunc(d) ? detail::RangeText(lo, hi - 1, true) : "an integer",
                         v);
                return false;
            }
        } else if constexpr (sizeof(T) < sizeof(double)) {
            if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<T>::max()))) {
                ctx.Fail("a number within the float range (about 3.4e38 either way)", v);
                return false;
            }
        }
        out = static_cast<T>(d);
        return true;
    }
    static Value Write(const T& t) { return static_cast<double>(t); }
    static const char* Name() { return std::is_integral_v<T> ? "int" : "float"; }
};

template <>
struct Codec<std::string> {
    static bool Read(std::string& out, const Value& v, ReadContext& ctx) {
        if (v.IsString()) {
            out = v.AsString();
            return true;
        }
        ctx.Fail("a string", v);
        return false;
    }
    static Value Write(const std::string& s) { return s; }
    static const char* Name() { return "string"; }
};

// Enumerations whose values are bits to combine name every bit they allow.
template <class E>
struct EnumFlags {
    static constexpr bool kIsFlags = false;
};

template <class E>
requires std::is_enum_v<E>
struct Codec<E> {
    static bool Read(E& out, const Value& v, ReadContext& ctx) {
        using U = std::underlying_type_t<E>;
        if (v.IsNumber()) {
            const double d = v.AsNumber();
            if constexpr (EnumNames<E>::kHasNames && !EnumFlags<E>::kIsFlags) {
                const double n = static_cast<double>(EnumNames<E>::kNames.size());
                if (detail::WholeIn(d, 0, n)) {
                    out = static_cast<E>(static_cast<U>(d));
                    return true;
                }
                ctx.Fail(Expected() + " (" + detail::RangeText(0, n - 1, true) + ")", v);
                return false;
            } else {
                const double hi = std::ldexp(1.0, std::numeric_limits<U>::digits);
                const double lo = std::is_signed_v<U> ? -hi : 0.0;
                if (detail::WholeIn(d, lo, hi)) {
                    const auto u = static_cast<U>(d);
                    if constexpr (EnumFlags<E>::kIsFlags) {
                        if ((u & ~static_cast<U>(EnumFlags<E>::kAll)) == 0) {
                            out = static_cast<E>(u);
                            return true;
                        }
                        ctx.Fail("a sum of the flags in " +
                                     std::to_string(static_cast<U>(EnumFlags<E>::kAll)),
                                 v);
                        return false;
                    } else {
                        out = static_cast<E>(u);
                        return true;
                    }
                }
                ctx.Fail(detail::RangeText(lo, hi - 1, true), v);
                return false;
            }
        }
        if constexpr (EnumNames<E>::kHasNames) {
            if (v.IsString()) {
                const auto& names = EnumNames<E>::kNames;
                for (size_t i = 0; i < names.size(); ++i)
                    if (v.AsString() == names[i]) {
                        out = static_cast<E>(i);
                        return true;
                    }
            }
            ctx.Fail(Expected() + " or a number", v);
        } else {
            ctx.Fail("a number", v);
        }
        return false;
    }
    static Value Write(const E& e) {
        if constexpr (EnumNames<E>::kHasNames) {
            auto i = static_cast<size_t>(e);
            if (i < EnumNames<E>::kNames.size()) return std::string(EnumNames<E>::kNames[i]);
        }
        return static_cast<int>(e);
    }
    static const char* Name() { return "enum"; }

private:
    static std::string Expected() {
        std::string expected = "one of";
        if constexpr (EnumNames<E>::kHasNames)
            for (const auto& n : EnumNames<E>::kNames) expected += std::string(" \"") + n + "\"";
        return expected;
    }
};

// Fixed-size float tuples: Vec2, Vec3, Vec4, Color.
namespace detail {
// "[i]" for the path of a list element. Out of line: GCC 12 at -O3 reports a
// false -Wrestrict in std::string's operator+ when it is inlined here.
std::string IndexPath(size_t i);
bool ReadFloats(float* out, int n, const Value& v, ReadContext& ctx, const char* expected);
Value WriteFloats(const float* in, int n);
bool ParseColorString(const std::string& s, Color& c);
}  // namespace detail

template <>
struct Codec<Vec2> {
    static bool Read(Vec2& o, const Value& v, ReadContext& c) {
        return detail::ReadFloats(&o.x, 2, v, c, "an array of 2 numbers");
    }
    static Value Write(const Vec2& o) { return detail::WriteFloats(&o.x, 2); }
    static const char* Name() { return "Vec2"; }
};
template <>
struct Codec<Vec3> {
    static bool Read(Vec3& o, const Value& v, ReadContext& c) {
        return detail::ReadFloats(&o.x, 3, v, c, "an array of 3 numbers");
    }
    static Value Write(const Vec3& o) { return detail::WriteFloats(&o.x, 3); }
    static const char* Name() { return "Vec3"; }
};
template <>
struct Codec<Vec4> {
    static bool Read(Vec4& o, const Value& v, ReadContext& c) {
        return detail::ReadFloats(&o.x, 4, v, c, "an array of 4 numbers");
    }
    static Value Write(const Vec4& o) { return detail::WriteFloats(&o.x, 4); }
    static const char* Name() { return "Vec4"; }
};
template <>
struct Codec<Color> {
    static bool Read(Color& o, const Value& v, ReadContext& c);
    static Value Write(const Color& o);
    static const char* Name() { return "Color"; }
};
// Rotations are written as Euler degrees [x, y, z]; [x, y, z, w] reads as a quaternion.
template <>
struct Codec<Quat> {
    static bool Read(Quat& o, const Value& v, ReadContext& c);
    static Value Write(const Quat& o);
    static const char* Name() { return "Quat"; }
};

template <class T>
struct Codec<std::vector<T>> {
    static constexpr bool kHasRefs = HasRefs<T>();
    static bool Read(std::vector<T>& out, const Value& v, ReadContext& ctx) {
        if (!v.IsArray()) {
            ctx.Fail("an array", v);
            return false;
        }
        std::vector<T> tmp(v.size());
        bool ok = true;
        for (size_t i = 0; i < v.size(); ++i) {
            SubPathScope s(ctx, detail::IndexPath(i));
            ok = Codec<T>::Read(tmp[i], v.AsArray()[i], ctx) && ok;
        }
        // Handles inside may not be filled yet. The content loader finds each
        // one again later through its component's handle and the field's
        // path, never its address; only a reader outside a loader fills it
        // through the slot's address (the console at once, a test's reader
        // later), and swapping hands `out` the very buffer the elements were
        // read into, so those addresses stay good.
        out.swap(tmp);
        return ok;
    }
    static Value Write(const std::vector<T>& in) {
        Value a = Value::MakeArray();
        for (const auto& e : in) a.Push(Codec<T>::Write(e));
        return a;
    }
    static void VisitRefs(std::vector<T>& in, RefVisitor& vis) {
        if constexpr (kHasRefs)
            for (size_t i = 0; i < in.size(); ++i) {
                VisitStep s(vis, [i] { return detail::IndexPath(i); });
                Codec<T>::VisitRefs(in[i], vis);
            }
    }
    static std::string Name() { return std::string("list of ") + Codec<T>::Name(); }
};

template <class T, size_t N>
struct Codec<std::array<T, N>> {
    static constexpr bool kHasRefs = HasRefs<T>();
    static bool Read(std::array<T, N>& out, const Value& v, ReadContext& ctx) {
        if (!v.IsArray() || v.size() > N) {
            ctx.Fail("an array of at most " + std::to_string(N) + " elements", v);
            return false;
        }
        bool ok = true;
        for (size_t i = 0; i < v.size(); ++i) {
            SubPathScope s(ctx, detail::IndexPath(i));
            ok = Codec<T>::Read(out[i], v.AsArray()[i], ctx) && ok;
        }
        return ok;
    }
    static Value Write(const std::array<T, N>& in) {
        Value a = Value::MakeArray();
        for (const auto& e : in) a.Push(Codec<T>::Write(e));
        return a;
    }
    static void VisitRefs(std::array<T, N>& in, RefVisitor& vis) {
        if constexpr (kHasRefs)
            for (size_t i = 0; i < N; ++i) {
                VisitStep s(vis, [i] { return detail::IndexPath(i); });
                Codec<T>::VisitRefs(in[i], vis);
            }
    }
    static std::string Name() { return std::string("array of ") + Codec<T>::Name(); }
};

// Handle casts: a path names an object; a handle to a component type takes the
// first such component on it, unless the path says "object:Type".
namespace detail {
GameObject* AsGameObject(Object* o);
Transform* AsTransform(Object* o);
Component* FirstComponentMatching(Object* o, const std::function<bool(Component*)>& pred);
}  // namespace detail

template <class T>
T* CastTarget(Object* o) {
    if constexpr (std::is_same_v<T, GameObject>) {
        return detail::AsGameObject(o);
    } else if constexpr (std::is_same_v<T, Transform>) {
        return detail::AsTransform(o);
    } else if constexpr (std::is_same_v<T, Object>) {
        return o;
    } else {
        Component* c = detail::FirstComponentMatching(
            o, [](Component* x) { return dynamic_cast<T*>(x) != nullptr; });
        return c ? dynamic_cast<T*>(c) : nullptr;
    }
}

template <class T>
std::string TypeLabel();

template <class T>
struct Codec<Ref<T>> {
    static constexpr bool kHasRefs = true;
    static bool Read(Ref<T>& out, const Value& v, ReadContext& ctx) {
        out = nullptr;
        if (v.IsNull()) return true;
        if (!v.IsString()) {
            ctx.Fail("an object path (string) or null", v);
            return false;
        }
        ctx.DeferRefIn(v.AsString(), TypeLabel<T>(), out, [](Object* o) -> Object* {
            T* t = CastTarget<T>(o);
            return t;
        });
        return true;
    }
    static Value Write(const Ref<T>& r) {
        Object* o = r.Resolve();
        return o ? Value(PathOfObject(o)) : Value();
    }
    static void VisitRefs(Ref<T>& r, RefVisitor& vis) { vis.Visit(r); }
    static std::string Name() { return "reference to " + TypeLabel<T>(); }
};

// Assets (sound clips, animator controllers, sprites) are shared and loaded by
// their path under content/.
template <AssetType A>
struct Codec<std::shared_ptr<const A>> {
    static bool Read(std::shared_ptr<const A>& out, const Value& v, ReadContext& ctx) {
        out.reset();
        if (v.IsNull()) return true;
        if (!v.IsString()) {
            ctx.Fail(std::string("a path to ") + A::kAssetKind + " (string) or null", v);
            return false;
        }
        std::string err;
        out = Assets::Load<A>(v.AsString(), err);
        if (!out) {
            ctx.Fail(std::string("a path to ") + A::kAssetKind + " (" + err + ")", v);
            return false;
        }
        return true;
    }
    static Value Write(const std::shared_ptr<const A>& a) {
        return a ? Value(a->assetPath) : Value();
    }
    static std::string Name() { return std::string(A::kAssetKind); }
};

}  // namespace eng
