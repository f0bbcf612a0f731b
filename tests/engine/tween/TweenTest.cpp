// Tweens over the world's clock: yo-yo and restart loops sampled at chosen
// times, scaled and unscaled time under a pause, delays, completion, and
// tweens whose target is destroyed or killed.

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

using namespace eng;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Runs the world until `t` seconds of real time have passed since it began.
void RunTo(World& w, double t) {
    while (w.time().unscaledTime < t - 1e-6) w.Step(kFrame);
}

TEST(Tween, AnEndlessYoyoScaleAtChosenTimes) {
    World w;
    Transform* icon = w.CreateObject("RedIcon")->transform();
    // Out to 1.5 over 2 s and back over 2 s, for ever.
    TweenSystem::Get()
        .Scale(icon, {1.5f, 1.5f, 1}, 2)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Yoyo);
    struct Sample {
        double t;
        float scale;
    } samples[] = {{0.5, 1.125f}, {1.0, 1.25f},  {2.0, 1.5f},   {3.0, 1.25f},
                   {4.0, 1.0f},   {4.5, 1.125f}, {7.5, 1.125f}, {10.0, 1.5f}};
    for (const Sample& s : samples) {
        RunTo(w, s.t);
        EXPECT_NEAR(icon->localScale().x, s.scale, 2e-3f) << "at " << s.t;
        EXPECT_NEAR(icon->localScale().y, s.scale, 2e-3f) << "at " << s.t;
        EXPECT_FLOAT_EQ(icon->localScale().z, 1.0f) << "at " << s.t;
    }
}

