/*
 * Makes one linked program from composed vertex and fragment text, or takes a kept binary in place
 * of compiling when the cache has one for these texts. Both ways end in the same steps, which look
 * up the uniform locations and tie the main texture to unit 0. A failed build leaves the object
 * without a program and adds the driver's words to the log.
 */
#include "backend/sdl/render/GlProgram.h"

#include <algorithm>
#include <epoxy/gl.h>

#include "backend/sdl/render/ProgramBinaryCache.h"

namespace tp {
namespace {

// In the order of enum Uniform, because Build stores each location under the same index. A name
// missing here would leave a null pointer at the end.
constexpr std::array<const char*, static_cast<size_t>(Uniform::Count)> kUniformNames{
    "uViewProjection", "uLightDirection", "uLightColor", "uAmbient", "uCameraPosition", "uCameraRight",
    "uCameraUp", "uTime", "uColor", "uColor2", "uColor3", "uEmission", "uScale", "uGlossiness", "uRimPower",
    "uMainTex", "uScreenSize", "uCoverage"};

GLuint CompileStage(GLenum type, const std::string& text, std::string& log) {
    const GLuint shader = glCreateShader(type);
    const char* src = text.c_str();
    glShaderSource(shader, 1, &src, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the closing zero and may be 0, so at least one character is
    // kept.
    std::string words(static_cast<size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, length, nullptr, words.data());
    log += (type == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + words;
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlProgram::~GlProgram() { Release(); }

void GlProgram::Release() {
    if (id_) glDeleteProgram(id_);
    id_ = 0;
}

bool GlProgram::Build(const ProgramSource& source, ShaderDialect dialect, std::string& log,
                      const ProgramBinaryCache* cache) {
    // The old program goes first, so a failed build cannot leave it in use under the new name.
    Release();
    name_ = source.name;
    kind_ = source.kind;
    fromCache_ = false;
    const std::string vertex = ShaderLibrary::Compose(dialect, ShaderStage::Vertex, source);
    const std::string fragment = ShaderLibrary::Compose(dialect, ShaderStage::Fragment, source);
    // Made from the full text of both stages, so a changed shader or dialect gets another key.
    const uint64_t key = cache ? ProgramBinaryCache::Key(vertex, fragment) : 0;
    GLuint program = cache ? cache->Load(source.name, key) : 0;
    fromCache_ = program != 0;
    if (!program) {
        // Both stages are compiled before either is checked, so one log shows the errors of both.
        const GLuint vs = CompileStage(GL_VERTEX_SHADER, vertex, log);
        const GLuint fs = CompileStage(GL_FRAGMENT_SHADER, fragment, log);
        if (!vs || !fs) {
            if (vs) glDeleteShader(vs);
            if (fs) glDeleteShader(fs);
            return false;
        }
        program = glCreateProgram();
        // The hint only counts for a link that comes after it.
        if (cache) glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        glLinkProgram(program);
        // Attached shaders are only marked here; GL frees them with the program.
        glDeleteShader(vs);
        glDeleteShader(fs);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok) {
            GLint length = 0;
            glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
            std::string words(static_cast<size_t>(std::max(length, 1)), '\0');
            glGetProgramInfoLog(program, length, nullptr, words.data());
            log += "link: " + words;
            glDeleteProgram(program);
            return false;
        }
        if (cache) cache->Store(source.name, key, program);
    }
    id_ = program;
    // A uniform the program does not use gets -1, which the glUniform calls ignore.
    for (size_t i = 0; i < kUniformNames.size(); ++i) locations_[i] = glGetUniformLocation(program, kUniformNames[i]);
    // glUniform1i writes to the program in use, so it has to be bound for the moment.
    glUseProgram(program);
    if (const int tex = Location(Uniform::MainTex); tex >= 0) glUniform1i(tex, 0);
    glUseProgram(0);
    return true;
}

}  // namespace tp
