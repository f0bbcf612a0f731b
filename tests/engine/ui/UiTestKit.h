#pragma once
// Small builders for interface tests: a world with an event system at a
// chosen screen size, canvases, elements placed in canvas pixels, and
// reading component fields from JSON text the way scene content does.

#include <functional>
#include <string>
#include <vector>

#include "engine/content/Json.h"
#include "engine/content/ObjectAddress.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputReceiver.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

// Sets the screen size for one test and puts the old one back.
class ScreenSize {
public:
    ScreenSize(int w, int h) : w_(eng::Screen::width()), h_(eng::Screen::height()) {
        eng::Screen::SetSize(w, h);
    }
    ~ScreenSize() { eng::Screen::SetSize(w_, h_); }
    ScreenSize(const ScreenSize&) = delete;
    ScreenSize& operator=(const ScreenSize&) = delete;

private:
    int w_, h_;
};

// Reads fields as the scene loader does: object paths ("A/B" or "A/B:Type")
// are resolved once everything is read.
class ContentReader : public eng::ReadContext {
public:
    explicit ContentReader(eng::World& w) : world_(w) {}

    void Fail(const std::string& expected, const eng::Value&) override {
        std::string where;
        for (const auto& s : subPath) where += s;
        errors.push_back(where + ": expected " + expected);
    }
    void DeferRef(const std::string& path, const std::string& wanted,
                  std::function<bool(eng::Object*)> assign) override {
        refs_.push_back({path, wanted, std::move(assign)});
    }
    void DeferCheck(Check check) override { checks_.push_back(std::move(check)); }

    // Reads `json` into the field named `field` of `c`; true when it read cleanly.
    bool Field(eng::Component& c, const std::string& field, const std::string& json) {
        const eng::FieldInfo* f = c.Type().FindField(field);
        if (!f) {
            errors.push_back("no field " + field);
            return false;
        }
        eng::Value v;
        std::string err;
        if (!eng::ParseJson(json, v, err)) {
            errors.push_back(field + ": " + err);
            return false;
        }
        subPath = {field};
        bool ok = f->read(static_cast<eng::Component*>(&c), v, *this);
        subPath.clear();
        bool resolved = Resolve();
        return ok && resolved;
    }

    std::vector<std::string> errors;

private:
    bool Resolve() {
        bool ok = true;
        for (auto& r : refs_) {
            eng::ObjectAddress at;
            std::string why;
            eng::Object* o = nullptr;
            if (eng::ParseAddress(r.path, eng::AddressForm::Target, at, why))
                o = world_.FindPath(at.path);
            if (o && !at.component.empty())
                o = static_cast<eng::GameObject*>(o)->GetComponent(at.component);
            if (!o || !r.assign(o)) {
                errors.push_back("no " + r.wanted + " at " + r.path);
                ok = false;
            }
        }
        refs_.clear();
        for (auto& check : checks_) {
            std::string expected;
            eng::Value found;
            if (!check(expected, found)) {
                errors.push_back("expected " + expected);
                ok = false;
            }
        }
        checks_.clear();
        return ok;
    }
    struct Pending {
        std::string path, wanted;
        std::function<bool(eng::Object*)> assign;
    };
    eng::World& world_;
    std::vector<Pending> refs_;
    std::vector<Check> checks_;
};

// A world with an event system on a 1920x1080 screen (or another size).
struct Scene {
    ScreenSize screen;
    eng::World world;
    eng::EventSystem* events;

    explicit Scene(int w = 1920, int h = 1080) : screen(w, h) {
        events = world.CreateObject("EventSystem")->AddComponent<eng::EventSystem>();
    }

    eng::GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        eng::GameObject* go = world.CreateObject(name);
        go->AddComponent<eng::Canvas>()->sortingOrder = sortingOrder;
        go->AddComponent<eng::InputReceiver>();
        return go;
    }

    // An element whose lower-left corner sits `r.x, r.y` canvas pixels from
    // its parent's lower-left corner.
    eng::GameObject* MakeElement(const std::string& name, eng::GameObject* parent, eng::Rect r) {
        eng::GameObject* go = world.CreateObject(name, parent->transform());
        auto* rt = go->AddComponent<eng::RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0, 0};
        rt->anchoredPosition = {r.x, r.y};
        rt->sizeDelta = {r.width, r.height};
        return go;
    }

    // A button with an image that counts its clicks in `clicks`.
    eng::Button* MakeButton(const std::string& name, eng::GameObject* parent, eng::Rect r,
                            int* clicks) {
        eng::GameObject* go = MakeElement(name, parent, r);
        go->AddComponent<eng::Image>();
        auto* b = go->AddComponent<eng::Button>();
        if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
};

}  // namespace uitest
