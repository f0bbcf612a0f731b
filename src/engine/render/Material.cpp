/*
 * Reads a JSON object into a new Material, key by key. Codecs report bad values to
 * MaterialContext, and LoadFile turns the first failure into a null result, with the key and the
 * reason in err. Keys that are left out keep the defaults: white, lit and without an image.
 */
#include "engine/render/Material.h"

#include "engine/content/Json.h"
#include "engine/core/Codec.h"

namespace eng {

namespace {
struct MaterialContext : ReadContext {
    std::string error;
    // The first failure is kept, and later ones for the same key are dropped.
    void Fail(const std::string& expected, const Value& found) override {
        if (error.empty()) error = "expected " + expected + ", found " + DescribeValue(found);
    }
    void DeferRef(const std::string&, const std::string&, std::function<bool(Object*)>) override {}
};
}  // namespace

std::shared_ptr<Material> Material::LoadFile(const std::string& fullPath, std::string& err) {
    Value v;
    if (!ReadJsonFile(fullPath, Assets::ContentPathOf(fullPath), v, err)) return nullptr;
    if (!v.IsObject()) {
        err = "a material file is an object";
        return nullptr;
    }
    auto m = std::make_shared<Material>();
    MaterialContext ctx;
    for (const auto& [key, val] : v.AsObject()) {
        if (key == "color")
            Codec<Color>::Read(m->color, val, ctx);
        else if (key == "unlit")
            Codec<bool>::Read(m->unlit, val, ctx);
        else if (key == "texture")
            Codec<std::shared_ptr<const Texture>>::Read(m->texture, val, ctx);
        else
            ctx.error = "unknown key \"" + key + "\"";
        // Checked after each key, so the message names the key that failed.
        if (!ctx.error.empty()) {
            err = key + ": " + ctx.error;
            return nullptr;
        }
    }
    return m;
}

}  // namespace eng
