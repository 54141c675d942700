#pragma once
// Shader programs. Internal to engine/gl: needs a current GL context.
#include "engine/gl/internal/gl_api.h"

#include <string>

namespace engine::gl {

// Compiles and links a vertex + fragment program from sources without a #version line (kShaderPrelude
// goes first). Returns 0 with `error` naming the program, the stage
// and the driver's message.
GLuint LinkProgram(const char* name, const char* vertexSource, const char* fragmentSource, std::string& error);

}  // namespace engine::gl
