/*
 * Looks up component types, fields and methods by name, and converts loosely typed arguments and
 * values to what they need. Registration hands a filled type to TypeRegistry::Add, which records
 * its chain of bases and owns it from then on, so the pointers given out by Find and All last as
 * long as the registry. The ArgTo functions serve calls by name and throw on a misfit, whereas
 * ReadRecord reports to the context and returns false.
 */
#include "engine/core/TypeInfo.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Component.h"

namespace eng {

const char* ArgKindName(ArgKind k) {
    switch (k) {
        case ArgKind::None:
            return "nothing";
        case ArgKind::Int:
            return "an int";
        case ArgKind::Float:
            return "a float";
        case ArgKind::String:
            return "a string";
        case ArgKind::Bool:
            return "a bool";
    }
    return "?";
}

// The pointer goes into the fields vector, so adding a field afterwards can leave it dangling.
const FieldInfo* ComponentType::FindField(std::string_view n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* ComponentType::FindMethod(std::string_view n) const {
    for (const auto& m : methods)
        if (m.name == n) return &m;
    return nullptr;
}

int ComponentType::MethodIndex(std::string_view n) const {
    for (size_t i = 0; i < methods.size(); ++i)
        if (methods[i].name == n) return static_cast<int>(i);
    return -1;
}

// Walks the base chain, for IsA when either lineage is still empty, as it is before Add.
bool ComponentType::IsAByBase(const ComponentType& other) const {
    for (const ComponentType* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

TypeRegistry& TypeRegistry::Get() {
    // Made on the first call, because the ENG_REGISTER statics of different source files run in no
    // fixed order.
    static TypeRegistry r;
    return r;
}

// ComponentBuilder::Base leaves out the base's "enabled", so this puts one at the front of the
// type's fields, unless the type declared its own. Reading and copying go through SetEnabled, and
// a value that can't be read leaves the component as it was.
void TypeRegistry::AddEnabledField(ComponentType& t) {
    if (t.FindField("enabled")) return;
    FieldInfo f;
    f.name = "enabled";
    f.typeName = [] { return std::string("bool"); };
    f.read = [](void* obj, const Value& v, ReadContext& ctx) {
        bool on = true;
        if (!Codec<bool>::Read(on, v, ctx)) return false;
        static_cast<Component*>(obj)->SetEnabled(on);
        return true;
    };
    f.write = [](const void* obj) { return Value(static_cast<const Component*>(obj)->enabled()); };
    f.copy = [](void* dst, const void* src) {
        static_cast<Component*>(dst)->SetEnabled(static_cast<const Component*>(src)->enabled());
    };
    t.fields.insert(t.fields.begin(), std::move(f));
}

const ComponentType& TypeRegistry::Add(std::unique_ptr<ComponentType> t) {
    if (byName_.count(t->name))
        throw std::logic_error("component type registered twice: " + t->name);
    // Collected from the type up, then reversed to run from the root down. For C derived from B
    // derived from A the lineage is A, B, C, so C.IsA(B) only compares the entry at index 1.
    for (const ComponentType* b = t.get(); b; b = b->base) t->lineage.push_back(b);
    std::reverse(t->lineage.begin(), t->lineage.end());
    const ComponentType& ref = *t;
    byName_[t->name] = &ref;
    types_.push_back(std::move(t));
    return ref;
}

const ComponentType* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

std::vector<const ComponentType*> TypeRegistry::All() const {
    std::vector<const ComponentType*> out;
    for (const auto& t : types_) out.push_back(t.get());
    return out;
}

namespace detail {

[[noreturn]] static void BadArg(const CallArg& a, const std::string& method, const char* wanted) {
    // Kept in the order of CallArg's alternatives, as index() picks the text.
    static const char* kinds[] = {"no argument", "an int", "a float", "a string", "a bool"};
    throw std::invalid_argument(method + " takes " + wanted + ", not " + kinds[a.index()]);
}

int ArgToInt(const CallArg& a, const std::string& m) {
    if (auto* i = std::get_if<int>(&a)) return *i;
    if (auto* s = std::get_if<std::string>(&a)) {
        try {
            size_t used = 0;
            int v = std::stoi(*s, &used);
            // "12" uses both characters and gives 12; "12px" stops after two of four and is
            // refused, as is a text that makes stoi throw.
            if (used == s->size()) return v;
        } catch (const std::exception&) {
        }
    }
    BadArg(a, m, "an int");
}

float ArgToFloat(const CallArg& a, const std::string& m) {
    if (auto* f = std::get_if<float>(&a)) return *f;
    if (auto* i = std::get_if<int>(&a)) return static_cast<float>(*i);
    if (auto* s = std::get_if<std::string>(&a)) {
        try {
            size_t used = 0;
            float v = std::stof(*s, &used);
            if (used == s->size()) return v;
        } catch (const std::exception&) {
        }
    }
    BadArg(a, m, "a float");
}

// No argument becomes an empty text and an int its digits; floats and bools are refused.
std::string ArgToString(const CallArg& a, const std::string& m) {
    if (auto* s = std::get_if<std::string>(&a)) return *s;
    if (auto* i = std::get_if<int>(&a)) return std::to_string(*i);
    if (std::holds_alternative<std::monostate>(a)) return {};
    BadArg(a, m, "a string");
}

bool ArgToBool(const CallArg& a, const std::string& m) {
    if (auto* b = std::get_if<bool>(&a)) return *b;
    if (auto* i = std::get_if<int>(&a)) return *i != 0;
    if (auto* s = std::get_if<std::string>(&a)) {
        if (*s == "true") return true;
        if (*s == "false") return false;
    }
    BadArg(a, m, "a bool");
}

bool ReadRecord(void* obj, const std::vector<FieldInfo>& fields, const Value& v, ReadContext& ctx) {
    if (!v.IsObject()) {
        ctx.Fail("an object", v);
        return false;
    }
    bool ok = true;
    for (const auto& [key, val] : v.AsObject()) {
        const FieldInfo* f = nullptr;
        for (const auto& fi : fields)
            if (fi.name == key) f = &fi;
        SubPathScope s(ctx, "." + key);
        if (!f) {
            ctx.Fail("a known field (there is no field \"" + key + "\")", val);
            ok = false;
            continue;
        }
        // The read stands before ok so that an earlier failure doesn't skip it: later fields are
        // still read and their errors reported.
        ok = f->read(obj, val, ctx) && ok;
    }
    return ok;
}

Value WriteRecord(const void* obj, const std::vector<FieldInfo>& fields) {
    Value o = Value::MakeObject();
    for (const auto& f : fields) o.Set(f.name, f.write(obj));
    return o;
}

}  // namespace detail
}  // namespace eng

namespace eng::detail {

Object* ComponentNamed(Object* o, std::string_view typeName) {
    const ComponentType* want = TypeRegistry::Get().Find(typeName);
    if (!want) return nullptr;
    // IsA also accepts a component whose type derives from the named one.
    return FirstComponentMatching(o, [want](Component* c) { return c->Type().IsA(*want); });
}

}  // namespace eng::detail
