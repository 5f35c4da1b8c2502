/*
 * Compiles and links GLSL programs, reporting failures as text, and remembers uniform locations so
 * that each name is asked of GL once.
 */
#include "platform/render/GlProgram.h"

#include <vector>

namespace engine {
namespace {

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing zero; with no log, the single zeroed char yields an
    // empty string.
    std::vector<char> text(static_cast<size_t>(length > 0 ? length : 1));
    isProgram ? glGetProgramInfoLog(object, length, nullptr, text.data())
              : glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

// Returns 0 on failure, with the log in `error` and the shader object already deleted.
GLuint compile(GLenum kind, const char* source, std::string& error) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = infoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

bool GlProgram::build(const char* name, const char* vertexSource, const char* fragmentSource,
                      std::string& error) {
    std::string message;
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, message);
    if (!vs) {
        error = std::string(name) + " vertex shader: " + message;
        return false;
    }
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, message);
    if (!fs) {
        glDeleteShader(vs);
        error = std::string(name) + " fragment shader: " + message;
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // The program keeps attached shaders alive, so deleting them here only marks them to go away
    // with it.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = std::string(name) + " link: " + infoLog(program_, true);
        glDeleteProgram(program_);
        // Zeroed so that the destructor does not delete the program again.
        program_ = 0;
        return false;
    }
    return true;
}

GLint GlProgram::uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    GLint location = glGetUniformLocation(program_, name);
    // A missing name is cached too, as -1, which the glUniform calls silently ignore.
    uniforms_.emplace(name, location);
    return location;
}

}  // namespace engine
