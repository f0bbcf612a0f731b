#pragma once
// The one place each component type declares its fields and its methods that
// may be called by name. That declaration serves content loading, cloning,
// the console's get/set/call, timed invocations, animation events and button
// bindings.
//
//   class Door : public eng::Behaviour {
//       ENG_COMPONENT(Door)
//   public:
//       float openAngle = 90;
//       void Open();
//       static void Reflect(eng::ComponentBuilder<Door>& b) {
//           b.Field("openAngle", &Door::openAngle).Method("Open", &Door::Open);
//       }
//   };
//   ENG_REGISTER(Door)   // in Door.cpp

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Codec.h"

namespace eng {

class Component;

// The argument of a call by name: none, or one int, float, string or bool.
using CallArg = std::variant<std::monostate, int, float, std::string, bool>;
enum class ArgKind { None, Int, Float, String, Bool };
const char* ArgKindName(ArgKind k);

struct FieldInfo {
    std::string name;
    // What the field holds, for messages; a function, as naming a handle's
    // target type may need that type's own registration.
    std::string (*typeName)() = nullptr;
    // `obj` points at the holder: the Component for component fields, the
    // record itself for record fields.
    std::function<bool(void* obj, const Value&, ReadContext&)> read;
    std::function<Value(const void* obj)> write;
    std::function<void(void* dst, const void* src)> copy;
    std::function<void(void* obj, RefVisitor&)> visitRefs;  // empty when it holds no handles
};

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const CallArg&)> call;
    // Whether `member`, a pointer to member function of type `memberType`, is
    // the one bound under this name: game code schedules by member.
    std::function<bool(const std::type_info& memberType, const void* member)> binds;
    // A method of two or more arguments (a text and a delay) is called with
    // them all, from the console only: each one's kind, and the call. Empty
    // for the others; `call` refuses such a method's one-argument calls.
    std::vector<ArgKind> args;
    std::function<void(Component&, const std::vector<CallArg>&)> callWith;
};

class ComponentType {
public:
    std::string name;
    const ComponentType* base = nullptr;
    std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    bool hasUpdate = false, hasFixedUpdate = false, hasLateUpdate = false;
    // The chain of bases from the root down to this type, set on registration:
    // "is a" is then one comparison at the other type's depth.
    std::vector<const ComponentType*> lineage;
    // Whether a component is one of these by C++ inheritance. GetComponent
    // answers by IsA instead, and a test holds the two to the same answer.
    bool (*isInstance)(const Component&) = nullptr;

    [[nodiscard]] const FieldInfo* FindField(std::string_view n) const;
    [[nodiscard]] const MethodInfo* FindMethod(std::string_view n) const;
    [[nodiscard]] int MethodIndex(std::string_view n) const;
    // The index of the method bound to this member function; -1 when none is.
    template <class F>
    [[nodiscard]] int MemberIndex(F member) const {
        static_assert(std::is_member_function_pointer_v<F>);
        for (size_t i = 0; i < methods.size(); ++i)
            if (methods[i].binds && methods[i].binds(typeid(F), &member))
                return static_cast<int>(i);
        return -1;
    }
    [[nodiscard]] bool IsA(const ComponentType& other) const {
        const size_t d = other.lineage.size();
        if (d == 0 || lineage.empty()) return IsAByBase(other);
        return d <= lineage.size() && lineage[d - 1] == &other;
    }

private:
    [[nodiscard]] bool IsAByBase(const ComponentType& other) const;
};

