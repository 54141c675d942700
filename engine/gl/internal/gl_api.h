#pragma once
// The GL entry points and the first lines of every shader. On the desktop: OpenGL 3.3 core through
// libepoxy. In the browser: WebGL2, which is OpenGL ES 3.0 as emscripten declares it; its shading
// language wants the ES version line and default precisions, the shader bodies are the same.
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace engine::gl {

#if defined(__EMSCRIPTEN__)
inline constexpr const char* kGlslVersion = "#version 300 es";
inline constexpr const char* kShaderPrelude =
    "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";
#else
inline constexpr const char* kGlslVersion = "#version 330 core";
inline constexpr const char* kShaderPrelude = "#version 330 core\n";
#endif

}  // namespace engine::gl
