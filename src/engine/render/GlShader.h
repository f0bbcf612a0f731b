#pragma once
// Compiling and linking the renderer's little GLSL ES 3.0 programs. A program
// that does not build is logged with the driver's message and comes back as
// 0, so the caller can skip what it would have drawn rather than crash.

namespace eng {

class GlShader {
public:
    // The linked program, or 0. `what` names it in the log ("the interface shader").
    [[nodiscard]] static unsigned Build(const char* vertexSource, const char* fragmentSource,
                                        const char* what);
};

}  // namespace eng