namespace detail {
template <class M>
std::string CodecName() {
    return std::string(Codec<M>::Name());
}

template <class Holder, class T, class M, class C>
FieldInfo MakeField(std::string name, M C::*mp) {
    FieldInfo f;
    f.name = std::move(name);
    f.typeName = &CodecName<M>;
    auto self = [](void* p) -> T* { return static_cast<T*>(static_cast<Holder*>(p)); };
    auto cself = [](const void* p) -> const T* {
        return static_cast<const T*>(static_cast<const Holder*>(p));
    };
    f.read = [mp, self](void* obj, const Value& v, ReadContext& ctx) {
        return Codec<M>::Read(self(obj)->*mp, v, ctx);
    };
    f.write = [mp, cself](const void* obj) { return Codec<M>::Write(cself(obj)->*mp); };
    f.copy = [mp, self, cself](void* dst, const void* src) { self(dst)->*mp = cself(src)->*mp; };
    if constexpr (HasRefs<M>())
        f.visitRefs = [mp, self](void* obj, RefVisitor& vis) {
            Codec<M>::VisitRefs(self(obj)->*mp, vis);
        };
    return f;
}

// The same field, held to [lo, hi]: a value outside is refused and the field
// keeps what it had, whether the value comes from content or the console.
template <class Holder, class T, class M, class C>
FieldInfo MakeRangedField(std::string name, M C::*mp, M lo, M hi) {
    static_assert(std::is_arithmetic_v<M> && !std::is_same_v<M, bool>,
                  "a range belongs to a number field");
    FieldInfo f = MakeField<Holder, T, M, C>(std::move(name), mp);
    auto self = [](void* p) -> T* { return static_cast<T*>(static_cast<Holder*>(p)); };
    f.read = [mp, self, lo, hi](void* obj, const Value& v, ReadContext& ctx) {
        M tmp = self(obj)->*mp;
        if (!Codec<M>::Read(tmp, v, ctx)) return false;
        if (!(tmp >= lo && tmp <= hi)) {
            ctx.Fail(
                RangeText(static_cast<double>(lo), static_cast<double>(hi), std::is_integral_v<M>),
                v);
            return false;
        }
        self(obj)->*mp = tmp;
        return true;
    };
    return f;
}

// The same field, taking only values `ok` accepts: another is refused (the
// message says what was `expected`) and the field keeps what it had.
template <class Holder, class T, class M, class C>
FieldInfo MakeCheckedField(std::string name, M C::*mp, bool (*ok)(const M&), const char* expected) {
    FieldInfo f = MakeField<Holder, T, M, C>(std::move(name), mp);
    auto self = [](void* p) -> T* { return static_cast<T*>(static_cast<Holder*>(p)); };
    f.read = [mp, self, ok, expected](void* obj, const Value& v, ReadContext& ctx) {
        M tmp = self(obj)->*mp;
        if (!Codec<M>::Read(tmp, v, ctx)) return false;
        if (!ok(tmp)) {
            ctx.Fail(expected, v);
            return false;
        }
        self(obj)->*mp = tmp;
        return true;
    };
    return f;
}

// The same, with `ok` seeing the whole component once all its fields are read
// (a slider's maximum against its minimum). At the console, where the check
// runs at once, a refused value leaves the field as it was.
template <class Holder, class T, class M, class C>
FieldInfo MakeComponentCheckedField(std::string name, M C::*mp, bool (*ok)(const T&, const M&),
                                    const char* expected) {
    FieldInfo f = MakeField<Holder, T, M, C>(std::move(name), mp);
    auto self = [](void* p) -> T* { return static_cast<T*>(static_cast<Holder*>(p)); };
    f.read = [mp, self, ok, expected](void* obj, const Value& v, ReadContext& ctx) {
        T* me = self(obj);
        const M old = me->*mp;
        M tmp = old;
        if (!Codec<M>::Read(tmp, v, ctx)) return false;
        me->*mp = tmp;
        auto refused = std::make_shared<bool>(false);
        ctx.DeferCheck([me, mp, ok, expected, v, refused](std::string& exp, Value& found) {
            if (ok(*me, me->*mp)) return true;
            *refused = true;
            exp = expected;
            found = v;
            return false;
        });
        if (*refused) me->*mp = old;
        return !*refused;
    };
    return f;
}

// A field held in an element of an array member: `at` finds the element in
// the component (or record) `T`.
template <class Holder, class T, class E, class At>
FieldInfo MakeElementField(std::string name, At at) {
    FieldInfo f;
    f.name = std::move(name);
    f.typeName = &CodecName<E>;
    auto self = [](void* p) -> T& { return *static_cast<T*>(static_cast<Holder*>(p)); };
    auto cself = [](const void* p) -> T& {
        return *const_cast<T*>(static_cast<const T*>(static_cast<const Holder*>(p)));
    };
    f.read = [at, self](void* obj, const Value& v, ReadContext& ctx) {
        return Codec<E>::Read(at(self(obj)), v, ctx);
    };
    f.write = [at, cself](const void* obj) {
        return Codec<E>::Write(static_cast<const E&>(at(cself(obj))));
    };
    f.copy = [at, self, cself](void* dst, const void* src) { at(self(dst)) = at(cself(src)); };
    if constexpr (HasRefs<E>())
        f.visitRefs = [at, self](void* obj, RefVisitor& vis) {
            Codec<E>::VisitRefs(at(self(obj)), vis);
        };
    return f;
}

template <class T>
struct IsStdArray : std::false_type {};
template <class E, size_t N>
struct IsStdArray<std::array<E, N>> : std::true_type {};

// One field per element of `std::array` member `mp`, named by `name(i)`; an
// array of arrays names its elements by `name(i, j)`.
template <class Holder, class T, class A, class C, class Namer>
void AddElementFields(std::vector<FieldInfo>& out, A C::*mp, const Namer& name) {
    using E = typename A::value_type;
    constexpr size_t N = std::tuple_size_v<A>;
    for (size_t i = 0; i < N; ++i) {
        if constexpr (IsStdArray<E>::value &&
                      std::is_invocable_r_v<std::string, Namer, size_t, size_t>) {
            using E2 = typename E::value_type;
            for (size_t j = 0; j < std::tuple_size_v<E>; ++j)
                out.push_back(MakeElementField<Holder, T, E2>(
                    name(i, j), [mp, i, j](T& t) -> E2& { return (t.*mp)[i][j]; }));
        } else {
            out.push_back(MakeElementField<Holder, T, E>(
                name(i), [mp, i](T& t) -> E& { return (t.*mp)[i]; }));
        }
    }
}

template <class A>
ArgKind ArgKindOf() {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, int>)
        return ArgKind::Int;
    else if constexpr (std::is_same_v<D, float>)
        return ArgKind::Float;
    else if constexpr (std::is_same_v<D, std::string>)
        return ArgKind::String;
    else if constexpr (std::is_same_v<D, bool>)
        return ArgKind::Bool;
    else
        static_assert(sizeof(A) == 0,
                      "methods called by name take no argument or one int, float, string or bool");
}

