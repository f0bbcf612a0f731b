/*
 * Turns canvases, 3D texts and painters' drawing into one batch of triangles and draws it in two
 * passes. Build first writes a signature of what the drawing depends on and keeps the last batch
 * when nothing differs; otherwise it walks the element trees and fills the batch, naming each
 * texture by a slot number. Upload then turns the slots into GL textures and sends the vertices,
 * and DrawWorld and DrawScreen issue the draws, so they must come after it. Slot 0 is the glyph
 * atlas, and the sprites follow in the order the walk first met them.
 */
#include "engine/render/UiRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/UiPainter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"

namespace eng {

namespace {

// Sprite textures kept for pictures that are gone, before the next sweep.
constexpr size_t kSweepSprites = 64;

// Alpha multiplies along with the colour, so two half-clear factors give a quarter: 0.5 * 0.5 =
// 0.25.
Color Mul(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Screen pixels a world unit covers at `distance` in front of the camera.
float PixelsPerUnit(const Camera& cam, float distance, int screenHeight) {
    const auto h = static_cast<float>(screenHeight);
    // orthographicSize is half the height of the view: a 1080 pixel screen at size 5 gives 1080 /
    // 10 = 108 pixels a unit, at any distance.
    if (cam.orthographic) return h / (2 * std::max(cam.orthographicSize, kEpsilon));
    // Kept at the near plane or beyond, so an object at the camera's own position doesn't divide
    // by zero. With a 60 degree view, 1080 pixels and d = 10, the result is 1080 / (20 * 0.577),
    // about 93.5.
    const float d = std::max(distance, cam.nearClipPlane);
    return h / (2 * d * std::tan(cam.fieldOfView * kDeg2Rad * 0.5f));
}

// A power of two near v, within [lo, hi]: world texts are drawn from a few
// glyph sizes only, so walking toward a sign doesn't fill the atlas.
float Pow2Near(float v, float lo, float hi) {
    // Written as a negated test so that NaN also ends here, as zero and negatives do; log2 has no
    // finite answer for them.
    if (!(v > 0)) return lo;
    // Rounding is done on the exponent, so the switch lies at the geometric middle: between 64 and
    // 128 it is about 90.5, and 90 gives 64 while 91 gives 128.
    return std::clamp(std::exp2(std::round(std::log2(v))), lo, hi);
}

}  // namespace

UiRenderer::UiRenderer() : text_(FontLibrary::Shared(), atlas_) {
    if (!text_.fonts()) {
        // The fonts have already failed to load at this point; this second call is made for its
        // message, and its result is dropped.
        std::string err;
        (void)FontLibrary::Shared(&err);
        Debug::LogError("no text can be drawn: " + err);
    }
}

UiRenderer::~UiRenderer() {
    // Needs a current GL context while the map holds anything. After Reset the map is empty, so
    // names from a lost context are not deleted here.
    for (auto& [k, e] : spriteTextures_) glDeleteTextures(1, &e.second);
}

void UiRenderer::Sign(float f) {
    // The raw bits are compared, not the value: 0 and -0 count as a change, which costs no more
    // than a rebuild, and a NaN matches itself instead of forcing a rebuild each frame.
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    sig_.push_back(bits);
}

void UiRenderer::Sign(Color c) {
    Sign(c.r);
    Sign(c.g);
    Sign(c.b);
    Sign(c.a);
}

void UiRenderer::Sign(const std::string& text) {
    // Texts are not put in the signature. Each is compared with the one at the same position last
    // frame and copied over it when it differs, so an unchanged text costs no copy. Since the old
    // text is overwritten at once, sigTextsChanged_ is the sole record of the difference.
    if (sigText_ < sigTexts_.size()) {
        std::string& old = sigTexts_[sigText_];
        if (old != text) {
            old = text;
            sigTextsChanged_ = true;
        }
    } else {
        sigTexts_.push_back(text);
        sigTextsChanged_ = true;
    }
    ++sigText_;
}

// What Visit reads, element by element: a tree written as begin (the object)
// ... end (1), so a child switched off, added or moved shows as a difference.
void UiRenderer::SignTree(const Transform& t) {
    // This must cover whatever Visit and the Draw methods read from an element. A field they use
    // that is not signed here can change without the picture following, as Build would keep the
    // old batch.
    static const ComponentType& rectType = RectTransform::StaticType();
    static const ComponentType& groupType = CanvasGroup::StaticType();
    static const ComponentType& graphicType = Graphic::StaticType();
    static const ComponentType& imageType = Image::StaticType();
    static const ComponentType& textType = Text::StaticType();
    static const ComponentType& selectableType = Selectable::StaticType();
    Sign(t.gameObject());
    const Vec3 ls = t.localScale();
    Sign(ls.x);
    Sign(ls.y);
    for (const auto& up : t.gameObject()->components()) {
        const Component* c = up.get();
        if (c->IsDestroying()) continue;
        // The address and the enabled flag are signed for each component, even of types not looked
        // into below, so replacing or switching one shows.
        Sign(c);
        Sign(static_cast<uint64_t>(c->enabled()));
        // RectTransform and CanvasGroup are matched exactly by address, which is cheap; Graphic
        // and Selectable are bases, so IsA is asked to let derived types through.
        const ComponentType& type = c->Type();
        if (&type == &rectType) {
            const auto* rt = static_cast<const RectTransform*>(c);
            Sign(rt->anchorMin);
            Sign(rt->anchorMax);
            Sign(rt->pivot);
            Sign(rt->anchoredPosition);
            Sign(rt->sizeDelta);
        } else if (&type == &groupType) {
            const auto* g = static_cast<const CanvasGroup*>(c);
            Sign(g->alpha);
            Sign(static_cast<uint64_t>(g->ignoreParentGroups));
        } else if (type.IsA(graphicType)) {
            const auto* g = static_cast<const Graphic*>(c);
            Sign(g->color);
            if (type.IsA(imageType)) {
                const auto* img = static_cast<const Image*>(g);
                Sign(img->sprite.get());
                Sign(static_cast<uint64_t>(img->type));
                Sign(static_cast<uint64_t>(img->fillMethod));
                Sign(img->fillAmount);
            } else if (type.IsA(textType)) {
                const auto* text = static_cast<const Text*>(g);
                Sign(text->text);
                Sign(static_cast<uint64_t>(text->fontSize));
                Sign(static_cast<uint64_t>(text->alignment));
                Sign(static_cast<uint64_t>(text->richText));
            }
        } else if (type.IsA(selectableType)) {
            const auto* sel = static_cast<const Selectable*>(c);
            // The state colour is signed as it stands now, so a control that changes state
            // rebuilds the frame although none of its graphics' own fields changed.
            Sign(sel->graphic());
            Sign(sel->stateColor());
        }
    }
    for (const Transform* child : t.children()) {
        const GameObject* go = child->gameObject();
        // The same test as in Visit, and the two must agree: a child skipped here but drawn there
        // could change unnoticed.
        if (!go->activeSelf() || go->IsDestroying()) continue;
        SignTree(*child);
    }
    // Without the closing mark, a holding b holding c would write the same list as a holding both
    // b and c.
    Sign(uint64_t{1});
}

bool UiRenderer::SameAsLastFrame(const std::vector<Canvas*>& canvases,
                                 const std::vector<TextMesh*>& texts, const Camera* camera, int w,
                                 int h) {
    sig_.clear();
    sigText_ = 0;
    sigTextsChanged_ = false;
    // The batch holds texture coordinates into the atlas, so a new generation of it makes the kept
    // batch useless.
    Sign(atlas_.generation());
    // Width in the upper 32 bits, height in the lower. The height goes through uint32_t so that
    // sign extension can't spill into the width.
    Sign(static_cast<uint64_t>(static_cast<uint32_t>(w)) << 32 | static_cast<uint32_t>(h));
    bool inWorld = !texts.empty();
    for (const Canvas* c : canvases) {
        Sign(static_cast<uint64_t>(c->renderMode));
        Sign(static_cast<uint64_t>(static_cast<int64_t>(c->sortingOrder)));
        Sign(c->size());
        Sign(c->scaleFactor());
        Sign(c->pixelsPerUnit);
        inWorld = inWorld || c->worldSpace();
        SignTree(*c->transform());
    }
    for (const TextMesh* t : texts) {
        Sign(t);
        Sign(t->text);
        Sign(t->color);
        Sign(static_cast<uint64_t>(t->fontSize));
        Sign(t->characterSize);
        Sign(static_cast<uint64_t>(t->anchor));
        Sign(static_cast<uint64_t>(t->richText));
    }
    Sign(camera);
    // With nothing but overlays on screen, a moving camera leaves the signature as it was, and no
    // rebuild follows.
    if (camera && inWorld) {
        // Things placed in the world move with any transform, the camera's too.
        Sign(Transform::globalVersion());
        Sign(static_cast<uint64_t>(camera->orthographic));
        Sign(camera->orthographicSize);
        Sign(camera->fieldOfView);
        Sign(camera->nearClipPlane);
    }
    // Fewer texts than last frame: if five became three and those three match, Sign noticed
    // nothing, so the cut tail must raise the flag itself.
    if (sigText_ != sigTexts_.size()) {
        sigTexts_.resize(sigText_);
        sigTextsChanged_ = true;
    }
    const bool same = lastValid_ && !sigTextsChanged_ && sig_ == lastSig_;
    // This frame's signature becomes the one to compare with next time, whatever the outcome. The
    // swap lets both buffers keep their memory; the old contents are cleared at the next call.
    sig_.swap(lastSig_);
    return same;
}

void UiRenderer::Build(const std::vector<Canvas*>& canvases, const std::vector<TextMesh*>& texts,
                       const std::vector<Painter>& painters, const Camera* camera, int w, int h) {
    // Painters draw what they like each frame: with them, every frame is built.
    if (painters.empty()) {
        const bool same = SameAsLastFrame(canvases, texts, camera, w, h);
        // Set after the call, which reads the value left by the frame before.
        lastValid_ = true;
        if (same) {
            // The batch and its sprites stay as they were and are drawn again. The draw methods
            // add to drawCalls, so it starts from zero, while the other counts still describe the
            // kept batch.
            stats_.drawCalls = 0;
            return;
        }
    } else {
        // No signature is taken on these frames, so the stored one no longer describes the batch.
        // Without this, the first frame after the painters leave could match it and keep their
        // drawing on screen.
        lastValid_ = false;
    }
    stats_ = {};
    for (int attempt = 0; attempt < 2; ++attempt) {
        batch_.Clear();
        // Cleared along with the batch, because the slot numbers in its commands index this list.
        // The list also keeps the sprites alive until Upload reads their pixels.
        frameSprites_.clear();
        spriteSlots_.clear();
        // Carried over the reset, so the counts come from the last attempt alone but the restarts
        // add up.
        const int restarts = stats_.atlasRestarts;
        stats_ = {};
        stats_.atlasRestarts = restarts;
        if (BuildOnce(canvases, texts, painters, camera, w, h)) break;
        // The page is full of glyphs of earlier frames: start it afresh with
        // only this frame's. Should this frame alone not fit, what fits is drawn.
        atlas_.Clear();
        ++stats_.atlasRestarts;
        if (attempt == 1) Debug::LogWarning("the frame's text does not fit in the glyph atlas");
    }
    // Not reached on a skipped frame, so the cached layouts don't age while the interface stands
    // still.
    text_.EndFrame();
    stats_.triangles = static_cast<int>(
        (batch_.vertices(UiPass::World).size() + batch_.vertices(UiPass::Screen).size()) / 3);
}

bool UiRenderer::BuildOnce(const std::vector<Canvas*>& canvases,
                           const std::vector<TextMesh*>& texts,
                           const std::vector<Painter>& painters, const Camera* camera, int w,
                           int h) {
    bool ok = true;
    if (camera) {
        // The world pass blends, so far things go first.
        struct Item {
            float distance;
            Canvas* canvas;
            TextMesh* text;
        };
        // Static per thread to keep its memory from one frame to the next; it must be emptied
        // before use.
        thread_local std::vector<Item> items;
        items.clear();
        const Vec3 eye = camera->transform()->position();
        for (Canvas* c : canvases)
            if (c->worldSpace())
                items.push_back({(c->transform()->position() - eye).SqrMagnitude(), c, nullptr});
        for (TextMesh* t : texts)
            items.push_back({(t->transform()->position() - eye).SqrMagnitude(), nullptr, t});
        // Squared distances sort the same as true ones and save the roots. The stable sort keeps
        // ties in the order they were added, canvases before texts. A world canvas's sortingOrder
        // plays no part here.
        std::stable_sort(items.begin(), items.end(),
                         [](const Item& a, const Item& b) { return a.distance > b.distance; });
        // The draw call stands to the left of &&, so it runs even after an earlier failure. The
        // other way round, one text without room would stop the drawing of what follows it.
        for (const Item& it : items)
            ok = (it.canvas ? DrawCanvas(*it.canvas, camera, w, h)
                            : DrawTextMesh(*it.text, camera, h)) &&
                 ok;
    }
    thread_local std::vector<Canvas*> overlays;
    overlays.clear();
    for (Canvas* c : canvases)
        if (!c->worldSpace()) overlays.push_back(c);
    // Lower orders are drawn first and so lie underneath; canvases of equal order keep the order
    // they were passed in.
    std::stable_sort(overlays.begin(), overlays.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    for (Canvas* c : overlays) ok = DrawCanvas(*c, camera, w, h) && ok;
    // Painters come last in the screen pass, which puts their drawing on top of the overlays.
    if (!painters.empty()) {
        UiPainter p(batch_, text_, atlas_.solidUv());
        for (const Painter& paint : painters) paint(p, w, h);
        ok = ok && p.ok();
    }
    return ok;
}

bool UiRenderer::DrawCanvas(Canvas& canvas, const Camera* camera, int /*w*/, int h) {
    ++stats_.canvases;
    // Tints hold graphics by pointer and count within one canvas only.
    tints_.clear();
    Affine map;
    float raster = 1;
    UiPass pass = UiPass::Screen;
    if (canvas.worldSpace()) {
        // True means that no glyph was refused by the atlas; a canvas that can't be shown is no
        // reason to restart it.
        if (!camera || canvas.pixelsPerUnit <= kEpsilon) return true;
        const Transform* t = canvas.transform();
        const float ppu = canvas.pixelsPerUnit;
        const Vec2 s = canvas.size();
        // The lower-left corner in the canvas's local space, centred on its transform: a 200 x 100
        // canvas at 100 pixels a unit starts at (-1, -0.5).
        const Vec3 lo{-s.x * 0.5f / ppu, -s.y * 0.5f / ppu, 0};
        map.o = t->TransformPoint(lo);
        // The world-space step of one canvas pixel, taken as the difference of two transformed
        // points, so the transform's rotation and scale are in it and its position is not.
        map.x = t->TransformPoint(lo + Vec3{1 / ppu, 0, 0}) - map.o;
        map.y = t->TransformPoint(lo + Vec3{0, 1 / ppu, 0}) - map.o;
        const float d = Vec3::Distance(camera->transform()->position(), t->position());
        // Glyph pixels per canvas pixel. At 200 screen pixels a unit and a step of 0.01 units, one
        // canvas pixel covers 2 on screen, so text is laid out at twice its font size.
        raster = Pow2Near(PixelsPerUnit(*camera, d, h) * map.y.Magnitude(), 0.5f, 4);
        pass = UiPass::World;
    } else {
        const float f = canvas.scaleFactor();
        map = {{0, 0, 0}, {f, 0, 0}, {0, f, 0}};
        raster = f;
    }
    return Visit(*canvas.transform(), UILayout::CanvasFrame(canvas), true, 1, map, raster, pass);
}

bool UiRenderer::Visit(const Transform& t, const UILayout::Frame& parent, bool isCanvas,
                       float alpha, const Affine& map, float raster, UiPass pass) {
    // One pass over the components with type records, not casts: this runs
    // for every element of every canvas each frame.
    static const ComponentType& rectType = RectTransform::StaticType();
    static const ComponentType& groupType = CanvasGroup::StaticType();
    static const ComponentType& graphicType = Graphic::StaticType();
    static const ComponentType& imageType = Image::StaticType();
    static const ComponentType& textType = Text::StaticType();
    static const ComponentType& selectableType = Selectable::StaticType();
    const RectTransform* rt = nullptr;
    const Graphic* graphic = nullptr;
    float groups = 1;
    bool ignoreAbove = false;
    for (const auto& up : t.gameObject()->components()) {
        const Component* c = up.get();
        if (c->IsDestroying()) continue;
        const ComponentType& type = c->Type();
        if (&type == &rectType) {
            rt = static_cast<const RectTransform*>(c);
        } else if (&type == &groupType) {
            const auto* g = static_cast<const CanvasGroup*>(c);
            if (g->enabled()) {
                groups *= g->alpha;
                ignoreAbove = ignoreAbove || g->ignoreParentGroups;
            }
        } else if (!graphic && type.IsA(graphicType)) {
            graphic = static_cast<const Graphic*>(c);
        } else if (type.IsA(selectableType) && c->enabled()) {
            const auto* s = static_cast<const Selectable*>(c);
            // Noted before this element and its children are drawn, so a control can tint a
            // graphic on itself or below it. One that was visited earlier has already been drawn
            // without the tint.
            if (const Graphic* target = s->graphic()) tints_.push_back({target, s->stateColor()});
        }
    }
    const UILayout::Frame frame = isCanvas ? parent : UILayout::Child(parent, t, rt);
    // Under a parent at 0.5, a group of 0.8 gives 0.4; if it ignores the groups above, it gives
    // 0.8.
    alpha = ignoreAbove ? groups : alpha * groups;

    bool ok = true;
    // An invisible element skips its own graphic but not its children, since a group further down
    // may ignore this alpha.
    if (graphic && graphic->enabled() && alpha > 0) {
        Color mul{1, 1, 1, alpha};
        // Searched from the back, so when several selectables point at one graphic, the last one
        // noted wins.
        for (auto it = tints_.rbegin(); it != tints_.rend(); ++it)
            if (it->graphic == graphic) {
                mul = Mul(mul, it->color);
                break;
            }
        // Takes the element's own rectangle coordinates to the pass's space: the origin moves by
        // the frame's offset, and the axes stretch by its scale.
        const Affine e{map.At(frame.offset.x, frame.offset.y), map.x * frame.scale.x,
                       map.y * frame.scale.y};
        const ComponentType& type = graphic->Type();
        if (type.IsA(imageType)) {
            DrawImage(*static_cast<const Image*>(graphic), frame.rect, e, Mul(graphic->color, mul),
                      pass);
        } else if (type.IsA(textType)) {
            // Images have their own colour multiplied in, while a text gets the tint alone,
            // because its runs carry their colours.
            ok = DrawText(*static_cast<const Text*>(graphic), frame.rect, e, raster, mul, pass);
        }
    }
    for (const Transform* child : t.children()) {
        const GameObject* go = child->gameObject();
        if (!go->activeSelf() || go->IsDestroying()) continue;
        ok = Visit(*child, frame, false, alpha, map, raster, pass) && ok;
    }
    return ok;
}

void UiRenderer::DrawImage(const Image& img, const Rect& r, const Affine& e, Color c, UiPass pass) {
    if (r.width <= 0 || r.height <= 0 || c.a <= 0) return;
    ++stats_.images;
    const bool pictured = static_cast<bool>(img.sprite);
    // A plain image uses the atlas's solid spot in slot 0, so it can share a draw call with the
    // texts around it.
    const uint32_t slot = pictured ? SpriteSlot(img.sprite) : 0;
    const Vec2 solid = atlas_.solidUv();
    auto at = [&](float nx, float ny) { return e.At(r.x + nx * r.width, r.y + ny * r.height); };
    // Pixel rows are uploaded top first, so v is flipped to keep the picture upright. For a plain
    // image both corners get the same point, which is how UiBatch::Quad recognises a plain quad.
    auto uv = [&](float nx, float ny) { return pictured ? Vec2{nx, 1 - ny} : solid; };
    auto quad = [&](float x0, float y0, float x1, float y1) {
        const Vec3 q[4] = {at(x0, y0), at(x0, y1), at(x1, y1), at(x1, y0)};
        batch_.Quad(pass, slot, q, uv(x0, y0), uv(x1, y1), c);
    };
    const float fill = Mathf::Clamp01(img.fillAmount);
    // A simple image ignores fillAmount, even at zero.
    if (img.type == ImageType::Simple || fill >= 1) {
        quad(0, 0, 1, 1);
        return;
    }
    if (fill <= 0) return;
    switch (img.fillMethod) {
        case FillMethod::Horizontal:
            // Position and texture are cut alike: at 0.25 the left quarter of the picture shows,
            // not the whole of it squeezed.
            quad(0, 0, fill, 1);  // from the left edge
            return;
        case FillMethod::Vertical:
            quad(0, 0, 1, fill);  // from the bottom edge
            return;
        case FillMethod::Radial360: {
            // A clock hand from twelve o'clock, clockwise: the square's edge
            // cut into eight triangles about the centre, the last one partly.
            static constexpr Vec2 kRim[9] = {{0.5f, 1}, {1, 1},    {1, 0.5f}, {1, 0},   {0.5f, 0},
                                             {0, 0},    {0, 0.5f}, {0, 1},    {0.5f, 1}};
            // With fill 0.3 the sweep is 108 degrees: the triangles from 0 and 45 are whole, the
            // one from 90 is cut, and the one from 135 is not reached.
            const float sweep = fill * 2 * kPi;
            for (int k = 0; k < 8; ++k) {
                const float a0 = static_cast<float>(k) * kPi / 4;
                if (a0 >= sweep) break;
                Vec2 end = kRim[k + 1];
                if (sweep < a0 + kPi / 4) {
                    // Sine for x and cosine for y, as the angle runs clockwise from the top.
                    // Dividing by the larger part pushes the end out to the square's edge: 108
                    // degrees gives (0.951, -0.309), s = 0.526 and the end (1, 0.338).
                    const Vec2 d{std::sin(sweep), std::cos(sweep)};
                    const float s = 0.5f / std::max(std::fabs(d.x), std::fabs(d.y));
                    end = {0.5f + d.x * s, 0.5f + d.y * s};
                }
                const Vec3 p[3] = {at(0.5f, 0.5f), at(kRim[k].x, kRim[k].y), at(end.x, end.y)};
                const Vec2 t[3] = {uv(0.5f, 0.5f), uv(kRim[k].x, kRim[k].y), uv(end.x, end.y)};
                batch_.Triangle(pass, slot, p, t, c);
            }
            return;
        }
    }
}

bool UiRenderer::DrawText(const Text& text, const Rect& r, const Affine& e, float raster, Color mul,
                          UiPass pass) {
    if (!text_.fonts() || text.text.empty() || raster <= 0) return true;
    ++stats_.texts;
    TextLayout::Options o;
    // Laid out at the raster size and scaled back by the placement, so raster changes sharpness
    // and not size: a 14 pixel font at raster 2 is laid out at 28 in a doubled box, each layout
    // pixel half a canvas pixel wide.
    o.pixelSize = static_cast<int>(std::lround(static_cast<float>(text.fontSize) * raster));
    o.width = r.width * raster;
    o.height = r.height * raster;
    o.anchor = text.alignment;
    o.wrap = true;
    // Layouts grow downward from the top-left corner while the rectangle grows upward, hence yMax
    // and the negated y axis.
    TextPainter::Placement p{e.At(r.x, r.yMax()), e.x / raster, -(e.y / raster)};
    if (pass == UiPass::Screen) {
        // Glyphs on whole pixels stay sharp.
        p.origin.x = std::round(p.origin.x);
        p.origin.y = std::round(p.origin.y);
    }
    return text_.Draw(batch_, pass, text.runs(), o, p, mul);
}

bool UiRenderer::DrawTextMesh(const TextMesh& tm, const Camera* camera, int h) {
    if (!text_.fonts() || tm.text.empty()) return true;
    // One em is a tenth of the font size, in world units, per unit of character size.
    const float em = tm.characterSize * static_cast<float>(tm.fontSize) * 0.1f;
    // Font size 20 with character size 0.5 makes an em of 0.5 * 20 * 0.1 = 1 world unit.
    if (em <= 0) return true;
    ++stats_.texts;
    const Transform* t = tm.transform();
    const Vec3 o = t->position();
    const Vec3 ax = t->TransformPoint({1, 0, 0}) - o;
    const Vec3 ay = t->TransformPoint({0, 1, 0}) - o;
    const float onScreen =
        em * ay.Magnitude() *
        PixelsPerUnit(*camera, Vec3::Distance(camera->transform()->position(), o), h);
    const float raster = Pow2Near(onScreen, 16, 128);
    TextLayout::Options opt;
    opt.pixelSize = static_cast<int>(raster);
    // Width and height stay 0, so the box is a point and the anchor decides which part of the text
    // sits at the transform's position.
    opt.anchor = tm.anchor;
    opt.wrap = false;
    // World units per glyph pixel: an em of 1 at raster 64 gives 1/64. The text keeps its world
    // size when raster jumps to another power of two.
    const float k = em / raster;
    return text_.Draw(batch_, UiPass::World, tm.runs(), opt, {o, ax * k, -(ay * k)},
                      Color::White());
}

uint32_t UiRenderer::SpriteSlot(const std::shared_ptr<const Sprite>& s) {
    auto [it, added] = spriteSlots_.try_emplace(s.get(), 0);
    if (added) {
        frameSprites_.push_back(s);
        // Read after the push, so the first sprite gets slot 1 and slot 0 stays the atlas's.
        // Upload must fill slotTextures_ in this same order.
        it->second = static_cast<uint32_t>(frameSprites_.size());
    }
    return it->second;
}

unsigned UiRenderer::SpriteTexture(const std::shared_ptr<const Sprite>& s) {
    auto it = spriteTextures_.find(s.get());
    if (it != spriteTextures_.end()) {
        // Keyed by address but holding no ownership. An entry that has not expired proves that the
        // address still belongs to the same sprite.
        if (!it->second.first.expired()) return it->second.second;
        glDeleteTextures(1, &it->second.second);  // a new picture at an old address
        spriteTextures_.erase(it);
    }
    // The sweep drops textures of sprites that are gone, not of live ones, so the map can grow
    // past this limit; from then on, each newly uploaded sprite sweeps again.
    if (spriteTextures_.size() >= kSweepSprites) {
        for (auto i = spriteTextures_.begin(); i != spriteTextures_.end();) {
            if (i->second.first.expired()) {
                glDeleteTextures(1, &i->second.second);
                i = spriteTextures_.erase(i);
            } else {
                ++i;
            }
        }
    }
    unsigned id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, s->width(), s->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 s->pixels().data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // The minifying filter set below reads mipmaps; without them the texture would be incomplete
    // and sample as black.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    spriteTextures_[s.get()] = {s, id};
    return id;
}

void UiRenderer::Upload() {
    slotTextures_.clear();
    // Leaves slotTextures_ empty too; with no commands in the batch, neither draw method looks at
    // it.
    if (batch_.empty()) return;
    slotTextures_.push_back(atlas_.Texture());
    for (const auto& s : frameSprites_) slotTextures_.push_back(SpriteTexture(s));
    batch_.Upload();
}

void UiRenderer::DrawWorld(const Mat4& viewProj) {
    if (batch_.commands(UiPass::World).empty()) return;
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: 0.5 drawn over 0.5 leaves 0.5 + 0.5 *
    // 0.5 = 0.75, where the colour's factors would leave 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Colour first without writing depth: the elements of a panel lie in one
    // plane, and their depths differ by rounding, so each must draw over the
    // one before it. Then their depth alone, so see-through things behind a
    // panel stay behind it.
    glDepthMask(GL_FALSE);
    stats_.drawCalls += batch_.Draw(UiPass::World, viewProj, slotTextures_);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // Must be on again before the second draw, which exists to write depth, and it stays on
    // afterwards. The depth test itself is left as the caller set it.
    glDepthMask(GL_TRUE);
    stats_.drawCalls += batch_.Draw(UiPass::World, viewProj, slotTextures_);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void UiRenderer::DrawScreen(int w, int h) {
    if (batch_.commands(UiPass::Screen).empty()) return;
    // Overlays rely on draw order alone. The test is not switched back on here, and blending stays
    // on as well.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // One unit is one pixel, from the bottom-left corner, so w and h should be the size that Build
    // was given.
    const Mat4 m = Mat4::Ortho(0, static_cast<float>(w), 0, static_cast<float>(h), -1, 1);
    stats_.drawCalls += batch_.Draw(UiPass::Screen, m, slotTextures_);
}

void UiRenderer::Reset() {
    // Forces the next Build without painters to fill the batch afresh instead of keeping the one
    // from before.
    lastValid_ = false;
    atlas_.Reset();
    batch_.Reset();
    // The names are forgotten without glDeleteTextures, as in UiBatch::Reset: they belonged to a
    // context that is gone, and a new one may hand out the same numbers.
    spriteTextures_.clear();
    slotTextures_.clear();
}

}  // namespace eng
