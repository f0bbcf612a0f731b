/*
 * Gives the tests a component whose Reflect binds each of its content fields and two methods under
 * string names, so values and calls can be reached by name. Stamp reflects itself in the same way,
 * which lets a list of records with handles inside sit in one field. The static awake count is
 * shared by all probes.
 */
#pragma once
// A component with one field of each kind content can hold, for loader tests.

#include "engine/core/World.h"

namespace content_test {

enum class Mood { Calm, Angry, Sad };
}  // namespace content_test

template <>
struct eng::EnumNames<content_test::Mood> {
    static constexpr bool kHasNames = true;
    // Indexed by the enumerator's number, so the order must follow Mood: Sad is 2 and kNames[2] is
    // "sad".
    static constexpr std::array<const char*, 3> kNames = {"calm", "angry", "sad"};
};

namespace content_test {

struct Stamp {
    std::string label;
    eng::Ref<eng::GameObject> mark;
    static void Reflect(eng::RecordBuilder<Stamp>& b) {
        b.Field("label", &Stamp::label).Field("mark", &Stamp::mark);
    }
};

class ContentProbe : public eng::Behaviour {
    ENG_COMPONENT(ContentProbe)
public:
    int count = 0;
    float speed = 1.5f;
    std::string label;
    bool flag = false;
    Mood mood = Mood::Calm;
    eng::Vec3 offset;
    eng::Color color;
    eng::Ref<eng::GameObject> target;
    eng::Ref<eng::Transform> point;
    eng::Ref<ContentProbe> other;
    std::vector<eng::Ref<eng::GameObject>> list;
    std::vector<Stamp> stamps;

    // Shared by all instances and not reset here, so a count carries over from one test to the
    // next.
    static inline int awakes = 0;
    void Awake() override { ++awakes; }

    static void Reflect(eng::ComponentBuilder<ContentProbe>& b) {
        b.Field("count", &ContentProbe::count)
            .Field("speed", &ContentProbe::speed)
            .Field("label", &ContentProbe::label)
            .Field("flag", &ContentProbe::flag)
            .Field("mood", &ContentProbe::mood)
            .Field("offset", &ContentProbe::offset)
            .Field("color", &ContentProbe::color)
            .Field("target", &ContentProbe::target)
            .Field("point", &ContentProbe::point)
            .Field("other", &ContentProbe::other)
            .Field("list", &ContentProbe::list)
            .Field("stamps", &ContentProbe::stamps)
            .Method("Bump", &ContentProbe::Bump)
            .Method("Add", &ContentProbe::Add);
    }
    void Bump() { ++count; }
    void Add(int n) { count += n; }
};

}  // namespace content_test
