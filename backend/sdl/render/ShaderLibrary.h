#pragma once
// Every GLSL program of the renderer, written once in the GLES 3.0 subset. A program's source is
// its body with a version header put in front: "#version 330 core" on desktop GL, "#version 300
// es" with default precisions on GLES. Tests compile both dialects of every program.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tp {

enum class ShaderDialect { Desktop, Gles };
enum class ShaderStage { Vertex, Fragment };

// What a program draws, which decides its vertex layout and its uniforms.
enum class ProgramKind { Mesh, Particles, Lines, Ui };

struct ProgramSource {
    std::string name;       // "Standard", "Projection/marble", "Particles", ...
    ProgramKind kind = ProgramKind::Mesh;
    std::string defines;    // lines of "#define ..." shared by both stages
    std::string_view vertex;    // bodies without the version header
    std::string_view fragment;
};

// The vertex stage of a full-screen pass: one triangle that covers the viewport, drawn with no
// attributes (three vertices), handing texture coordinates 0..1 over the screen to `vUv`.
inline constexpr std::string_view kScreenTriangleVertex = R"(
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

class ShaderLibrary {
public:
    // The text handed to the compiler for one stage.
    static std::string Compose(ShaderDialect dialect, ShaderStage stage, const ProgramSource& program);

    // Every program: the material shaders, each projection look, and the renderer's own.
    static const std::vector<ProgramSource>& All();
    static const ProgramSource* Find(std::string_view name);
};

}  // namespace tp
