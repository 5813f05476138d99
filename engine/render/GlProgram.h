#pragma once
// GL only in engine/render: this header is for the renderer's own .cpp files.
#include <GLES3/gl3.h>

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace pb {

// A linked GLSL ES 3.00 program with its uniform locations looked up once.
class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // `attributes` bind names to locations before linking. False with a message naming the
  // program and the compiler's log when a stage fails.
  bool Build(const std::string& name, const char* vertexSource, const char* fragmentSource,
             const std::vector<std::pair<GLuint, const char*>>& attributes, std::string& error);
  void Use() const { glUseProgram(program_); }
  GLint Uniform(const char* uniformName);
  GLuint id() const { return program_; }

 private:
  GLuint program_ = 0;
  std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace pb
