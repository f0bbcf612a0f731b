#include "engine/platform/ScreenCapture.h"

#include <fcntl.h>
#include <stb_image_write.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/platform/CaptureSource.h"

namespace eng {

namespace {

struct State {
    // Borrowed, not owned: a source has to stay alive until another one, or null, is set.
    const CaptureSource* source = nullptr;
    // The desktop window's clear colour: a frame with nothing drawn.
    Color clear{0.42f, 0.55f, 0.68f, 1.0f};
};
State& S() {
    static State s;
    return s;
}

// Clamping comes first because a value outside 0 to 1 would wrap in the byte: 0.42 gives 107, and
// 2.0 gives 255.
uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

// The headless frame: every row the same row of clear colour.
class ClearFrame final : public CaptureSource {
public:
    // `w` must not be negative, since the cast would make the row enormous; Screen keeps its width
    // at 1 or more.
    ClearFrame(int w, int h, Color c) : w_(w), h_(h), row_(static_cast<size_t>(w) * 4) {
        const uint8_t px[4] = {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
        for (size_t i = 0; i < row_.size(); ++i) row_[i] = px[i % 4];
    }
    [[nodiscard]] int width() const override { return w_; }
    [[nodiscard]] int height() const override { return h_; }
    [[nodiscard]] const uint8_t* Row(int) const override { return row_.data(); }

private:
    int w_, h_;
    std::vector<uint8_t> row_;
};

// Called by the PNG encoder with the string given as `context`. It appends, so the output may
// arrive in several pieces.
void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::string*>(context);
    out->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

}  // namespace

void ScreenCapture::SetSource(const CaptureSource* source) {
    S().source = source;
}
const CaptureSource* ScreenCapture::source() {
    return S().source;
}
void ScreenCapture::SetClearColor(Color c) {
    S().clear = c;
}
Color ScreenCapture::clearColor() {
    return S().clear;
}

bool ScreenCapture::CaptureScreenshot(const std::string& path) {
    std::string err;
    if (CaptureScreenshot(path, err)) return true;
    Debug::LogError(err);
    return false;
}

bool ScreenCapture::CaptureScreenshot(const std::string& path, std::string& err) {
    if (path.empty()) {
        err = "can't save a screenshot: no file name given";
        return false;
    }
    if (path.find('\0') != std::string::npos) {
        // The system would cut the name there and write another file.
        err = "can't save a screenshot: the file name holds a NUL character";
        return false;
    }
    // The picture goes to a side file that replaces the target only once it
    // is whole, so a failure never costs the player an earlier screenshot
    // of the same name. Opening it first finds a bad folder before any
    // encoding work.
    // Only a new file or a plain one is written: never through a link, and
    // never over a device, a pipe or a folder (the rename would replace it).
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status was = fs::symlink_status(path, ec);
    if (fs::is_directory(was)) {
        err = "can't save the screenshot " + path + ": " + std::strerror(EISDIR);
        return false;
    }
    if (fs::exists(was) && !fs::is_regular_file(was)) {
        err = "can't save the screenshot " + path +
              ": it is not a plain file (a link, a device or a pipe) and is left as it is";
        return false;
    }
    const std::string part = path + ".part";
    const int fd =
        ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    struct stat st {};
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd);
        err = "can't save the screenshot " + path + ": its side file " + part +
              " is not a plain file";
        return false;
    }
    if (fd < 0 && errno == ELOOP) {
        err = "can't save the screenshot " + path + ": its side file " + part +
              " is not a plain file";
        return false;
    }
    std::FILE* f = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (!f) {
        err = "can't save the screenshot " + path + ": " + std::strerror(errno);
        if (fd >= 0) ::close(fd);
        return false;
    }
    auto abandon = [&](std::string why) {
        if (f) std::fclose(f);
        std::remove(part.c_str());
        err = "can't save the screenshot " + path + ": " + why;
        return false;
    };
    const CaptureSource* src = S().source;
    std::unique_ptr<ClearFrame> clear;
    if (!src) {
        clear = std::make_unique<ClearFrame>(Screen::width(), Screen::height(), S().clear);
        src = clear.get();
    }
    const int w = src->width(), h = src->height();
    if (w <= 0 || h <= 0) return abandon("the frame is empty");
    const size_t stride = static_cast<size_t>(w) * 4;
    std::vector<uint8_t> pixels(stride * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = src->Row(y);
        if (!row) return abandon("the frame has no row " + std::to_string(y));
        std::memcpy(pixels.data() + stride * static_cast<size_t>(y), row, stride);
    }
    std::string png;
    if (!stbi_write_png_to_func(Append, &png, w, h, 4, pixels.data(), static_cast<int>(stride)))
        return abandon("the picture could not be encoded");

    const bool wrote = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    const int writeErr = errno;
    const int closeRc = std::fclose(f);
    f = nullptr;
    if (!wrote) return abandon(std::strerror(writeErr));
    if (closeRc != 0) return abandon(std::strerror(errno));
    if (std::rename(part.c_str(), path.c_str()) != 0) return abandon(std::strerror(errno));
    return true;
}

}  // namespace eng