// Converts a call argument to what the method takes; throws with a clear
// message when it cannot.
int ArgToInt(const CallArg& a, const std::string& method);
float ArgToFloat(const CallArg& a, const std::string& method);
std::string ArgToString(const CallArg& a, const std::string& method);
bool ArgToBool(const CallArg& a, const std::string& method);

template <class A>
std::decay_t<A> ArgAs(const CallArg& a, const std::string& m) {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, int>)
        return ArgToInt(a, m);
    else if constexpr (std::is_same_v<D, float>)
        return ArgToFloat(a, m);
    else if constexpr (std::is_same_v<D, std::string>)
        return ArgToString(a, m);
    else
        return ArgToBool(a, m);
}
}  // namespace detail

// A type's registered name as a template argument: HandleByName<"Stamp">.
template <size_t N>
struct TypeName {
    constexpr TypeName(const char (&s)[N]) {  // NOLINT: written as a plain string
        for (size_t i = 0; i < N; ++i) text[i] = s[i];
    }
    char text[N];
};

namespace detail {
// The component of `o` (or `o` itself) that is a registered `typeName`.
Object* ComponentNamed(Object* o, std::string_view typeName);

// A handle field whose target type this file need not see: it is told by
// its registered name, so content is checked as for any handle.
template <TypeName Name, class Holder, class T, class R, class C>
FieldInfo MakeHandleByName(std::string name, R C::*mp) {
    static_assert(std::is_base_of_v<RefBase, R>, "a handle field");
    FieldInfo f;
    f.name = std::move(name);
    f.typeName = [] { return "reference to " + std::string(Name.text); };
    auto self = [](void* p) -> T* { return static_cast<T*>(static_cast<Holder*>(p)); };
    auto cself = [](const void* p) -> const T* {
        return static_cast<const T*>(static_cast<const Holder*>(p));
    };
    f.read = [mp, self](void* obj, const Value& v, ReadContext& ctx) {
        RefBase& out = self(obj)->*mp;
        out.Reset();
        if (v.IsNull()) return true;
        if (!v.IsString()) {
            ctx.Fail("an object path (string) or null", v);
            return false;
        }
        ctx.DeferRefIn(v.AsString(), Name.text, out,
                       [](Object* o) { return ComponentNamed(o, Name.text); });
        return true;
    };
    f.write = [mp, cself](const void* obj) {
        const Object* o = static_cast<const RefBase&>(cself(obj)->*mp).Resolve();
        return o ? Value(PathOfObject(o)) : Value();
    };
    f.copy = [mp, self, cself](void* dst, const void* src) {
        static_cast<RefBase&>(self(dst)->*mp) = static_cast<const RefBase&>(cself(src)->*mp);
    };
    f.visitRefs = [mp, self](void* obj, RefVisitor& vis) { vis.Visit(self(obj)->*mp); };
    return f;
}
}  // namespace detail

