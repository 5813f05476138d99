/*
 * Turns a pair of GLSL sources into a linked GL program and remembers uniform locations by name.
 * Build compiles both stages through CompileStage, links them and reports a failure as text.
 * Uniform and the header's Use work on the program that Build leaves in program_, so a successful
 * Build has to come first.
 */
#include "engine/render/GlProgram.h"

namespace pb {

namespace {

// Returns the shader name, which the caller must delete, or 0 after deleting the failed shader and
// copying the driver's message to `log`.
GLuint CompileStage(GLenum stage, const char* source, std::string& log) {
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  std::string text(static_cast<size_t>(length > 0 ? length : 1), '\0');
  glGetShaderInfoLog(shader, length, nullptr, text.data());
  // Assigning through c_str() stops at the first NUL, so the terminator counted in the reported
  // length stays out of the message.
  log = text.c_str();
  glDeleteShader(shader);
  return 0;
}

}  // namespace

GlProgram::~GlProgram() {
  if (program_) glDeleteProgram(program_);
}

bool GlProgram::Build(const std::string& name, const char* vertexSource, const char* fragmentSource,
                      const std::vector<std::pair<GLuint, const char*>>& attributes, std::string& error) {
  std::string log;
  GLuint vs = CompileStage(GL_VERTEX_SHADER, vertexSource, log);
  if (!vs) {
    error = name + " vertex shader: " + log;
    return false;
  }
  GLuint fs = CompileStage(GL_FRAGMENT_SHADER, fragmentSource, log);
  if (!fs) {
    // The vertex stage has already compiled here and nothing else holds it, so it is deleted
    // before leaving.
    glDeleteShader(vs);
    error = name + " fragment shader: " + log;
    return false;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  // Attribute bindings take effect at link time, so they must precede glLinkProgram.
  for (const auto& [location, attribute] : attributes) glBindAttribLocation(program_, location, attribute);
  glLinkProgram(program_);
  // Detached, the stages are really deleted: a stage still attached keeps its compiled form
  // in the driver for as long as the program lives, and the linked program needs neither.
  glDetachShader(program_, vs);
  glDetachShader(program_, fs);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    GLint length = 0;
    glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
    std::string text(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetProgramInfoLog(program_, length, nullptr, text.data());
    error = name + " link: " + text.c_str();
    glDeleteProgram(program_);
    // Zero marks the object as having no program, which keeps the destructor from deleting the
    // name again.
    program_ = 0;
    return false;
  }
  return true;
}

// A name the program doesn't use gives -1, which is cached too; GL ignores uniform writes to -1.
GLint GlProgram::Uniform(const char* uniformName) {
  auto it = uniforms_.find(uniformName);
  if (it != uniforms_.end()) return it->second;
  GLint location = glGetUniformLocation(program_, uniformName);
  uniforms_.emplace(uniformName, location);
  return location;
}

}  // namespace pb
