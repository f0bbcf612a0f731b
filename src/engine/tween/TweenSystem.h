#pragma once
// Tweens: values eased from a start to an end over time (fades of panels,
// bounces, endless yo-yo scaling of icons). Each is evaluated once a frame,
// after the components' Update, on scaled time unless told otherwise. A
// tween made during a frame first moves in the next one; a "to" tween takes
// its start value from its target when it begins (after its delay).
//
// A tween on an object or component stops without a word when that is
// destroyed, and never touches it again.

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/tween/Tween.h"

namespace eng {

class CanvasGroup;
class Graphic;
class RectTransform;
class Transform;
class World;

class TweenSystem : public System {
public:
    explicit TweenSystem(World& w) : world_(w) {}
    void AfterUpdate() override;

    // The current world's tween service.
    static TweenSystem& Get();

    Tween Move(Transform* t, Vec3 to, float duration);  // world position
    Tween LocalMove(Transform* t, Vec3 to, float duration);
    Tween Scale(Transform* t, Vec3 to, float duration);  // local scale
    Tween Scale(Transform* t, float to, float duration) {
        return Scale(t, Vec3{to, to, to}, duration);
    }
    Tween Rotate(Transform* t, Vec3 eulerTo, float duration);  // world rotation
    Tween LocalRotate(Transform* t, Vec3 eulerTo, float duration);
    Tween AnchorMove(RectTransform* rt, Vec2 to, float duration);
    Tween Fade(CanvasGroup* g, float alpha, float duration);
    Tween Fade(Graphic* g, float alpha, float duration);  // an Image's or a Text's colour alpha
    Tween ColorTo(Graphic* g, Color to, float duration);
    // Any value: `set` gets each new one. Give it a target with SetTarget
    // when it writes into an object that may be destroyed first.
    Tween Float(float from, float to, float duration, std::function<void(float)> set);
    Tween ColorValue(Color from, Color to, float duration, std::function<void(Color)> set);

    // Kills every tween on `target`, or on any component of it when it is a
    // game object. Returns how many.
    int Kill(const Object* target, bool complete = false);
    void KillAll(bool complete = false);
    [[nodiscard]] size_t activeCount() const;

private:
    friend class Tween;
    using Value4 = Vec4;
    struct Entry {
        uint64_t id = 0;
        RefBase target;       // what the tween writes to
        RefBase targetOwner;  // its game object, for Kill(gameObject)
        bool hasTarget = false;
        Value4 from{}, to{};
        bool rotation = false;  // from and to are quaternions, turned between along the arc
        std::function<Value4(Object*)> read;  // takes the start value; empty when given
        std::function<void(Object*, const Value4&)> write;
        Ease ease = Ease::OutQuad;
        float duration = 0;
        float delay = 0;
        int loops = 1;
        LoopType loopType = LoopType::Restart;
        bool unscaled = false;
        std::function<void()> onComplete;
        double elapsed = 0;
        int completedLoops = 0;
        int64_t madeInFrame = 0;
        bool started = false;
        bool dead = false;
    };

    Tween Add(std::unique_ptr<Entry> e, const Object* target);
    Entry* Find(uint64_t id) const;
    void Retarget(Entry& e, const Object* target);
    // Writes the value for loop `loop` at fraction `t` of it.
    bool Apply(Entry& e, Object* obj, int loop, float t);
    void End(Entry& e, bool complete);
    void Compact();

    World& world_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<uint64_t, Entry*> byId_;
    uint64_t nextId_ = 1;
    bool running_ = false;
};

}  // namespace eng
