#pragma once
// One compiled and linked GLSL program. Shader bodies are written once for GLSL 3.30 core and GLSL ES 3.00 (what
// WebGL 2 takes): only the version line (and the ES precision line) is put in front, so desktop and phone share
// the source. Needs a current GL context; owned by the renderer.
#include <string>

#include <epoxy/gl.h>

namespace engine {

class GlShader {
 public:
  GlShader() = default;
  ~GlShader();
  GlShader(const GlShader&) = delete;
  GlShader& operator=(const GlShader&) = delete;

  // Compiles and links; false with the driver's log in `error`.
  bool Build(const char* name, const char* vertexBody, const char* fragmentBody, bool gles, std::string* error);
  static std::string Header(bool gles);

  GLuint id() const { return program_; }
  GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }
  void Use() const { glUseProgram(program_); }

 private:
  GLuint program_ = 0;
};

}  // namespace engine
