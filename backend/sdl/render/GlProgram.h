#pragma once
// One linked GLSL program with the locations of the uniforms the renderer sets, looked up once.

#include <array>
#include <cstdint>
#include <string>

#include "backend/sdl/render/ShaderLibrary.h"

namespace tp {

class Material;
class ProgramBinaryCache;

enum class Uniform : int {
    ViewProjection, LightDirection, LightColor, Ambient, CameraPosition, CameraRight, CameraUp, Time,
    Color, Color2, Color3, Emission, Scale, Glossiness, RimPower, MainTex, ScreenSize, Coverage, Count
};

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; false with the compiler's words in `log` on failure. With a cache, a
    // binary kept by an earlier run is taken first and a freshly linked program is kept.
    bool Build(const ProgramSource& source, ShaderDialect dialect, std::string& log,
               const ProgramBinaryCache* cache = nullptr);
    bool FromCache() const { return fromCache_; }  // the last Build took a kept binary
    void Release();

    uint32_t Id() const { return id_; }
    int Location(Uniform u) const { return locations_[static_cast<size_t>(u)]; }
    const std::string& Name() const { return name_; }
    ProgramKind Kind() const { return kind_; }

    // The material whose values are set now, so an unchanged material is not set again.
    const Material* appliedMaterial = nullptr;
    uint64_t appliedVersion = 0;
    uint64_t appliedPass = 0;  // camera pass whose frame values are set

private:
    uint32_t id_ = 0;
    std::string name_;
    ProgramKind kind_ = ProgramKind::Mesh;
    bool fromCache_ = false;
    std::array<int, static_cast<size_t>(Uniform::Count)> locations_{};
};

}  // namespace tp