template <class T>
class ComponentBuilder {
public:
    explicit ComponentBuilder(ComponentType& t) : type_(t) {}

    // A handle to a component of a type this file does not include, named as
    // it is registered: the ray's handles to the things its rows use.
    template <TypeName Name, class R, class C>
    ComponentBuilder& HandleByName(std::string name, R C::*mp) {
        type_.fields.push_back(
            detail::MakeHandleByName<Name, Component, T, R, C>(std::move(name), mp));
        return *this;
    }

    template <class M, class C>
    ComponentBuilder& Field(std::string name, M C::*mp) {
        type_.fields.push_back(detail::MakeField<Component, T, M, C>(std::move(name), mp));
        return *this;
    }
    // A number field that takes only values from lo to hi.
    template <class M, class C>
    ComponentBuilder& Field(std::string name, M C::*mp, std::type_identity_t<M> lo,
                            std::type_identity_t<M> hi) {
        type_.fields.push_back(
            detail::MakeRangedField<Component, T, M, C>(std::move(name), mp, lo, hi));
        return *this;
    }

    // A field that takes only the values `ok` accepts (a size above zero).
    template <class M, class C>
    ComponentBuilder& Field(std::string name, M C::*mp, bool (*ok)(const M&),
                            const char* expected) {
        type_.fields.push_back(
            detail::MakeCheckedField<Component, T, M, C>(std::move(name), mp, ok, expected));
        return *this;
    }

    // A field whose values `ok` judges against the rest of the component.
    template <class M, class C>
    ComponentBuilder& Field(std::string name, M C::*mp, bool (*ok)(const T&, const M&),
                            const char* expected) {
        type_.fields.push_back(detail::MakeComponentCheckedField<Component, T, M, C>(
            std::move(name), mp, ok, expected));
        return *this;
    }

    // The elements of an array member, each a field under its own numbered
    // name, as content, the console and saved games know them:
    //   b.Elements(&Computer::announcements, [](size_t i) {
    //       return "announcement" + std::to_string(i + 1); });
    // An array of arrays is named by (i, j).
    template <class A, class C, class Namer>
    ComponentBuilder& Elements(A C::*mp, Namer name) {
        static_assert(detail::IsStdArray<A>::value, "Elements takes a std::array member");
        detail::AddElementFields<Component, T>(type_.fields, mp, name);
        return *this;
    }

