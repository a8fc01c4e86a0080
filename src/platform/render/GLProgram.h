#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qm {

// A linked GL program with its uniform locations looked up once.
class GLProgram {
public:
    GLProgram() = default;
    ~GLProgram();
    GLProgram(const GLProgram&) = delete;
    GLProgram& operator=(const GLProgram&) = delete;
    GLProgram(GLProgram&& other) noexcept;
    GLProgram& operator=(GLProgram&& other) noexcept;

    // False with the compiler's or linker's words in `log`.
    bool Build(const std::string& vertexSource, const std::string& fragmentSource,
               std::string& log);
    bool Valid() const { return id_ != 0; }
    unsigned int Id() const { return id_; }
    // -1 when the program has no such uniform; remembered after the first ask.
    int Uniform(std::string_view name);

private:
    void Release();

    unsigned int id_ = 0;
    std::vector<std::pair<std::string, int>> uniforms_;
};

}  // namespace qm
