// Every program in both dialects: the GLES 3.0 text checked by the reference compiler
// (glslangValidator), and the desktop text too; the desktop GL compiles them at run time in the
// renderer's tests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "backend/sdl/render/ShaderLibrary.h"
#include "engine/render/ProjectionLooks.h"

namespace tp {
namespace {

// Composes the library's programs for both stages in the fixture's dialect, writes each text to a
// file in a temporary folder and lets the external glslangValidator judge it by its exit code.
// Those tests skip where the tool can't be run. The plain test at the end needs no tool: it
// searches the composed strings for headers, defines and shared code.
bool HaveValidator() { return std::system("glslangValidator --version > /dev/null 2>&1") == 0; }

class ShaderDialects : public ::testing::TestWithParam<ShaderDialect> {
protected:
    void SetUp() override {
        if (!HaveValidator()) GTEST_SKIP() << "glslangValidator (glslang-tools) is not installed";
        // The random suffix keeps test processes that run at the same time out of each other's
        // folder.
        dir = std::filesystem::temp_directory_path() / ("tp_shaders_" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        // dir is still empty when SetUp skipped. The error code overload keeps a failed clean-up
        // from throwing.
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }
    // Runs the validator on one stage; its words on failure.
    std::string Validate(const ProgramSource& p, ShaderStage stage) {
        std::string name = p.name;
        // A name like "Projection/x" would otherwise point into a subfolder that was never made,
        // and the stream would write nothing.
        for (char& c : name)
            if (c == '/') c = '_';
        // The validator takes the stage from the file extension.
        const auto file = dir / (name + (stage == ShaderStage::Vertex ? ".vert" : ".frag"));
        // The unnamed stream is closed at the end of this statement, so the whole text is on disk
        // before the validator starts.
        std::ofstream(file) << ShaderLibrary::Compose(GetParam(), stage, p);
        const auto out = dir / "out.txt";
        const std::string cmd = "glslangValidator \"" + file.string() + "\" > \"" + out.string() + "\" 2>&1";
        if (std::system(cmd.c_str()) == 0) return {};
        std::ifstream in(out);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    std::filesystem::path dir;
};

TEST_P(ShaderDialects, EveryProgramValidates) {
    for (const ProgramSource& p : ShaderLibrary::All())
        for (ShaderStage stage : {ShaderStage::Vertex, ShaderStage::Fragment}) {
            const std::string words = Validate(p, stage);
            EXPECT_TRUE(words.empty()) << p.name << (stage == ShaderStage::Vertex ? " vertex" : " fragment") << ":\n"
                                       << words;
        }
}

INSTANTIATE_TEST_SUITE_P(Both, ShaderDialects, ::testing::Values(ShaderDialect::Gles, ShaderDialect::Desktop),
                         [](const auto& param) { return param.param == ShaderDialect::Gles ? "Gles" : "Desktop"; });

TEST(ShaderLibrary, HeadersAndProgramsPerDialect) {
    const ProgramSource* standard = ShaderLibrary::Find("Standard");
    ASSERT_NE(standard, nullptr);
    const std::string gles = ShaderLibrary::Compose(ShaderDialect::Gles, ShaderStage::Fragment, *standard);
    const std::string desktop = ShaderLibrary::Compose(ShaderDialect::Desktop, ShaderStage::Fragment, *standard);
    EXPECT_TRUE(gles.starts_with("#version 300 es\nprecision highp float;"));
    EXPECT_TRUE(desktop.starts_with("#version 330 core\n"));
    // Searched through the whole text, so a precision line in the shared body would fail too, not
    // only one in the header.
    EXPECT_EQ(desktop.find("precision"), std::string::npos);
    EXPECT_NE(desktop.find("vec3 Shade("), std::string::npos);  // the lighting is put in
    for (const char* name : {"Unlit", "Sprite", "Particles", "Lines", "Ui"}) EXPECT_NE(ShaderLibrary::Find(name), nullptr);
    for (const ProjectionLook& look : kProjectionLooks) {
        const ProgramSource* p = ShaderLibrary::Find("Projection/" + std::string(look.name));
        ASSERT_NE(p, nullptr) << look.name;
        // The index comes from the program's full name, prefix included, and has to agree with the
        // define put into its source.
        EXPECT_NE(p->defines.find("#define LOOK " + std::to_string(ProjectionLookIndex(p->name))), std::string::npos);
    }
    EXPECT_EQ(ShaderLibrary::Find("Projection/nothing"), nullptr);
}

}  // namespace
}  // namespace tp