    template <class C, class R>
    ComponentBuilder& Method(std::string name, R (C::*fn)()) {
        MethodInfo m{name, ArgKind::None, {}, {}, {}, {}};
        m.call = [fn](Component& c, const CallArg&) { (static_cast<T&>(c).*fn)(); };
        m.binds = Binds(fn);
        Add(std::move(m));
        return *this;
    }
    template <class C, class R, class A>
    ComponentBuilder& Method(std::string name, R (C::*fn)(A)) {
        MethodInfo m{name, detail::ArgKindOf<A>(), {}, {}, {}, {}};
        m.call = [fn, name](Component& c, const CallArg& a) {
            (static_cast<T&>(c).*fn)(detail::ArgAs<A>(a, name));
        };
        m.binds = Binds(fn);
        Add(std::move(m));
        return *this;
    }
    template <class C, class R, class A1, class A2, class... As>
    ComponentBuilder& Method(std::string name, R (C::*fn)(A1, A2, As...)) {
        MethodInfo m{name,
                     ArgKind::None,
                     {},
                     {},
                     {detail::ArgKindOf<A1>(), detail::ArgKindOf<A2>(), detail::ArgKindOf<As>()...},
                     {}};
        const size_t count = m.args.size();
        m.call = [name, count](Component&, const CallArg&) {
            throw std::invalid_argument(name + " takes " + std::to_string(count) +
                                        " arguments; it is called by name from the console only");
        };
        m.callWith = [fn, name](Component& c, const std::vector<CallArg>& a) {
            CallWith(static_cast<T&>(c), fn, name, a, std::index_sequence_for<A1, A2, As...>());
        };
        Add(std::move(m));
        return *this;
    }

    // A value read and written through accessors rather than a member.
    template <class V, class G, class S>
    ComponentBuilder& Property(std::string name, G get, S set) {
        static_assert(!HasRefs<V>(), "handles are fields, not properties");
        FieldInfo f;
        f.name = std::move(name);
        f.typeName = &detail::CodecName<V>;
        f.read = [get, set](void* obj, const Value& v, ReadContext& ctx) {
            T& t = Self(obj);
            V tmp = get(static_cast<const T&>(t));
            if (!Codec<V>::Read(tmp, v, ctx)) return false;
            set(t, tmp);
            return true;
        };
        f.write = [get](const void* obj) {
            return Codec<V>::Write(get(static_cast<const T&>(Self(const_cast<void*>(obj)))));
        };
        f.copy = [get, set](void* dst, const void* src) {
            set(Self(dst), get(static_cast<const T&>(Self(const_cast<void*>(src)))));
        };
        type_.fields.push_back(std::move(f));
        return *this;
    }

    // Takes the fields and methods of a registered base component type.
    template <class B>
    ComponentBuilder& Base() {
        const ComponentType& b = B::StaticType();
        type_.base = &b;
        std::vector<FieldInfo> merged;
        for (const auto& f : b.fields)
            if (f.name != "enabled") merged.push_back(f);
        type_.fields.insert(type_.fields.begin(), merged.begin(), merged.end());
        for (const auto& m : b.methods)
            if (!type_.FindMethod(m.name)) type_.methods.push_back(m);
        return *this;
    }

private:
    static T& Self(void* p) { return *static_cast<T*>(static_cast<Component*>(p)); }
    template <class F>
    static auto Binds(F fn) {
        return [fn](const std::type_info& t, const void* member) {
            return t == typeid(F) && *static_cast<const F*>(member) == fn;
        };
    }
    template <class C, class R, class... As, size_t... I>
    static void CallWith(T& t, R (C::*fn)(As...), const std::string& name,
                         const std::vector<CallArg>& a, std::index_sequence<I...>) {
        if (a.size() != sizeof...(As))
            throw std::invalid_argument(name + " takes " + std::to_string(sizeof...(As)) +
                                        " arguments");
        (t.*fn)(detail::ArgAs<As>(a[I], name)...);
    }
    void Add(MethodInfo m) {
        for (auto& old : type_.methods)
            if (old.name == m.name) {
                old = std::move(m);  // a derived type's method hides its base's
                return;
            }
        type_.methods.push_back(std::move(m));
    }
    ComponentType& type_;
};

