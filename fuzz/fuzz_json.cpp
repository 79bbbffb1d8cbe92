// The JSON files of the asset folder: the same text goes to every reader of one, each of which
// must refuse or default what it cannot use (logged) and never throw, crash or keep a value
// outside its documented range. The readers: the mission file, materials, the asset system's
// plain JSON (config/app, UI/borders, Sounds/index) and the component types that templates
// declare in their node extras ({"ColorList": {...}, "SphereCollider": {...}}).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/render/MaterialLoader.h"
#include "engine/render/MeshRenderer.h"
#include "fuzz/FuzzCheck.h"
#include "game/core/GameComponents.h"
#include "game/economy/MissionList.h"

namespace tp {
namespace {

constexpr const char* kComponentTypes[] = {"ColorList", "Pop", "BoxCollider", "SphereCollider", "MeshCollider",
                                           "RigidBody", "AudioSource"};

struct Fixture {
    std::unique_ptr<Assets> assets = std::make_unique<Assets>();
    std::shared_ptr<Texture> picture = std::make_shared<Texture>(1, 1, std::vector<uint8_t>{255, 255, 255, 255});
    // A node with a mesh, as MeshCollider wants one.
    std::unique_ptr<GameObject> node = [] {
        auto object = GameObject::MakeTemplate("node");
        auto mesh = std::make_shared<Mesh>();
        mesh->positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
        mesh->normals.assign(3, {0, 0, -1});
        mesh->submeshes = {{0, 1, 2}};
        object->AddComponent<MeshRenderer>().mesh = mesh;
        return object;
    }();
};
Fixture* fixture = nullptr;

void Missions(std::string_view text) {
    const MissionList list = MissionList::Parse(text, "Text/Missions.json");
    for (const Mission& m : list.missions) {
        fuzz::Require(m.MaxCount >= 1, "a mission target below 1");
        fuzz::Require(m.currentCount >= 0 && m.currentCount <= m.MaxCount, "mission progress outside 0..MaxCount");
        fuzz::Require(m.reward >= 0, "a negative mission reward");
        fuzz::Require(static_cast<int>(m.missionType) >= 0 && static_cast<int>(m.missionType) <= 1, "a mission type");
        fuzz::Require(static_cast<int>(m.popCategory) >= 0 && static_cast<int>(m.popCategory) <= 2, "a category");
        fuzz::Require(static_cast<int>(m.rewardType) >= 0 && static_cast<int>(m.rewardType) <= 2, "a reward type");
    }
}

void Materials(std::string_view text) {
    std::string error;
    const auto material = ParseMaterial(text, "ProjectionShaders/0", error,
                                        [](const std::string&) { return fixture->picture; });
    if (!material) {
        fuzz::Require(!error.empty(), "a refused material without a reason");
        return;
    }
    fuzz::Require(material->stencil.reference >= 0 && material->stencil.reference <= 255,
                  "a stencil reference outside 0..255");
}

void Components(const nlohmann::json& doc) {
    const auto& registry = ComponentRegistry::Instance();
    auto make = [&](const std::string& type, const nlohmann::json& fields) {
        std::string error;
        const auto component = registry.Create(type, fields, *fixture->node, error);
        fuzz::Require(component != nullptr || !error.empty(), "a refused component without a reason");
    };
    // As node extras declare them, and the whole document as the fields of each type.
    if (doc.is_object())
        for (const auto& [type, fields] : doc.items()) make(type, fields);
    for (const char* type : kComponentTypes) make(type, doc);
}

}  // namespace
}  // namespace tp

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tp::Log::SetEcho(false);
    tp::RegisterEveryComponent();
    tp::fixture = new tp::Fixture;  // lives as long as the process
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    tp::Missions(text);
    tp::Materials(text);
    const tp::Bytes bytes(data, data + size);
    const auto asset = tp::fixture->assets->LoadFromBytes<nlohmann::json>(bytes, ".json", "config/app");
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    tp::fuzz::Require(!asset == doc.is_discarded(), "the asset system and the parser disagree on the text");
    if (!doc.is_discarded()) tp::Components(doc);
    return 0;
}
