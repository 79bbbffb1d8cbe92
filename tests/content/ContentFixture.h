#pragma once
// The generated asset folder, mounted with the template loader and every component type, and the
// catalogue the generator wrote beside the toys.

#include <fstream>
#include <memory>
#include <string>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/assets/PackedAssetFile.h"
#include "engine/assets/gltf/TemplateImporter.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsComponents.h"
#include "game/core/GameComponents.h"

namespace tp::testing {

inline nlohmann::json ReadCatalogue() {
    std::ifstream in(std::string(TP_ASSET_DIR) + "/catalogue.json");
    return nlohmann::json::parse(in, nullptr, false);
}

class ContentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        catalogue_ = new nlohmann::json(ReadCatalogue());
        RegisterPhysicsComponents();
        RegisterGameComponents();
    }
    static void TearDownTestSuite() {
        delete catalogue_;
        catalogue_ = nullptr;
    }

    void SetUp() override {
        ASSERT_TRUE(catalogue_->is_object()) << "catalogue.json is missing from " << TP_ASSET_DIR;
        Log::SetEcho(false);
        assets_ = &engine_.Emplace<Assets>();
        ASSERT_TRUE(assets_->Mount(TP_ASSET_DIR));
        // The packed files' entries too, to read their bytes when one fails to load.
        for (const char* pack : {"prefabs6.zip", "prefabs7.zip", "prefabs8.zip"})
            ASSERT_TRUE(assets_->Mount(std::string(TP_ASSET_DIR) + "/" + pack));
        RegisterTemplateLoader(*assets_);
    }

    const nlohmann::json& Models() const { return (*catalogue_)["models"]; }

    // The template of a catalogue entry, from its resource or its packed file; null with the log's
    // account of why in `why`.
    std::shared_ptr<GameObject> Template(const nlohmann::json& model, std::string& why) {
        LogCapture log;
        std::shared_ptr<GameObject> t;
        const std::string resource = model["resource"];
        if (!resource.empty()) {
            t = assets_->Load<GameObject>(resource);
        } else {
            const std::string file = model["packedFile"];
            auto& pack = packs_[file];
            if (!pack) pack = PackedAssetFile::Open(file);
            if (pack) t = pack->Load<GameObject>(model["asset"].get<std::string>());
        }
        if (!t) {
            // The importer's own line, which the log gives only the first time.
            const std::string asset = model["asset"];
            const std::string file = resource.empty() ? asset + ".glb" : resource + ".glb";
            if (const auto bytes = assets_->ReadBytes(file)) TemplateImporter::Import(*bytes, file, why);
            if (why.empty()) why = log.Text();
        }
        return t;
    }

    static std::string Id(const nlohmann::json& model) {
        return std::to_string(model["category"].get<int>()) + "/" + std::to_string(model["model"].get<int>());
    }

    Engine engine_;
    Assets* assets_ = nullptr;
    std::map<std::string, std::shared_ptr<PackedAssetFile>> packs_;
    static inline nlohmann::json* catalogue_ = nullptr;
};

}  // namespace tp::testing
