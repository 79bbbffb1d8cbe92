// Every generated toy and model is valid glTF 2.0 by the Khronos validator (the npm package gltf-validator,
// installed into the build folder the first time; the test is skipped when npm or its registry
// cannot be reached).

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace tp::testing {
namespace {

namespace fs = std::filesystem;

// Runs the command through the shell and returns what it wrote to standard output; error output is
// included only when the command itself redirects it. The status is the raw value from pclose, not
// an exit code, so compare it with 0 and nothing finer. It is -1 when the pipe could not be
// opened.
std::string Shell(const std::string& command, int& status) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        status = -1;
        return out;
    }
    char buffer[4096];
    // A read of 0 bytes ends the loop, and appending by length keeps zero bytes in the output.
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    // Closing waits for the child, so the output has to be drained first: a child still writing to
    // a closed pipe would be killed by a signal.
    status = pclose(pipe);
    return out;
}

// The validator's folder, installed once per build folder.
bool InstallValidator(const fs::path& prefix, std::string& why) {
    // An earlier install is recognised by its package.json, so later runs call neither npm nor the
    // network.
    if (fs::exists(prefix / "node_modules" / "gltf-validator" / "package.json")) return true;
    int status = 0;
    Shell("command -v node >/dev/null 2>&1 && command -v npm >/dev/null 2>&1", status);
    if (status != 0) {
        why = "node or npm is not installed";
        return false;
    }
    const std::string log = Shell("npm install --prefix '" + prefix.string() +
                                    "' gltf-validator --no-audit --no-fund --loglevel=error 2>&1", status);
    if (status != 0 || !fs::exists(prefix / "node_modules" / "gltf-validator")) {
        why = "npm could not install gltf-validator: " + log.substr(0, 400);
        return false;
    }
    return true;
}

TEST(GltfValidator, EveryToyAndEveryOtherModelIsValidGltf) {
    const fs::path prefix = fs::path(TP_BINARY_DIR) / "node";
    std::string why;
    // A missing tool or registry says nothing about the models, so it skips the test instead of
    // failing it.
    if (!InstallValidator(prefix, why)) GTEST_SKIP() << "gltf-validator unavailable: " << why;

    // The loose toys, and the packed ones written out beside them.
    std::vector<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(fs::path(TP_ASSET_DIR) / "Prefabs"))
        if (e.path().extension() == ".glb") files.push_back(e.path().string());
    // The process id keeps runs at the same time out of each other's folder.
    const fs::path unpacked = fs::temp_directory_path() / ("tp-validate-" + std::to_string(::getpid()));
    fs::create_directories(unpacked);
    {
        Log::SetEcho(false);
        Engine engine;
        auto& packs = engine.Emplace<Assets>();
        for (const char* name : {"prefabs6.zip", "prefabs7.zip", "prefabs8.zip"})
            ASSERT_TRUE(packs.Mount((fs::path(TP_ASSET_DIR) / name).string())) << name;
        std::ifstream in(fs::path(TP_ASSET_DIR) / "catalogue.json");
        // With exceptions off, unreadable or broken JSON gives a discarded value, which the object
        // check below turns into a test failure.
        const auto catalogue = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(catalogue.is_object());
        for (const auto& model : catalogue["models"]) {
            const std::string asset = model["asset"];
            if (asset.empty()) continue;
            const auto bytes = packs.ReadBytes(asset + ".glb");
            ASSERT_TRUE(bytes) << asset;
            const fs::path out = unpacked / (asset + ".glb");
            // The temporary stream closes at the end of this statement, so the file is complete on
            // disk before node opens it.
            std::ofstream(out, std::ios::binary).write(reinterpret_cast<const char*>(bytes->data()), static_cast<long>(bytes->size()));
            files.push_back(out.string());
        }
    }
    // The count is checked before the other models join the list, so a toy lost from the folder or
    // the packs shows up here.
    ASSERT_EQ(files.size(), 105u);
    // And every other model the game reads: the pieces of the mini-games.
    for (const auto& e : fs::recursive_directory_iterator(fs::path(TP_ASSET_DIR)))
        if (e.path().extension() == ".glb" && e.path().string().find("/Prefabs/") == std::string::npos)
            files.push_back(e.path().string());
    // With 105 toys already counted, this asks for at least 16 other models.
    ASSERT_GT(files.size(), 120u);

    // NODE_PATH lets the script in the source tree find a package installed in the build folder.
    std::string command = "NODE_PATH='" + (prefix / "node_modules").string() + "' node '" TP_SOURCE_DIR "/tests/content/validate_glb.js'";
    for (const auto& f : files) command += " '" + f + "'";
    int status = 0;
    const std::string out = Shell(command, status);
    // The unpacked copies go before the result is judged, so a failed validation leaves none
    // behind.
    fs::remove_all(unpacked);
    ASSERT_EQ(status, 0) << out;
    const auto report = nlohmann::json::parse(out, nullptr, false);
    ASSERT_TRUE(report.is_object()) << out.substr(0, 400);
    // The report has one entry per file name, so a file listed twice or passed over by the script
    // would make the counts differ.
    ASSERT_EQ(report.size(), files.size());
    for (const auto& [file, result] : report.items()) {
        EXPECT_EQ(result["errors"].get<int>(), 0) << file << ": " << result["messages"].dump(1);
        EXPECT_EQ(result["warnings"].get<int>(), 0) << file << ": " << result["messages"].dump(1);
    }
}

}  // namespace
}  // namespace tp::testing
