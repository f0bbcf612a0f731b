/*
 * Decodes an image file with stb_image into RGBA pixels whatever its own channels, or returns null
 * with the reason in err.
 */
#include "engine/render/Texture.h"

#include <stb_image.h>

namespace eng {

std::shared_ptr<Texture> Texture::LoadFile(const std::string& fullPath, std::string& err) {
    int w = 0, h = 0, n = 0;
    stbi_uc* px = stbi_load(fullPath.c_str(), &w, &h, &n, 4);
    if (!px) {
        err = std::string("not a readable image (") + stbi_failure_reason() + ")";
        return nullptr;
    }
    auto t = std::make_shared<Texture>();
    t->width = w;
    t->height = h;
    // Widened before multiplying, so big images don't overflow int.
    t->rgba.assign(px, px + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(px);
    return t;
}

}  // namespace eng
