/*
 * Turns parsed JSON into objects in a world. A Builder walks a scene or template value depth
 * first, creating objects inside an open world batch, reading component fields and queueing the
 * handles and checks it meets. Resolve settles that queue once all the objects exist, and the
 * caller then ends the batch, or discards it if an error was counted. Template instances go
 * through the same walk with a scope of their own, chained to the scope around them. Errors are
 * gathered rather than thrown, so one pass can report many.
 */
#include "engine/content/ContentLoader.h"

#include <unordered_map>
#include <unordered_set>

#include "engine/content/Json.h"
#include "engine/content/ObjectAddress.h"
#include "engine/content/Template.h"
#include "engine/core/World.h"

namespace eng {

namespace {

// Stops a template that contains itself, directly or through others: 16 instances may be open
// inside one another, and the 17th is refused.
constexpr int kMaxTemplateNesting = 16;
// Errors past this number are counted but their text is dropped: 23 faults give 20 lines and "...
// and 3 more".
constexpr size_t kMaxErrors = 20;

// The objects one file (or one template instance) made, by the path they
// were written with.
struct Scope {
    std::unordered_map<std::string, GameObject*> byPath;
    // The scope the instance is written in, null for the outermost one. Lookup climbs this chain.
    const Scope* outer = nullptr;
};

// One Builder serves one load: Build once for each root, then Resolve, then ok() and Report().
// Messages take their place from files_, object_, component_, field_ and subPath, so code that
// moves through the data must keep these current before it can report anything.
class Builder : public ReadContext {
public:
    Builder(World& w, std::string file) : w_(w) { files_.push_back(std::move(file)); }

    void Fail(const std::string& expected, const Value& found) override {
        Error("expected " + expected + ", found " + DescribeValue(found));
    }

    void DeferRef(const std::string& path, const std::string& wanted,
                  std::function<bool(Object*)> assign) override {
        // Where() and the scope are captured now, because by the time Resolve runs the walk has
        // moved on and could no longer say where the handle was written.
        pending_.push_back({path, wanted, Where(), std::move(assign), scope_, {}, {}, {}, {}});
    }
    // A handle inside a component's field is found again when it resolves,
    // through the component's handle and the field's path: until then the
    // field may still be read again, or its container move its elements.
    void DeferRefIn(const std::string& path, const std::string& wanted, RefBase& slot,
                    std::function<Object*(Object*)> cast) override {
        // With no component field open there is no owner to come back through, so the base class
        // deals with the slot.
        if (!reading_) {
            ReadContext::DeferRefIn(path, wanted, slot, std::move(cast));
            return;
        }
        // Kept as a handle and not a plain pointer: if the component is gone by the time Resolve
        // runs, Assign gets null and skips it.
        RefBase owner;
        owner.Set(reading_);
        pending_.push_back(
            {path, wanted, Where(), {}, scope_, owner, field_, subPath, std::move(cast)});
    }

    void DeferCheck(Check check) override { checks_.push_back({Where(), std::move(check)}); }

    // Paths name objects, so no two children of one object share a name.
    void SiblingsNamedOnce(const std::vector<GameObject*>& kids, const std::string& under) {
        // The children's own components and fields may still be recorded here, and would put the
        // message in the wrong place.
        object_ = under;
        component_.clear();
        field_.clear();
        // The views point into the objects' own names, which must not change during the loop. Null
        // entries, from children that failed to build, are skipped. Three children named "Desk"
        // give two errors.
        std::unordered_set<std::string_view> seen;
        for (const GameObject* k : kids)
            if (k && !seen.insert(k->name).second)
                Error("two objects here are named \"" + k->name +
                      "\": a path must lead to one, so siblings are named apart");
    }

    void Error(const std::string& what) {
        // The count goes up even when the text is dropped, so ok() and the "more" line stay right
        // past the cap.
        if (errors_.size() < kMaxErrors) errors_.push_back(Where() + ": " + what);
        ++errorCount_;
    }

