#pragma once
// An engine with an asset system over a fresh temporary folder that tests fill with files.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "tests/engine/store/TempFolder.h"

namespace tp::test {

inline void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
    WriteFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

class AssetFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::ForgetOnce();
    }
    void TearDown() override { Log::SetEcho(true); }

    // A file of the asset folder, by its path inside it.
    void Put(const std::string& path, std::string_view bytes) { WriteFile(folder / path, bytes); }
    void Put(const std::string& path, const Bytes& bytes) { WriteFile(folder / path, bytes); }

    TempFolder folder;
    Engine engine;
    Assets& assets = engine.Emplace<Assets>();
    LogCapture log;
};

}  // namespace tp::test