template <class R>
class RecordBuilder {
public:
    explicit RecordBuilder(std::vector<FieldInfo>& f) : fields_(f) {}
    template <class M, class C>
    RecordBuilder& Field(std::string name, M C::*mp) {
        fields_.push_back(detail::MakeField<R, R, M, C>(std::move(name), mp));
        return *this;
    }

private:
    std::vector<FieldInfo>& fields_;
};

template <Reflected R>
const std::vector<FieldInfo>& RecordFields() {
    static const std::vector<FieldInfo> fields = [] {
        std::vector<FieldInfo> f;
        RecordBuilder<R> b(f);
        R::Reflect(b);
        return f;
    }();
    return fields;
}

namespace detail {
bool ReadRecord(void* obj, const std::vector<FieldInfo>& fields, const Value& v, ReadContext& ctx);
Value WriteRecord(const void* obj, const std::vector<FieldInfo>& fields);
}  // namespace detail

template <Reflected R>
struct Codec<R> {
    static constexpr bool kHasRefs = true;  // conservatively searched
    static bool Read(R& out, const Value& v, ReadContext& ctx) {
        return detail::ReadRecord(&out, RecordFields<R>(), v, ctx);
    }
    static Value Write(const R& r) { return detail::WriteRecord(&r, RecordFields<R>()); }
    static void VisitRefs(R& r, RefVisitor& vis) {
        for (const auto& f : RecordFields<R>())
            if (f.visitRefs) {
                VisitStep s(vis, [&f] { return "." + f.name; });
                f.visitRefs(&r, vis);
            }
    }
    static const char* Name() { return "record"; }
};

class TypeRegistry {
public:
    static TypeRegistry& Get();

    template <class T>
    const ComponentType& Register(const char* name) {
        auto t = std::make_unique<ComponentType>();
        t->name = name;
        if constexpr (!std::is_abstract_v<T>)
            t->create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        ComponentBuilder<T> b(*t);
        if constexpr (requires(ComponentBuilder<T> & bb) { T::Reflect(bb); }) T::Reflect(b);
        AddEnabledField(*t);
        t->hasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        t->hasFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
        t->hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
        t->isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        return Add(std::move(t));
    }

    [[nodiscard]] const ComponentType* Find(std::string_view name) const;
    [[nodiscard]] std::vector<const ComponentType*> All() const;

private:
    static void AddEnabledField(ComponentType& t);
    const ComponentType& Add(std::unique_ptr<ComponentType> t);
    std::vector<std::unique_ptr<ComponentType>> types_;
    std::unordered_map<std::string, const ComponentType*> byName_;
};

namespace detail {
// T declares its own registry entry (ENG_COMPONENT(T) in its body), so its
// type record tells whether a component is a T. A class that only inherits
// one, or an interface, is asked by a cast.
template <class T>
concept OwnComponentType = requires {
    typename T::EngRegisteredAs;
}
&&std::is_same_v<typename T::EngRegisteredAs, T>;
}  // namespace detail

template <class T>
std::string TypeLabel() {
    if constexpr (std::is_same_v<T, GameObject>)
        return "GameObject";
    else if constexpr (std::is_same_v<T, Object>)
        return "object";
    else
        return T::StaticType().name;
}

}  // namespace eng

// In the class body: declares the type's registry entry.
#define ENG_COMPONENT(T)                                \
    friend class ::eng::TypeRegistry;                   \
                                                        \
public:                                                 \
    using EngRegisteredAs = T;                          \
    static const ::eng::ComponentType& StaticType();    \
    const ::eng::ComponentType& Type() const override { \
        return T::StaticType();                         \
    }                                                   \
                                                        \
private:

// In the type's source file: registers it under its class name.
#define ENG_REGISTER(T)                                                                    \
    const ::eng::ComponentType& T::StaticType() {                                          \
        static const ::eng::ComponentType& t = ::eng::TypeRegistry::Get().Register<T>(#T); \
        return t;                                                                          \
    }                                                                                      \
    [[maybe_unused]] static const bool eng_registered_##T = (T::StaticType(), true);
