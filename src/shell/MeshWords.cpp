/*
 * Writes one table word into a 3D text and remembers the language used, so Update rewrites it only
 * after a change.
 */
#include "shell/MeshWords.h"

#include "engine/ui/TextMesh.h"
#include "shell/Words.h"

ENG_REGISTER(MeshWords)

void MeshWords::Reflect(eng::ComponentBuilder<MeshWords>& b) {
    b.Field("mesh", &MeshWords::mesh).Field("word", &MeshWords::word);
}

void MeshWords::Start() {
    if (!mesh) mesh = GetComponent<eng::TextMesh>();
    Apply();
}

void MeshWords::Update() {
    if (shell::ChosenLanguage() != shown_) Apply();
}

void MeshWords::Apply() {
    // Noted even when there is no mesh, so Update doesn't try again every frame.
    shown_ = shell::ChosenLanguage();
    if (eng::TextMesh* m = mesh.get()) shell::ApplyChosen(m->text, shell::WordTexts(word));
}
