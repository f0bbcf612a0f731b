#pragma once
// The highlight around outlined objects: their shapes are first drawn flat
// into a mask (the outline's colour, its width kept in the alpha), then a
// pass over the screen colours every pixel outside the shapes that lies
// within an outline's width of one. The pass is cut to the screen box of the
// outlined objects, so a small highlighted stamp costs a small patch.

#include "engine/core/Math.h"

namespace eng {

class OutlinePass {
public:
    static constexpr int kMaxWidth = 8;  // pixels

    OutlinePass() = default;
    ~OutlinePass();
    OutlinePass(const OutlinePass&) = delete;
    OutlinePass& operator=(const OutlinePass&) = delete;

    // The mask colour for an outline: its colour, with the width in alpha.
    [[nodiscard]] static Color MaskColor(Color c, float width);

    // ---- GL (a current context) ----------------------------------------------
    // Binds the mask, cleared, for a w x h screen. False when it can't be made.
    bool BeginMask(int w, int h);
    // Back to the framebuffer that was bound, then draws the outlines over it
    // inside the box (screen pixels, lower-left origin).
    void Composite(int boxX, int boxY, int boxW, int boxH);
    void Reset();

private:
    bool EnsureProgram();
    unsigned fbo_ = 0, tex_ = 0, program_ = 0, vao_ = 0;
    int uMask_ = -1;
    int w_ = 0, h_ = 0;
    bool programTried_ = false;
    int prevFbo_ = 0;
};

}  // namespace eng
