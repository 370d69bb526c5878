/*
 * Builds a GL program from two shader bodies: each gets the version header put in front and is
 * compiled, then the pair is linked. A failure at any step deletes the GL objects made so far and
 * returns false. The program from an earlier successful Build is replaced only after the new one
 * has linked, so a failed rebuild leaves it usable.
 */
#include "engine/window/GlShader.h"

#include <vector>

namespace engine {

namespace {

GLuint Compile(GLenum kind, const std::string& source, const char* name, std::string* error) {
  GLuint s = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
    // The driver may report a length of 0, so at least one zero byte is kept and log.data() stays
    // a valid C string.
    std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(s, static_cast<GLsizei>(log.size()), nullptr, log.data());
    if (error)
      *error = std::string(name) + (kind == GL_VERTEX_SHADER ? " vertex" : " fragment") + " shader: " + log.data();
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

GlShader::~GlShader() {
  if (program_) glDeleteProgram(program_);
}

std::string GlShader::Header(bool gles) {
  return gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
}

bool GlShader::Build(const char* name, const char* vertexBody, const char* fragmentBody, bool gles,
                     std::string* error) {
  GLuint vs = Compile(GL_VERTEX_SHADER, Header(gles) + vertexBody, name, error);
  if (!vs) return false;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, Header(gles) + fragmentBody, name, error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // Attached shaders are only flagged here; GL frees them once the program is deleted.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {0};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    if (error) *error = std::string(name) + " program: " + log;
    glDeleteProgram(p);
    return false;
  }
  if (program_) glDeleteProgram(program_);
  program_ = p;
  return true;
}

}  // namespace engine