    // The two prefixes part ways inside a template. prefix is the path in the current scope, the
    // key Lookup searches by; worldPrefix is the path shown in messages. For an instance under
    // "Booth/" whose template root is "Citizen", the inner scope's key is "Citizen" while messages
    // say "Booth/Citizen". A null result means the error is already recorded.
    GameObject* Build(const Value& v, Transform* parent, Scope& scope, const std::string& prefix,
                      const std::string& worldPrefix);
    void Resolve();
    // A template checked alone: a handle to an object it does not hold is
    // found where the template is used, so it is not a fault here.
    void AllowOutwardHandles() { outwardOk_ = true; }
    bool ok() const { return errorCount_ == 0; }
    std::string Report() const {
        std::string s;
        for (const auto& e : errors_) s += e + "\n";
        if (errorCount_ > errors_.size())
            s += "... and " + std::to_string(errorCount_ - errors_.size()) + " more\n";
        return s;
    }

private:
    struct Pending {
        std::string path, wanted, where;
        std::function<bool(Object*)> assign;  // or, for a handle in a field:
        // Borrowed, so it must live until Resolve is done: template scopes are held in
        // templateScopes_, and the outermost one is a local of the function that runs the Builder.
        const Scope* scope;
        RefBase owner;                         // the component holding the field
        std::string field;                     // the field's name
        std::vector<std::string> sub;          // the path inside it
        std::function<Object*(Object*)> cast;  // the target to store, null if wrong
    };
    bool Assign(Pending& p, Object* target);

    // Leaves out the empty parts. Inside an instance the file is the template's, while the object
    // path is still the one leading down from the scene, so the two together show both where to
    // edit and which use failed.
    std::string Where() const {
        std::string s = files_.back();
        if (!object_.empty()) s += ": object " + object_;
        if (!component_.empty()) s += ": component " + component_;
        if (!field_.empty()) {
            s += ": field " + field_;
            for (const auto& p : subPath) s += p;
        }
        return s;
    }

    void ReadComponents(const Value& list, GameObject* go);
    bool ReadComponent(const Value& c, GameObject* go);
    void ApplyObjectKeys(const Value& v, GameObject* go, bool isInstance);
    void ApplyOverrides(const Value& set, GameObject* root);
    static bool MergeOverride(Value& templateRoot, const std::string& key, const Value& val);
    GameObject* BuildInstance(const Value& v, Transform* parent, Scope& scope,
                              const std::string& prefix, const std::string& worldPrefix);
    void Register(GameObject* go, Scope& scope, const std::string& key);
    Object* Lookup(const Pending& p, std::string& why) const;

