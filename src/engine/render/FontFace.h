#pragma once
// The two typefaces text is drawn with: DejaVu Sans for Latin, Cyrillic and
// Turkish, WenQuanYi Micro Hei for Chinese (and whatever else the first one
// lacks).

#include <cstdint>

namespace eng {

enum class FontFace : uint8_t { Latin = 0, Cjk = 1 };
inline constexpr int kFontFaceCount = 2;

}  // namespace eng
