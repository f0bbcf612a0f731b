/*
 * Makes a linked GL program from a vertex and a fragment source, with a GL context current.
 * Compile creates one stage and passes its name to Build, which attaches both and links them.
 * Stage objects are deleted on every path, so the caller owns only the returned program.
 */
#include "engine/render/GlShader.h"

#include <epoxy/gl.h>

#include <string>

#include "engine/core/Log.h"

namespace eng {

namespace {
unsigned Compile(GLenum kind, const char* src, const char* what) {
    unsigned s = glCreateShader(kind);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    int ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Debug::LogError(std::string(what) + " does not compile: " + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

unsigned GlShader::Build(const char* vertexSource, const char* fragmentSource, const char* what) {
    unsigned vs = Compile(GL_VERTEX_SHADER, vertexSource, what);
    // Compiled even when the vertex stage has failed, so one attempt logs the errors of both.
    unsigned fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, what);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    unsigned p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // GL only flags an attached shader for deletion, so both stages live until the program itself
    // is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    int ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        Debug::LogError(std::string(what) + " does not link: " + log);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

}  // namespace eng