    World& w_;
    // A stack: the file being built, then each template entered from it. Where() names the top
    // one.
    std::vector<std::string> files_;
    std::vector<std::string> errors_;
    size_t errorCount_ = 0;
    std::vector<Pending> pending_;
    std::vector<std::pair<std::string, Check>> checks_;
    // Pending entries and inner scopes hold pointers to these, so they stay until the Builder
    // goes; unique_ptr keeps their addresses fixed when the vector grows.
    std::vector<std::unique_ptr<Scope>> templateScopes_;
    std::vector<std::shared_ptr<const Template>> keepAlive_;
    const Scope* scope_ = nullptr;
    std::string object_, component_, field_;
    Component* reading_ = nullptr;  // the component whose field is being read
    int nesting_ = 0;
    bool outwardOk_ = false;
};

// A new object key has to be added here, or ApplyObjectKeys refuses it as unknown. "set" is listed
// although plain objects may not have it; that case gets a message of its own.
bool IsObjectKey(const std::string& k) {
    static const char* keys[] = {"name",     "tag",      "layer", "active",
                                 "position", "rotation", "scale", "components",
                                 "children", "template", "set"};
    for (const char* key : keys)
        if (k == key) return true;
    return false;
}

void Builder::Register(GameObject* go, Scope& scope, const std::string& key) {
    scope.byPath.emplace(key, go);  // the first of two same-named siblings keeps the path
}

// Makes the object first, then applies its keys, components and children, so that children have a
// parent to attach to. A value with a "template" key goes to BuildInstance, which calls back here
// with the template's merged root; if that root is itself an instance, the two recurse once more.
GameObject* Builder::Build(const Value& v, Transform* parent, Scope& scope,
                           const std::string& prefix, const std::string& worldPrefix) {
    const Scope* savedScope = scope_;
    scope_ = &scope;
    // Runs on every return, so once a child is built, messages and deferred handles belong to the
    // parent's object and scope again.
    struct Restore {
        Builder& b;
        const Scope* s;
        std::string obj;
        ~Restore() {
            b.scope_ = s;
            b.object_ = obj;
        }
    } restore{*this, savedScope, object_};

    if (!v.IsObject()) {
        object_ = worldPrefix.empty() ? "(top level)" : worldPrefix + "...";
        Fail("an object", v);
        return nullptr;
    }
    if (v.Find("template")) return BuildInstance(v, parent, scope, prefix, worldPrefix);

    // A missing name gives "GameObject". A bad one is reported, and the build goes on under the
    // default so that faults further in are found in the same pass.
    std::string name = "GameObject";
    if (const Value* n = v.Find("name")) {
        if (n->IsString() && IsObjectName(n->AsString()))
            name = n->AsString();
        else {
            object_ = worldPrefix + "?";
            Error(std::string("\"name\" must be ") + kObjectNameRule);
        }
    }
    object_ = worldPrefix + name;
    GameObject* go = w_.CreateObject(name, parent);
    Register(go, scope, prefix + name);
    ApplyObjectKeys(v, go, false);
    if (const Value* comps = v.Find("components")) ReadComponents(*comps, go);
    if (const Value* kids = v.Find("children")) {
        if (!kids->IsArray()) {
            Fail("an array of objects under \"children\"", *kids);
        } else {
            std::vector<GameObject*> built;
            for (const Value& k : kids->AsArray())
                built.push_back(Build(k, go->transform(), scope, prefix + name + "/",
                                      worldPrefix + name + "/"));
            SiblingsNamedOnce(built, worldPrefix + name);
        }
    }
    return go;
}

// The order matters: overrides are merged into a copy of the template, the copy is built in its
// own scope, the instance's own keys are applied, its objects are registered in the outer scope
// under their final names, and then come the leftover overrides, extra components and extra
// children.
GameObject* Builder::BuildInstance(const Value& v, Transform* parent, Scope& scope,
                                   const std::string& prefix, const std::string& worldPrefix) {
    const Value* path = v.Find("template");
    object_ = worldPrefix + "(instance)";
    if (!path->IsString()) {
        Fail("a template path (string) under \"template\"", *path);
        return nullptr;
    }
    if (nesting_ >= kMaxTemplateNesting) {
        Error("templates nest deeper than " + std::to_string(kMaxTemplateNesting) +
              " levels (does one contain itself?)");
        return nullptr;
    }
    std::string err;
    auto t = Assets::Load<Template>(path->AsString(), err);
    if (!t) {
        Error("template " + path->AsString() + ": " + err);
        return nullptr;
    }
    keepAlive_.push_back(t);
    auto inner = std::make_unique<Scope>();
    inner->outer = &scope;
    Scope& innerRef = *inner;
    templateScopes_.push_back(std::move(inner));

    // Overrides go into a copy of the template before it is built, so every
    // field is read once: reading one twice would leave the handles of the
    // first read pointing into storage the second one replaced.
    Value merged = t->root;
    // Overrides that can't be written into the JSON wait here until the objects exist, such as one
    // that reaches into a nested template. Malformed keys land here too, and ApplyOverrides
    // reports them.
    Value leftovers = Value::MakeObject();
    if (const Value* set = v.Find("set"); set && set->IsObject())
        for (const auto& [key, val] : set->AsObject())
            if (!MergeOverride(merged, key, val)) leftovers.Set(key, val);

    ++nesting_;
    // Until the pop, messages name the template's file. The empty prefix in the build makes the
    // template's own paths start at its root.
    files_.push_back(path->AsString());
    GameObject* root = Build(merged, parent, innerRef, "", worldPrefix);
    files_.pop_back();
    --nesting_;
    if (!root) return nullptr;

    // The instance's own keys, written in this file, in this file's scope.
    const std::string authored = root->name;
    object_ = worldPrefix + authored;
    // This may rename the root, but the inner scope keeps the keys made before. With root
    // "Citizen" renamed "Citizen2", a handle inside the template still finds "Citizen/Hand", while
    // the scene says "Citizen2/Hand".
    ApplyObjectKeys(v, root, true);
    object_ = worldPrefix + root->name;
    // The scene sees the instance's objects under their names in the scene.
    std::vector<std::pair<GameObject*, std::string>> stack{{root, prefix + root->name}};
    // Takes in the objects of nested instances as well, so a scene path can reach them. It runs
    // before the extra children below are built, since those register themselves in this scope.
    while (!stack.empty()) {
        auto [g, key] = stack.back();
        stack.pop_back();
        Register(g, scope, key);
        for (Transform* c : g->transform()->children())
            stack.push_back({c->gameObject(), key + "/" + c->gameObject()->name});
    }
    if (const Value* set = v.Find("set")) {
        if (!set->IsObject())
            Fail("an object of \"path:Type.field\": value under \"set\"", *set);
        else
            ApplyOverrides(leftovers, root);
    }
    if (const Value* comps = v.Find("components")) ReadComponents(*comps, root);
    if (const Value* kids = v.Find("children")) {
        if (!kids->IsArray())
            Fail("an array of objects under \"children\"", *kids);
        else
            for (const Value& k : kids->AsArray())
                Build(k, root->transform(), scope, prefix + root->name + "/",
                      worldPrefix + root->name + "/");
    }
    return root;
}

// Goes over the keys first so that a misspelt one is reported and not ignored, then applies the
// ones present. An absent key leaves the object's value alone, which is how an instance keeps the
// template's tag or position where it says nothing.
void Builder::ApplyObjectKeys(const Value& v, GameObject* go, bool isInstance) {
    for (const auto& [key, val] : v.AsObject()) {
        if (!IsObjectKey(key)) {
            Error("unknown key \"" + key + "\"");
            continue;
        }
        if (key == "set" && !isInstance) Error("\"set\" belongs to template instances only");
    }
    // A plain object was already given its name by Build. For an instance, a bad name is reported
    // and the template's name stays.
    if (isInstance)
        if (const Value* n = v.Find("name")) {
            if (n->IsString() && IsObjectName(n->AsString()))
                go->name = n->AsString();
            else
                Error(std::string("\"name\" must be ") + kObjectNameRule);
        }
    if (const Value* t = v.Find("tag")) {
        if (t->IsString())
            go->tag = t->AsString();
        else
            Fail("a string under \"tag\"", *t);
    }
    if (const Value* l = v.Find("layer")) {
        int layer = ContentLoader::ReadLayer(*l);
        if (layer < 0)
            Fail(std::string(ContentLoader::kLayerExpected) + " under \"layer\"", *l);
        else
            go->layer = layer;
    }
    Transform* t = go->transform();
    field_.clear();
    if (const Value* p = v.Find("position")) {
        Vec3 pos;
        // Set before the read so that a message from the codec names this key; a value that fails
        // to read leaves the transform unchanged.
        field_ = "position";
        if (Codec<Vec3>::Read(pos, *p, *this)) t->SetLocalPosition(pos);
    }
    if (const Value* r = v.Find("rotation")) {
        Quat q;
        field_ = "rotation";
        if (Codec<Quat>::Read(q, *r, *this)) t->SetLocalRotation(q);
    }
    if (const Value* s = v.Find("scale")) {
        Vec3 sc;
        field_ = "scale";
        if (Codec<Vec3>::Read(sc, *s, *this)) t->SetLocalScale(sc);
    }
    if (const Value* a = v.Find("active")) {
        field_ = "active";
        bool on = true;
        if (Codec<bool>::Read(on, *a, *this)) go->SetActive(on);
    }
    field_.clear();
}

void Builder::ReadComponents(const Value& list, GameObject* go) {
    if (!list.IsArray()) {
        Fail("an array under \"components\"", list);
        return;
    }
    for (const Value& c : list.AsArray()) ReadComponent(c, go);
}

// Finds the class by its "type", adds the component and hands each other key to the reader of the
// field of that name. A bad field makes the result false but does not stop the remaining ones.
bool Builder::ReadComponent(const Value& c, GameObject* go) {
    component_.clear();
    field_.clear();
    if (!c.IsObject()) {
        Fail("a component (an object with a \"type\")", c);
        return false;
    }
    const Value* type = c.Find("type");
    if (!type || !type->IsString()) {
        Error("a component needs a \"type\" naming its class");
        return false;
    }
    component_ = type->AsString();
    const ComponentType* ct = TypeRegistry::Get().Find(type->AsString());
    struct Clear {
        Builder& b;
        ~Clear() {
            b.component_.clear();
            b.field_.clear();
        }
    } clear{*this};
    if (!ct) {
        Error("no component type of this name exists");
        return false;
    }
    Component* comp = nullptr;
    // The object already has its Transform, so an entry of this type changes that one and adds no
    // second.
    if (ct == &Transform::StaticType()) {
        comp = go->transform();
    } else if (!ct->create) {
        Error("this component type is abstract and can't be placed");
        return false;
    } else {
        comp = go->AddComponent(*ct);
    }
    bool ok = true;
    for (const auto& [key, val] : c.AsObject()) {
        if (key == "type") continue;
        field_ = key;
        const FieldInfo* f = ct->FindField(key);
        if (!f) {
            Error("no such field");
            ok = false;
            continue;
        }
        // A path left over from the last field would show up in messages and be stored as the
        // place of this field's handles.
        subPath.clear();
        // Set just for the read: DeferRefIn takes it as the owner of the handles found inside, and
        // null tells it that no field is open.
        reading_ = comp;
        // The read stands before "&& ok" on purpose: the other way round, one bad field would keep
        // the later ones from being read.
        ok = f->read(static_cast<Component*>(comp), val, *this) && ok;
        reading_ = nullptr;
    }
    return ok;
}

// Writes one override into the template's JSON copy; false leaves it to ApplyOverrides.
// "Body/Hand:Light.range" goes from the root to child "Body", then to its child "Hand", and sets
// "range" in that object's "Light" component.
bool Builder::MergeOverride(Value& root, const std::string& key, const Value& val) {
    ObjectAddress at;
    std::string why;
    if (!ParseAddress(key, AddressForm::Member, at, why)) return false;  // reported when applied
    const std::string &path = at.path, &type = at.component, &field = at.member;
    Value* obj = &root;
    if (!path.empty() && path != ".") {
        size_t start = 0;
        // Cuts the path at the slashes: "Body/Hand" gives "Body" (start 0, end 4), then "Hand"
        // (start 5, no slash left, so the last step).
        while (start <= path.size()) {
            size_t end = path.find('/', start);
            std::string name =
                path.substr(start, end == std::string::npos ? std::string::npos : end - start);
            // Find returns a const pointer, but the tree is reached through a non-const root, the
            // caller's own copy, so writing to it is allowed.
            Value* kids = obj->IsObject() ? const_cast<Value*>(obj->Find("children")) : nullptr;
            // The first child written with this name is taken. One that is itself an instance is
            // passed over, because its components and children come from another template that
            // isn't expanded yet.
            Value* next = nullptr;
            if (kids && kids->IsArray())
                for (Value& k : kids->AsArray())
                    if (const Value* n = k.Find("name");
                        n && n->IsString() && n->AsString() == name && !k.Find("template")) {
                        next = &k;
                        break;
                    }
            if (!next) return false;  // not written out here (inside a nested template, say)
            obj = next;
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
    Value* comps = const_cast<Value*>(obj->Find("components"));
    // An object written without components gets an empty list, so a Transform entry can be added
    // below; if nothing is added, the empty list builds nothing.
    if (!comps) comps = &obj->Set("components", Value::MakeArray());
    if (!comps->IsArray()) return false;
    for (Value& c : comps->AsArray())
        if (const Value* t = c.Find("type"); t && t->IsString() && t->AsString() == type) {
            c.Set(field, val);
            return true;
        }
    if (type != "Transform") return false;  // no such component: let the build report it
    // An object has a Transform even where the template writes none, so the override gets an entry
    // of its own, which ReadComponent applies to the existing Transform.
    Value c = Value::MakeObject();
    c.Set("type", "Transform");
    c.Set(field, val);
    comps->Push(std::move(c));
    return true;
}

// Applies to the built objects what MergeOverride turned down. A key that names a wrong object,
// component or field is reported and skipped, and the others are still applied.
void Builder::ApplyOverrides(const Value& set, GameObject* root) {
    if (!set.IsObject()) {
        Fail("an object of \"path:Type.field\": value under \"set\"", set);
        return;
    }
    const std::string obj = object_;
    for (const auto& [key, val] : set.AsObject()) {
        // The last key may have moved object_ to its target; until this key's target is found,
        // messages belong to the instance.
        object_ = obj;
        component_.clear();
        field_.clear();
        ObjectAddress at;
        std::string why;
        if (!ParseAddress(key, AddressForm::Member, at, why)) {
            Error("\"set\" key \"" + key + "\" is not \"path:Type.field\": " + why);
            continue;
        }
        const std::string &path = at.path, &type = at.component, &field = at.member;
        Transform* t =
            path.empty() || path == "." ? root->transform() : root->transform()->Find(path);
        if (!t) {
            Error("\"set\" names no object \"" + path + "\" inside the instance");
            continue;
        }
        object_ = t->gameObject()->Path();
        component_ = type;
        Component* c = type == "Transform" ? t : t->gameObject()->GetComponent(type);
        if (!c) {
            Error("the object has no component of this type");
            continue;
        }
        field_ = field;
        const FieldInfo* f = c->Type().FindField(field);
        if (!f) {
            Error("no such field");
            continue;
        }
        // Such a field would be read a second time here, which is what merging into the copy
        // avoids for overrides that can be merged.
        if (f->visitRefs) {
            // Its handles from the template may still be waiting to resolve.
            Error("\"set\" can't change a field holding references inside a nested template");
            continue;
        }
        subPath.clear();
        reading_ = c;
        f->read(static_cast<Component*>(c), val, *this);
        reading_ = nullptr;
    }
    // BuildInstance goes on to read the extra components and relies on object_ naming the instance
    // root.
    object_ = obj;
    component_.clear();
    field_.clear();
}

// Searches the handle's scope, then the scopes around it, then the world, so a nearer object hides
// a farther one at the same path. Leading slashes are dropped: "/Booth" is looked up as "Booth".
// Null with a reason is a fault; null with an empty reason is an outward handle in a template
// checked alone, which Resolve lets pass.
Object* Builder::Lookup(const Pending& p, std::string& why) const {
    ObjectAddress at;
    if (!ParseAddress(p.path, AddressForm::Target, at, why)) {
        why = "\"" + p.path + "\" is not OBJECT_PATH or OBJECT_PATH:Component: " + why;
        return nullptr;
    }
    std::string objPath = at.path;
    const std::string& typeName = at.component;
    while (!objPath.empty() && objPath.front() == '/') objPath.erase(0, 1);
    GameObject* go = nullptr;
    for (const Scope* s = p.scope; s && !go; s = s->outer)
        if (auto it = s->byPath.find(objPath); it != s->byPath.end()) go = it->second;
    if (!go) go = w_.FindPath(objPath);
    if (!go) {
        why = outwardOk_ ? std::string() : "no object at path \"" + objPath + "\"";
        return nullptr;
    }
    // Without a ":Type" part the handle means the object itself.
    if (typeName.empty()) return go;
    Component* c = typeName == "Transform" ? go->transform() : go->GetComponent(typeName);
    if (!c) {
        why = "object \"" + objPath + "\" has no component " + typeName;
        return nullptr;
    }
    return c;
}

// Finds the handle at a field path in a component's field and fills it.
struct SlotFiller : RefVisitor {
    // Borrowed from the Pending entry, which must outlive the visit.
    const std::vector<std::string>& want;
    Object* target;
    bool found = false;
    SlotFiller(const std::vector<std::string>& w, Object* t) : want(w), target(t) {
        wantsPath = true;
    }
    void Visit(RefBase& r) override {
        // The path must match step for step, and once a handle is filled the rest are left alone.
        if (found || path != want) return;
        r.Set(target);
        found = true;
    }
};

// False means one thing to Resolve: the target is of the wrong type. The cast comes before the
// owner is looked up, so a wrong type is reported even if the owner is gone.
bool Builder::Assign(Pending& p, Object* o) {
    if (p.assign) return p.assign(o);
    Object* target = p.cast(o);
    if (!target) return false;
    auto* owner = static_cast<Component*>(p.owner.Resolve());
    if (!owner) return true;  // gone with its object: nothing is left to fill
    const FieldInfo* f = owner->Type().FindField(p.field);
    if (!f || !f->visitRefs) return true;
    SlotFiller fill(p.sub, target);
    f->visitRefs(owner, fill);
    // Not found: the field was read again since, and its new value has
    // handles of its own waiting.
    return true;
}

// Must run after the last Build, because a path may name an object written later in the file.
// Handles come before checks, so a check can look at handles already filled.
void Builder::Resolve() {
    for (Pending& p : pending_) {
        std::string why;
        Object* o = Lookup(p, why);
        // There are three outcomes: a target that can't be assigned gets a type message; an
        // assigned one, or a null one with no reason, moves on to the next; otherwise the reason
        // from Lookup is reported as it is.
        if (o && !Assign(p, o))
            why = "\"" + p.path + "\" is not " +
                  (p.wanted == "GameObject" ? "an object" : "a " + p.wanted);
        else if (o || why.empty())
            continue;
        if (errors_.size() < kMaxErrors)
            errors_.push_back(p.where + ": expected a reference to " + p.wanted + ", " + why);
        ++errorCount_;
    }
    pending_.clear();
    for (auto& [where, check] : checks_) {
        std::string expected;
        Value found;
        // A check that holds returns true; otherwise it has filled in what was expected and what
        // was found for the message.
        if (check(expected, found)) continue;
        if (errors_.size() < kMaxErrors)
            errors_.push_back(where + ": expected " + expected + ", found " + DescribeValue(found));
        ++errorCount_;
    }
    checks_.clear();
}

}  // namespace

// Names match exactly, case included: "UI" gives 5, "ui" gives -1.
int ContentLoader::LayerFromName(const std::string& name) {
    static const std::unordered_map<std::string, int> layers = {
        {"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4}, {"UI", 5}};
    auto it = layers.find(name);
    return it == layers.end() ? -1 : it->second;
}

// A string is taken as a name and not parsed as a number, so 5 gives layer 5 but "5" in quotes
// gives -1.
int ContentLoader::ReadLayer(const Value& v) {
    if (v.IsString()) return LayerFromName(v.AsString());
    // Checked as a double: a huge number cast to int first would be undefined.
    if (v.IsNumber() && detail::WholeIn(v.AsNumber(), 0, 32)) return static_cast<int>(v.AsNumber());
    return -1;
}

namespace {

// Builds a scene file's objects; `keep` wakes them, else (a check) they are
// thrown away unwoken.
bool BuildScene(World& w, const Value& root, const std::string& label, bool keep,
                std::string& err) {
    Builder b(w, label);
    const Value* objects = root.Find("objects");
    // Returns before the batch is opened, so there is none to discard.
    if (!root.IsObject() || !objects || !objects->IsArray()) {
        err = label + ": a scene file is an object with an \"objects\" array\n";
        return false;
    }
    // An unknown key fails the file, but the objects are still built so that their faults are
    // reported along with it.
    for (const auto& [key, v] : root.AsObject())
        if (key != "objects" && key != "scene") b.Error("unknown top-level key \"" + key + "\"");
    w.BeginBatch();
    Scope scope;
    std::vector<GameObject*> roots;
    for (const Value& o : objects->AsArray()) roots.push_back(b.Build(o, nullptr, scope, "", ""));
    b.SiblingsNamedOnce(roots, "(top level)");
    b.Resolve();
    // A check that passes leaves here too: its objects are discarded, err is untouched and the
    // result is true.
    if (!b.ok() || !keep) {
        w.DiscardBatch();
        if (!b.ok()) err = b.Report();
        return b.ok();
    }
    w.EndBatch();
    return true;
}

}  // namespace

bool ContentLoader::LoadSceneValue(World& w, const Value& root, const std::string& label,
                                   std::string& err) {
    return BuildScene(w, root, label, true, err);
}

bool ContentLoader::LoadScene(World& w, const std::string& relPath, std::string& err) {
    Value root;
    if (!ReadContentJson(relPath, root, err)) {
        // Ends the message with a line break, as the lines of Report() do.
        err += "\n";
        return false;
    }
    return LoadSceneValue(w, root, relPath, err);
}

// Handles start from the template's root, hence the empty prefix, while messages start from the
// parent's path in the world. On any error the batch is discarded, so the parent gains no
// half-built child.
GameObject* ContentLoader::Instantiate(World& w, const Template& t, Transform* parent,
                                       std::string& err) {
    Builder b(w, t.assetPath);
    w.BeginBatch();
    Scope scope;
    GameObject* root =
        b.Build(t.root, parent, scope, "", parent ? parent->gameObject()->Path() + "/" : "");
    b.Resolve();
    if (!b.ok() || !root) {
        w.DiscardBatch();
        err = b.Report();
        return nullptr;
    }
    w.EndBatch();
    return root;
}

bool ContentLoader::CheckScene(World& w, const std::string& relPath, std::string& err) {
    Value root;
    if (!ReadContentJson(relPath, root, err)) {
        err += "\n";
        return false;
    }
    return BuildScene(w, root, relPath, false, err);
}

bool ContentLoader::CheckTemplate(World& w, const std::string& relPath, std::string& err) {
    std::string why;
    auto t = Assets::Load<Template>(relPath, why);
    if (!t) {
        err = relPath + ": " + why + "\n";
        return false;
    }
    Builder b(w, relPath);
    b.AllowOutwardHandles();
    w.BeginBatch();
    Scope scope;
    GameObject* root = b.Build(t->root, nullptr, scope, "", "");
    b.Resolve();
    // The objects go whether or not the check passed. From here root may be compared with null but
    // not followed.
    w.DiscardBatch();
    if (b.ok() && root) return true;
    err = b.Report();
    return false;
}

// Tests just the outer shape of the file. Names, components and fields inside "object" are
// examined when the template is built, so a template can load and still fail to instantiate.
std::shared_ptr<Template> Template::LoadFile(const std::string& fullPath, std::string& err) {
    Value v;
    if (!ReadJsonFile(fullPath, Assets::ContentPathOf(fullPath), v, err)) return nullptr;
    const Value* obj = v.Find("object");
    if (!obj || !obj->IsObject()) {
        err = "a template file is an object with one \"object\"";
        return nullptr;
    }
    auto t = std::make_shared<Template>();
    t->root = *obj;
    return t;
}

// With no current world this returns null without a message; an empty template or a failed build
// is logged before the null is returned.
GameObject* InstantiateTemplate(const std::shared_ptr<const Template>& t, Transform* parent) {
    World* w = World::Current();
    if (!w) return nullptr;
    if (!t) {
        Debug::LogError("instantiating an empty template");
        return nullptr;
    }
    std::string err;
    GameObject* g = ContentLoader::Instantiate(*w, *t, parent, err);
    if (!g) Debug::LogError(err);
    return g;
}

// Logs a failed load under the path, then leaves the build and its messages to the overload above.
GameObject* InstantiateTemplate(const std::string& contentPath, Transform* parent) {
    std::string err;
    auto t = Assets::Load<Template>(contentPath, err);
    if (!t) {
        Debug::LogError(contentPath + ": " + err);
        return nullptr;
    }
    return InstantiateTemplate(t, parent);
}

}  // namespace eng
