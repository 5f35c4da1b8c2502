#pragma once
// A linked GLSL ES 3.00 program with its uniform locations looked up by
// name once. Needs a current GL context.
#include <GLES3/gl3.h>

#include <string>
#include <unordered_map>

namespace engine {

class GlProgram {
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; false with the compiler's message in `error`.
    bool build(const char* name, const char* vertexSource, const char* fragmentSource,
               std::string& error);
    void use() const { glUseProgram(program_); }
    // The location of a uniform (-1 when the program has none of that name).
    GLint uniform(const char* name);
    GLuint id() const { return program_; }

  private:
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace engine
