#include "engine/content/FieldAccess.h"

#include "engine/content/Json.h"
#include "engine/core/World.h"

namespace eng {

namespace {

struct Address {
    GameObject* go = nullptr;
    std::string type;
    Component* comp = nullptr;
    std::string field;
    std::vector<std::string> steps;  // ".x" or "[2]"
};

bool Parse(World& w, const std::string& a, Address& out, std::string& err) {
    size_t colon = a.rfind(':');
    if (colon == std::string::npos) {
        err = "\"" + a + "\" is not OBJECT_PATH:Component.field";
        return false;
    }
    std::string path = a.substr(0, colon), rest = a.substr(colon + 1);
    size_t dot = rest.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 >= rest.size()) {
        err = "\"" + a + "\" is not OBJECT_PATH:Component.field";
        return false;
    }
    out.type = rest.substr(0, dot);
    std::string fieldPart = rest.substr(dot + 1);
    size_t cut = fieldPart.find_first_of(".[");
    out.field = fieldPart.substr(0, cut);
    for (size_t i = cut; i != std::string::npos && i < fieldPart.size();) {
        size_t next = fieldPart.find_first_of(".[", i + 1);
        out.steps.push_back(
            fieldPart.substr(i, next == std::string::npos ? std::string::npos : next - i));
        i = next;
    }
    out.go = w.FindPath(path);
    if (!out.go) {
        err = "no object at path \"" + path + "\"";
        return false;
    }
    if (out.type == "GameObject") return true;
    out.comp = out.type == "Transform" ? out.go->transform() : out.go->GetComponent(out.type);
    if (!out.comp) {
        err = "object \"" + path + "\" has no component " + out.type;
        return false;
    }
    return true;
}

// Walks ".x" / "[i]" steps into a value.
Value* Step(Value* v, const std::vector<std::string>& steps, std::string& err) {
    for (const std::string& s : steps) {
        if (s.size() > 1 && s[0] == '.') {
            Value* next = nullptr;
            if (v->IsObject())
                for (auto& [k, m] : v->AsObject())
                    if (k == s.substr(1)) next = &m;
            if (!next) {
                err = "no member \"" + s.substr(1) + "\"";
                return nullptr;
            }
            v = next;
        } else if (s.size() > 2 && s[0] == '[' && s.back() == ']') {
            size_t i = 0;
            try {
                i = std::stoul(s.substr(1, s.size() - 2));
            } catch (const std::exception&) {
                err = "bad index " + s;
                return nullptr;
            }
            if (!v->IsArray() || i >= v->size()) {
                err = "index " + s + " is out of range";
                return nullptr;
            }
            v = &v->AsArray()[i];
        } else {
            err = "bad step \"" + s + "\"";
            return nullptr;
        }
    }
    return v;
}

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
        std::string& s = f == "name" ? go->name : go->tag;
        if (get) *get = s;
        if (set) {
            if (!set->IsString()) return err = f + " takes a string", false;
            s = set->AsString();
        }
    } else if (f == "layer") {
        if (get) *get = go->layer;
        if (set) {
            if (!set->IsNumber()) return err = "layer takes a number", false;
            go->layer = static_cast<int>(set->AsNumber());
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
    void Fail(const std::string& expected, const Value& found) override {
        std::string where;
        for (const auto& p : subPath) where += p;
        if (error.empty())
            error = (where.empty() ? "" : where + ": ") + "expected " + expected + ", found " +
                    DescribeValue(found);
    }
    void DeferRef(const std::string& path, const std::string& wanted,
                  std::function<bool(Object*)> assign) override {
        std::string objPath = path, type;
        if (size_t c = path.find(':'); c != std::string::npos) {
            objPath = path.substr(0, c);
            type = path.substr(c + 1);
        }
        GameObject* go = w_.FindPath(objPath);
        Object* o = go;
        if (go && !type.empty()) o = go->GetComponent(type);
        if (!o || !assign(o)) Fail("a reference to " + wanted, Value(path));
    }
    std::string error;

private:
    World& w_;
};

}  // namespace

bool GetField(World& w, const std::string& address, Value& out, std::string& err) {
    Address a;
    if (!Parse(w, address, a, err)) return false;
    Value whole;
    if (!a.comp) {
        if (!ObjectField(a.go, a.field, &whole, nullptr, err)) return false;
    } else {
        const FieldInfo* f = a.comp->Type().FindField(a.field);
        if (!f) {
            err = a.type + " has no field \"" + a.field + "\"";
            return false;
        }
        whole = f->write(static_cast<const Component*>(a.comp));
    }
    Value* v = Step(&whole, a.steps, err);
    if (!v) return false;
    out = *v;
    return true;
}

bool SetField(World& w, const std::string& address, const Value& value, std::string& err) {
    Address a;
    if (!Parse(w, address, a, err)) return false;
    if (!a.comp) {
        if (!a.steps.empty()) return err = "GameObject fields have no parts", false;
        return ObjectField(a.go, a.field, nullptr, &value, err);
    }
    const FieldInfo* f = a.comp->Type().FindField(a.field);
    if (!f) {
        err = a.type + " has no field \"" + a.field + "\"";
        return false;
    }
    Value whole = value;
    if (!a.steps.empty()) {
        whole = f->write(static_cast<const Component*>(a.comp));
        Value* part = Step(&whole, a.steps, err);
        if (!part) return false;
        *part = value;
    }
    // A rejected value must leave the field as it was: keep a copy to put back.
    Value before = f->write(static_cast<const Component*>(a.comp));
    ConsoleContext ctx(w);
    bool ok = f->read(static_cast<Component*>(a.comp), whole, ctx);
    if (!ok || !ctx.error.empty()) {
        ConsoleContext restore(w);
        f->read(static_cast<Component*>(a.comp), before, restore);
        err = a.type + "." + a.field + ": " + (ctx.error.empty() ? "not accepted" : ctx.error);
        return false;
    }
    return true;
}

}  // namespace eng
