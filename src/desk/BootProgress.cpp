/*
 * Shows a timed progress bar as text. OnEnable notes the start time, and each Update rebuilds the
 * whole string from the time elapsed, so enabling it again restarts the bar.
 */
#include "desk/BootProgress.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/TextMesh.h"
#include "shell/Words.h"

ENG_REGISTER(BootProgress)

void BootProgress::Reflect(eng::ComponentBuilder<BootProgress>& b) {
    b.Field("mesh", &BootProgress::mesh)
        .Field("word", &BootProgress::word)
        .Field("seconds", &BootProgress::seconds, 0.1f, 600.0f);
}

void BootProgress::OnEnable() {
    started_ = eng::Time::time();
    if (!mesh) mesh = GetComponent<eng::TextMesh>();
}

std::string BootProgress::TextAt(float elapsed) const {
    const float done = std::clamp(elapsed / seconds, 0.0f, 1.0f);
    // Rounding down keeps the last step empty until the full time has passed.
    const int filled = static_cast<int>(std::floor(done * kBarSteps));
    std::string bar;
    for (int i = 0; i < kBarSteps; ++i) bar += i < filled ? "\u2588" : "\u2591";
    // Rounding up: with seconds at 10 and 9.2 elapsed, the 0.8 left shows as 1.
    const int left = static_cast<int>(std::ceil(std::max(0.0f, seconds - elapsed)));
    return shell::WordOrEnglish(word) + "\n" + bar + "  " +
           shell::WithFigure(shell::WordOrEnglish("computer.seconds"), left);
}

void BootProgress::Update() {
    if (eng::TextMesh* m = mesh.get()) m->text = TextAt(eng::Time::time() - started_);
}
