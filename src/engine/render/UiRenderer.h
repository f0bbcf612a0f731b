#pragma once
// Draws the interface: every canvas that is on, with its images (plain,
// pictured, filled by amount), texts and the controls' parts as the toolkit
// lays them out, under the opacity of their transparency groups and the tint
// of their controls' states; and the 3D texts standing in the world.
//
// World-space canvases and 3D texts go in the 3D view, depth-tested against
// the scene, far ones first. Overlay canvases go on top, by sorting order and
// then hierarchy order; inside a canvas later siblings and children are drawn
// over earlier ones. Painters (the services' overlays) come last of all.
//
// Building the frame's geometry needs no GL context; Upload and the draws do.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/TextPainter.h"
#include "engine/render/UiBatch.h"
#include "engine/ui/UILayout.h"

namespace eng {

class Camera;
class Canvas;
class Graphic;
class Image;
class Sprite;
class Text;
class TextMesh;
class Transform;
class UiPainter;

class UiRenderer {
public:
    using Painter = std::function<void(UiPainter&, int width, int height)>;

    struct Stats {
        int canvases = 0;
        int images = 0;
        int texts = 0;
        int triangles = 0;
        int drawCalls = 0;
        int atlasRestarts = 0;
    };

    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // The frame's geometry for these root canvases (in hierarchy order) and
    // 3D texts, seen by `camera` (null: no world pass) on a w x h screen.
    // When nothing it is drawn from has changed since the last frame (and no
    // painters are given), the last frame's geometry is kept.
    void Build(const std::vector<Canvas*>& canvases, const std::vector<TextMesh*>& texts,
               const std::vector<Painter>& painters, const Camera* camera, int width, int height);

    // ---- GL (a current context) ----------------------------------------------
    void Upload();
    // Blending on; depth as the caller set it.
    void DrawWorld(const Mat4& viewProj);
    void DrawScreen(int width, int height);
    // The context is gone: every GL object is made again on next use.
    void Reset();

    [[nodiscard]] const UiBatch& batch() const { return batch_; }
    [[nodiscard]] const Stats& stats() const { return stats_; }
    [[nodiscard]] GlyphAtlas& atlas() { return atlas_; }
    [[nodiscard]] bool hasFonts() const { return text_.fonts() != nullptr; }

private:
    // Canvas pixels (or an element's layout space) to the pass's space.
    struct Affine {
        Vec3 o, x, y;
        [[nodiscard]] Vec3 At(float u, float v) const { return o + x * u + y * v; }
    };
    struct Tint {
        const Graphic* graphic;
        Color color;
    };

    // Writes down everything the frame's geometry is made from; true when it
    // is all as it was for the last frame built.
    bool SameAsLastFrame(const std::vector<Canvas*>& canvases, const std::vector<TextMesh*>& texts,
                         const Camera* camera, int w, int h);
    void SignTree(const Transform& t);
    void Sign(uint64_t word) { sig_.push_back(word); }
    void Sign(float f);
    void Sign(const void* p) { sig_.push_back(reinterpret_cast<uintptr_t>(p)); }
    void Sign(Vec2 v) {
        Sign(v.x);
        Sign(v.y);
    }
    void Sign(Color c);
    void Sign(const std::string& text);

    bool BuildOnce(const std::vector<Canvas*>& canvases, const std::vector<TextMesh*>& texts,
                   const std::vector<Painter>& painters, const Camera* camera, int w, int h);
    bool DrawCanvas(Canvas& canvas, const Camera* camera, int w, int h);
    bool Visit(const Transform& t, const UILayout::Frame& parent, bool isCanvas, float alpha,
               const Affine& canvasMap, float rasterScale, UiPass pass);
    void DrawImage(const Image& img, const Rect& r, const Affine& e, Color c, UiPass pass);
    bool DrawText(const Text& text, const Rect& r, const Affine& e, float rasterScale, Color c,
                  UiPass pass);
    bool DrawTextMesh(const TextMesh& tm, const Camera* camera, int h);
    uint32_t SpriteSlot(const std::shared_ptr<const Sprite>& s);
    unsigned SpriteTexture(const std::shared_ptr<const Sprite>& s);

    GlyphAtlas atlas_;
    TextPainter text_;
    UiBatch batch_;
    Stats stats_;
    std::vector<Tint> tints_;
    std::vector<std::shared_ptr<const Sprite>> frameSprites_;  // slot i + 1
    std::unordered_map<const Sprite*, uint32_t> spriteSlots_;
    std::map<const Sprite*, std::pair<std::weak_ptr<const Sprite>, unsigned>> spriteTextures_;
    std::vector<unsigned> slotTextures_;

    // The inputs of the last frame built and of this one, in walk order; the
    // texts go beside them, compared in place.
    std::vector<uint64_t> sig_, lastSig_;
    std::vector<std::string> sigTexts_;
    size_t sigText_ = 0;
    bool sigTextsChanged_ = false;
    bool lastValid_ = false;
};

}  // namespace eng
