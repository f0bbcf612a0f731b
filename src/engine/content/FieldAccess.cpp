/*
 * Reads and writes fields of live objects through text addresses. The overloads taking text parse
 * it into an ObjectAddress and hand over to the overloads taking one, which resolve the object and
 * component and then either use ObjectField for the "GameObject" pseudo-type or the component's
 * own field table. Component fields travel as whole Values: a part is reached by stepping into a
 * written-out copy, so setting a part means writing the field out, changing the copy and reading
 * all of it back. Failures return false with the reason in err.
 */
#include "engine/content/FieldAccess.h"

#include "engine/content/ContentLoader.h"
#include "engine/content/Json.h"
#include "engine/core/World.h"

namespace eng {

namespace {

// A null comp with a set go means the "GameObject" pseudo-type was addressed; GetField and
// SetField branch on that. The pointers are borrowed from the world and are used within one call
// only.
struct Address {
    GameObject* go = nullptr;
    Component* comp = nullptr;
    ObjectAddress at;
};

bool Resolve(World& w, const ObjectAddress& at, Address& out, std::string& err) {
    out.at = at;
    out.go = w.FindPath(at.path);
    if (!out.go) {
        err = "no object at path \"" + at.path + "\"";
        return false;
    }
    // Leaves comp null on purpose, and must come before the component lookup, which would
    // otherwise report a missing component.
    if (at.component == "GameObject") return true;
    out.comp =
        at.component == "Transform" ? out.go->transform() : out.go->GetComponent(at.component);
    if (!out.comp) {
        err = "object \"" + at.path + "\" has no component " + at.component;
        return false;
    }
    return true;
}

// Walks ".x" / "[i]" steps into a value.
Value* Step(Value* v, const std::vector<AddressStep>& steps, std::string& err) {
    // The result points into the tree passed in, so the caller must keep that tree alive and can
    // assign through the pointer. With no steps it is v itself.
    for (const AddressStep& s : steps) {
        if (!s.IsIndex()) {
            Value* next = nullptr;
            // A value that isn't an object leaves next null and gets the same "no member" message
            // as an unknown name.
            if (v->IsObject())
                for (auto& [k, m] : v->AsObject())
                    if (k == s.member) next = &m;
            if (!next) {
                err = "no member \"" + s.member + "\"";
                return nullptr;
            }
            v = next;
        } else {
            // An index equal to the size is refused too, so a list of 3 takes 0 to 2 and can't be
            // lengthened by setting one past its end.
            if (!v->IsArray() || s.index >= v->size()) {
                err = "index " + s.Text() + " is out of range";
                return nullptr;
            }
            v = &v->AsArray()[s.index];
        }
    }
    return v;
}

// Callers pass either get or set and leave the other null. Each branch checks the new value before
// it assigns, so a refused one changes nothing. In the short returns the comma fills err first and
// then yields false.
bool ObjectField(GameObject* go, const std::string& f, Value* get, const Value* set,
                 std::string& err) {
    if (f == "active") {
        if (get) *get = go->activeSelf();
        if (set) {
            if (!set->IsBool()) return err = "active takes true or false", false;
            go->SetActive(set->AsBool());
        }
    } else if (f == "activeInHierarchy") {
        if (set) return err = "activeInHierarchy can't be set; set active", false;
        if (get) *get = go->activeInHierarchy();
    } else if (f == "name" || f == "tag") {
        // A reference, so the one branch reads and writes whichever of the two strings was named.
        std::string& s = f == "name" ? go->name : go->tag;
        if (get) *get = s;
        if (set) {
            if (!set->IsString()) return err = f + " takes a string", false;
            // Paths and addresses must still find the object by its name.
            if (f == "name" && !IsObjectName(set->AsString()))
                return err = std::string("name must be ") + kObjectNameRule, false;
            s = set->AsString();
        }
    } else if (f == "layer") {
        if (get) *get = go->layer;
        if (set) {
            // As content takes it: a whole number 0 to 31, or a layer's name.
            int layer = -1;
            if (set->IsNumber()) {
                double d = set->AsNumber();
                // The range test must come before the cast, since converting a double that doesn't
                // fit an int is undefined. The round trip then rejects fractions: 5.5 becomes 5,
                // which differs, while 5.0 passes.
                if (d >= 0 && d <= 31 && d == static_cast<double>(static_cast<int>(d)))
                    layer = static_cast<int>(d);
            } else if (set->IsString()) {
                layer = ContentLoader::LayerFromName(set->AsString());
            }
            // Covers a bad number, an unknown name and a value of another kind alike, since each
            // leaves layer negative.
            if (layer < 0)
                return err =
                           "layer takes a layer number 0 to 31 or a layer name, not " + set->Dump(),
                       false;
            go->layer = layer;
        }
    } else {
        err = "GameObject has no field \"" + f + "\" (active, activeInHierarchy, name, tag, layer)";
        return false;
    }
    return true;
}

// Reads a value typed at the console: handles are looked up in the world now.
class ConsoleContext : public ReadContext {
public:
    explicit ConsoleContext(World& w) : w_(w) {}
    // Keeps the first failure only, as later ones may just follow from it. The pieces of subPath
    // are joined in front to show which part of the value was wrong.
    void Fail(const std::string& expected, const Value& found) override {
        std::string where;
        for (const auto& p : subPath) where += p;
        if (error.empty())
            error = (where.empty() ? "" : where + ": ") + "expected " + expected + ", found " +
                    DescribeValue(found);
    }
    void DeferRef(const std::string& path, const std::string& wanted,
                  std::function<bool(Object*)> assign) override {
        // Resolves at once instead of queueing, because the objects a console value can name
        // already exist. A bare path gives the GameObject itself, and a path with ":Type" gives
        // that component.
        ObjectAddress at;
        std::string why;
        Object* o = nullptr;
        if (ParseAddress(path, AddressForm::Target, at, why)) {
            GameObject* go = w_.FindPath(at.path);
            o = go;
            if (go && !at.component.empty())
                o = at.component == "Transform" ? go->transform() : go->GetComponent(at.component);
        }
        // A malformed path, a missing object and a target that assign turns down all end in the
        // same message; the parser's own reason in why is not passed on.
        if (!o || !assign(o)) Fail("a reference to " + wanted, Value(path));
    }
    std::string error;

private:
    World& w_;
};

}  // namespace

bool ParseFieldAddress(const std::string& text, ObjectAddress& out, std::string& err) {
    std::string why;
    if (ParseAddress(text, AddressForm::Field, out, why)) return true;
    err = "\"" + text + "\" is not OBJECT_PATH:Component.field: " + why;
    return false;
}

bool GetField(World& w, const std::string& address, Value& out, std::string& err) {
    ObjectAddress at;
    // The && stops at a failed parse, so err keeps the parser's message and the world isn't
    // touched.
    return ParseFieldAddress(address, at, err) && GetField(w, at, out, err);
}

bool SetField(World& w, const std::string& address, const Value& v, std::string& err) {
    ObjectAddress at;
    return ParseFieldAddress(address, at, err) && SetField(w, at, v, err);
}

bool GetField(World& w, const ObjectAddress& at, Value& out, std::string& err) {
    Address a;
    if (!Resolve(w, at, a, err)) return false;
    Value whole;
    if (!a.comp) {
        if (!ObjectField(a.go, at.member, &whole, nullptr, err)) return false;
    } else {
        const FieldInfo* f = a.comp->Type().FindField(at.member);
        if (!f) {
            err = at.component + " has no field \"" + at.member + "\"";
            return false;
        }
        whole = f->write(static_cast<const Component*>(a.comp));
    }
    // v points into the local whole, so it has to be copied to out before returning. On failure
    // out is left alone.
    Value* v = Step(&whole, at.steps, err);
    if (!v) return false;
    out = *v;
    return true;
}

bool SetField(World& w, const ObjectAddress& at, const Value& value, std::string& err) {
    Address a;
    if (!Resolve(w, at, a, err)) return false;
    if (!a.comp) {
        if (!at.steps.empty()) return err = "GameObject fields have no parts", false;
        return ObjectField(a.go, at.member, nullptr, &value, err);
    }
    const FieldInfo* f = a.comp->Type().FindField(at.member);
    if (!f) {
        err = at.component + " has no field \"" + at.member + "\"";
        return false;
    }
    // Without steps the new value replaces the field. With steps, as in "spawnedPapers[0]", the
    // current list is written out, item 0 is replaced in the copy, and the other items go back as
    // they were.
    Value whole = value;
    if (!at.steps.empty()) {
        whole = f->write(static_cast<const Component*>(a.comp));
        Value* part = Step(&whole, at.steps, err);
        if (!part) return false;
        *part = value;
    }
    // A rejected value must leave the field as it was: keep a copy to put back.
    Value before = f->write(static_cast<const Component*>(a.comp));
    ConsoleContext ctx(w);
    bool ok = f->read(static_cast<Component*>(a.comp), whole, ctx);
    // Both signs are needed: a reader may return true and still have reported a problem through
    // the context.
    if (!ok || !ctx.error.empty()) {
        // A second context keeps complaints made while restoring out of ctx.error, which the
        // message below reports.
        ConsoleContext restore(w);
        f->read(static_cast<Component*>(a.comp), before, restore);
        err = at.component + "." + at.member + ": " +
              (ctx.error.empty() ? "not accepted" : ctx.error);
        return false;
    }
    return true;
}

}  // namespace eng