TEST(Tween, UnderAPauseOnlyUnscaledTweensMove) {
    World w;
    Transform* scaled = w.CreateObject("Scaled")->transform();
    Transform* real = w.CreateObject("Real")->transform();
    auto& ts = w.GetSystem<TweenSystem>();
    ts.Scale(scaled, 2, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    ts.Scale(real, 2, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).SetUnscaledTime();
    struct Step {
        double until;
        float timeScale;  // from the previous sample to this one
        float scaled, real;
    } steps[] = {
        {0.25, 1, 1.25f, 1.25f},
        {0.75, 0, 1.25f, 1.75f},  // paused: the scaled one waits
        {1.5, 0, 1.25f, 1.5f},    // the real one turned back at 1 s
        {1.75, 1, 1.5f, 1.25f},
        {2.25, 1, 2.0f, 1.25f},  // at 2.25 the real one is a quarter into its third loop
    };
    for (const Step& s : steps) {
        w.time().timeScale = s.timeScale;
        RunTo(w, s.until);
        EXPECT_NEAR(scaled->localScale().x, s.scaled, 2e-3f) << "at " << s.until;
        EXPECT_NEAR(real->localScale().x, s.real, 2e-3f) << "at " << s.until;
    }
}

TEST(Tween, RestartLoopsCountAndCompleteOnce) {
    World w;
    Transform* t = w.CreateObject("Needle")->transform();
    int done = 0;
    Tween tw = TweenSystem::Get()
                   .LocalMove(t, {10, 0, 0}, 1)
                   .SetEase(Ease::Linear)
                   .SetLoops(3, LoopType::Restart)
                   .OnComplete([&done] { ++done; });
    RunTo(w, 1.5);
    EXPECT_NEAR(t->localPosition().x, 5, 0.05f) << "the second loop starts from the start again";
    EXPECT_EQ(tw.completedLoops(), 1);
    RunTo(w, 2.75);
    EXPECT_NEAR(t->localPosition().x, 7.5f, 0.05f);
    RunTo(w, 3.2);
    EXPECT_FLOAT_EQ(t->localPosition().x, 10);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(tw.IsActive());
    RunTo(w, 5);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(w.GetSystem<TweenSystem>().activeCount(), 0u);
    tw.SetEase(Ease::OutBounce).Kill(true);  // a finished tween's handle does nothing
    EXPECT_EQ(done, 1);
}

TEST(Tween, TwoYoyoLoopsEndWhereTheyBegan) {
    World w;
    auto* group = w.CreateObject("Panel")->AddComponent<CanvasGroup>();
    group->alpha = 0.2f;
    TweenSystem::Get().Fade(group, 1, 0.5f).SetLoops(2, LoopType::Yoyo);
    RunTo(w, 0.5);
    EXPECT_NEAR(group->alpha, 1, 1e-3f);
    RunTo(w, 1.2);
    EXPECT_FLOAT_EQ(group->alpha, 0.2f);
}

TEST(Tween, ADelayWaitsAndTakesTheStartValueWhenItBegins) {
    World w;
    Transform* t = w.CreateObject("Panel")->transform();
    TweenSystem::Get().Move(t, {0, 100, 0}, 1).SetEase(Ease::Linear).SetDelay(1);
    RunTo(w, 0.5);
    EXPECT_EQ(t->position(), (Vec3{0, 0, 0}));
    t->SetPosition({0, 50, 0});  // moved by game code during the delay
    RunTo(w, 1.5);
    EXPECT_NEAR(t->position().y, 75, 0.2f);
    RunTo(w, 2.1);
    EXPECT_FLOAT_EQ(t->position().y, 100);
}

TEST(Tween, ATweenMadeInAFrameFirstMovesInTheNext) {
    World w;
    float v = -1;
    w.Step(kFrame);
    TweenSystem::Get().Float(0, 1, 1, [&v](float x) { v = x; }).SetEase(Ease::Linear);
    EXPECT_EQ(v, -1) << "nothing is written before a frame runs";
    w.Step(kFrame);
    EXPECT_NEAR(v, kFrame, 1e-5f);
}

TEST(Tween, ATweenStopsWithItsTarget) {
    World w;
    GameObject* citizen = w.CreateObject("Citizen");
    GameObject* other = w.CreateObject("Other");
    int done = 0;
    Tween moving = TweenSystem::Get().Move(citizen->transform(), {10, 0, 0}, 1).OnComplete([&done] {
        ++done;
    });
    TweenSystem::Get().Move(other->transform(), {5, 0, 0}, 1);
    RunTo(w, 0.3);
    const float x = citizen->transform()->position().x;
    EXPECT_GT(x, 0);
    w.Destroy(citizen);
    RunTo(w, 2);  // the address sanitizer watches every frame here
    EXPECT_FALSE(moving.IsActive());
    EXPECT_EQ(done, 0);
    EXPECT_FLOAT_EQ(other->transform()->position().x, 5);
    moving.Kill(true);  // too late: nothing to finish, nothing to call
    EXPECT_EQ(done, 0);

    // A tween writing through a callback stops with the object it is tied to.
    GameObject* label = w.CreateObject("Label");
    auto* img = label->AddComponent<Image>();
    Tween fading =
        TweenSystem::Get().Float(1, 0, 1, [img](float a) { img->color.a = a; }).SetTarget(img);
    RunTo(w, 2.3);
    w.Destroy(label);
    RunTo(w, 3);
    EXPECT_FALSE(fading.IsActive());
}

TEST(Tween, KillingByTargetStopsOrFinishesItsTweens) {
    World w;
    GameObject* box = w.CreateObject("GiftBox");
    auto* img = box->AddComponent<Image>();
    int fadeDone = 0, moveDone = 0;
    auto& ts = TweenSystem::Get();
    ts.Fade(img, 0, 1).OnComplete([&fadeDone] { ++fadeDone; });
    ts.Move(box->transform(), {0, 3, 0}, 1).SetEase(Ease::Linear).OnComplete([&moveDone] {
        ++moveDone;
    });
    Transform* keep = w.CreateObject("Keep")->transform();
    ts.Scale(keep, 2, 1);
    RunTo(w, 0.5);
    // Killed by the image: only the fade, finished to its end.
    EXPECT_EQ(ts.Kill(img, true), 1);
    EXPECT_FLOAT_EQ(img->color.a, 0);
    EXPECT_EQ(fadeDone, 1);
    // Killed by the object: whatever runs on its components, where it stands.
    const float y = box->transform()->position().y;
    EXPECT_EQ(ts.Kill(box), 1);
    RunTo(w, 2);
    EXPECT_FLOAT_EQ(box->transform()->position().y, y);
    EXPECT_EQ(moveDone, 0);
    EXPECT_EQ(ts.activeCount(), 0u) << "the scale of Keep has finished on its own";
    EXPECT_FLOAT_EQ(keep->localScale().x, 2);
}

TEST(Tween, CompletionMayStartTheNextTweenAndErrorsAreLogged) {
    World w;
    Transform* t = w.CreateObject("Panel")->transform();
    auto& ts = TweenSystem::Get();
    // A chain: grow, then shrink back, each started from the last one's end.
    ts.Scale(t, 2, 0.5f).SetEase(Ease::Linear).OnComplete([t] {
        TweenSystem::Get().Scale(t, 1, 0.5f).SetEase(Ease::Linear);
    });
    RunTo(w, 0.75);
    EXPECT_NEAR(t->localScale().x, 1.5f, 0.05f);
    RunTo(w, 1.2);
    EXPECT_FLOAT_EQ(t->localScale().x, 1);

    ts.Float(0, 1, 0.1f, [](float v) {
        if (v > 0.5f) throw std::runtime_error("label gone");
    });
    ts.Float(0, 1, 0.1f, [](float) {}).OnComplete([] { throw std::runtime_error("no panel"); });
    RunTo(w, 1.5);
    EXPECT_TRUE(w.log().Contains("a tween stopped: label gone"));
    EXPECT_TRUE(w.log().Contains("a tween's completion failed: no panel"));
    EXPECT_EQ(ts.activeCount(), 0u);
}

TEST(Tween, RotationsColoursAndAnchors) {
    World w;
    Transform* wheel = w.CreateObject("SteeringWheel")->transform();
    auto* img = w.CreateObject("Background")->AddComponent<Image>();
    img->color = {0, 0, 0, 0};
    auto& ts = TweenSystem::Get();
    ts.LocalRotate(wheel, {0, 0, 90}, 1).SetEase(Ease::Linear);
    ts.ColorTo(img, {1, 1, 1, 1}, 1).SetEase(Ease::OutCirc);
    RunTo(w, 0.5);
    EXPECT_NEAR(wheel->localEulerAngles().z, 45, 0.5f);
    // Out-circular at half time is sqrt(3)/2 of the way.
    EXPECT_NEAR(img->color.a, std::sqrt(3.0f) / 2, 0.01f);
    RunTo(w, 1.1);
    EXPECT_NEAR(wheel->localEulerAngles().z, 90, 1e-3f);
    EXPECT_EQ(img->color, Color::White());
}

}  // namespace
