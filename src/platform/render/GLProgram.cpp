/*
 * Compiles and links a vertex and fragment shader pair and owns the resulting GL program. Build
 * drops the old program first and stores an id only after a successful link, so a failed build
 * leaves the object invalid. Uniform answers from a list of earlier lookups, which Release empties
 * together with the program.
 */
#include "platform/render/GLProgram.h"

#include <epoxy/gl.h>

namespace qm {
namespace {

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
            : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the closing null and may be 0; at least one byte keeps the buffer usable.
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    program ? glGetProgramInfoLog(object, length, nullptr, log.data())
            : glGetShaderInfoLog(object, length, nullptr, log.data());
    return log;
}

GLuint Compile(GLenum stage, const std::string& source, std::string& log) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        log = InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GLProgram::~GLProgram() {
    Release();
}

// Zeroing the source's id keeps its destructor from deleting the program that was handed over.
GLProgram::GLProgram(GLProgram&& other) noexcept
    : id_(std::exchange(other.id_, 0)), uniforms_(std::move(other.uniforms_)) {}

GLProgram& GLProgram::operator=(GLProgram&& other) noexcept {
    if (this != &other) {
        Release();
        id_ = std::exchange(other.id_, 0);
        uniforms_ = std::move(other.uniforms_);
    }
    return *this;
}

void GLProgram::Release() {
    if (id_ != 0) {
        glDeleteProgram(id_);
        id_ = 0;
    }
    // Locations belong to one linked program and mean nothing for the next.
    uniforms_.clear();
}

bool GLProgram::Build(const std::string& vertexSource, const std::string& fragmentSource,
                      std::string& log) {
    Release();
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, log);
    const GLuint fragment = vertex != 0 ? Compile(GL_FRAGMENT_SHADER, fragmentSource, log) : 0;
    if (fragment == 0) {
        // The vertex shader may be 0 here, which glDeleteShader ignores.
        glDeleteShader(vertex);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion and go with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        log = InfoLog(program, true);
        glDeleteProgram(program);
        return false;
    }
    id_ = program;
    return true;
}

int GLProgram::Uniform(std::string_view name) {
    for (const auto& [known, location] : uniforms_) {
        if (known == name) {
            return location;
        }
    }
    const std::string text(name);
    const GLint location = glGetUniformLocation(id_, text.c_str());
    // A location of -1 is remembered too, so a missing uniform is asked for once.
    uniforms_.emplace_back(text, location);
    return location;
}

}  // namespace qm
