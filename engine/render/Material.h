#pragma once
// How a surface is drawn: a named shader with its values. Materials are shared values; a copy
// (Material::Copy) is a new material that can be changed alone.
//
// Shaders the renderer knows:
//   "Standard"   lit glossy silicone: "_Color", "_Picture", "_EmissionColor" when the keyword
//                "_EMISSION" is on, "_Gloss", "_RimPower"
//   "Sticker"    lit as "Standard", with "_Picture" laid over "_Color" by the picture's alpha, so
//                its clear parts show the surface's own colour
//   "Unlit"      "_Color", "_Picture"
//   "Sprite"     "_Color", "_Picture", alpha blended
//   "Projection/<look>"  procedural looks (rainbow, stripes, dots, ...) with their own values
// The queue orders drawing; queues from kTransparentQueue on are blended, sorted back to front.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <glm/glm.hpp>

#include "engine/assets/Texture.h"

namespace tp {

inline constexpr int kOpaqueQueue = 2000;
inline constexpr int kTransparentQueue = 3000;

enum class StencilCompare { Disabled, Always, Equal, NotEqual };

struct StencilState {
    StencilCompare compare = StencilCompare::Disabled;
    int reference = 1;
    bool write = false;  // replace the stencil value with reference where drawn
};

class Material {
public:
    explicit Material(std::string shaderName = "Standard") : shader(std::move(shaderName)) {}

    std::shared_ptr<Material> Copy() const { return std::make_shared<Material>(*this); }

    // Values
    glm::vec4 GetColor(const std::string& name, glm::vec4 fallback = glm::vec4(1.0f)) const;
    void SetColor(const std::string& name, glm::vec4 value);
    float GetFloat(const std::string& name, float fallback = 0.0f) const;
    void SetFloat(const std::string& name, float value);
    std::shared_ptr<Texture> GetTexture(const std::string& name) const;
    void SetTexture(const std::string& name, std::shared_ptr<Texture> texture);

    // Shorthands for the main colour and picture
    glm::vec4 Color() const { return GetColor("_Color"); }
    void SetColor(glm::vec4 c) { SetColor("_Color", c); }
    std::shared_ptr<Texture> MainTexture() const { return GetTexture("_Picture"); }
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_Picture", std::move(t)); }

    // Keywords
    void EnableKeyword(const std::string& k) { keywords.insert(k); ++version_; }
    void DisableKeyword(const std::string& k) { keywords.erase(k); ++version_; }
    bool IsKeywordEnabled(const std::string& k) const { return keywords.count(k) != 0; }

    bool Transparent() const { return queue >= kTransparentQueue; }
    uint64_t Version() const { return version_; }

    std::string shader;
    std::string name;
    std::map<std::string, glm::vec4> colors;
    std::map<std::string, float> floats;
    std::map<std::string, std::shared_ptr<Texture>> textures;
    std::set<std::string> keywords;
    int queue = kOpaqueQueue;
    bool doubleSided = false;
    StencilState stencil;

private:
    uint64_t version_ = 1;
};

}  // namespace tp
