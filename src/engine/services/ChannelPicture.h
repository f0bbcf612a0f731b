#pragma once
// A picture the channel hands over (a custom menu background): 8-bit RGBA
// rows, top row first.

#include <cstdint>
#include <vector>

namespace eng {

struct ChannelPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

}  // namespace eng
