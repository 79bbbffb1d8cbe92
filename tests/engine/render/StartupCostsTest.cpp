// What start-up leaves out or keeps between runs: the mipmap levels made on the CPU, and the
// linked programs kept as driver binaries, with every way back to compiling.
#include <gtest/gtest.h>

#include <epoxy/gl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "backend/sdl/StartupReport.h"
#include "backend/sdl/render/GlProgram.h"
#include "backend/sdl/render/GpuTextureCache.h"
#include "backend/sdl/render/ProgramBinaryCache.h"
#include "engine/assets/Png.h"
#include "tests/engine/render/GlTestSupport.h"
#include "tests/engine/store/TempFolder.h"

namespace tp {
namespace {

using testing::GlFixture;

// Compares the CPU-made mipmap levels with fixed numbers and with the driver's own, then follows
// uploaded pictures and linked programs through their caches. The GL tests build on each other's
// fixtures: one adds reading texture levels back, the next a program cache in a temporary folder.
// In the program tests the state that matters is the file on disk: a first build writes it, a
// later build reads it, and a damaged one has to lead back to compiling. The last test checks the
// start-up timing report and needs no GL.
std::vector<uint8_t> Rgba(std::initializer_list<int> values) { return {values.begin(), values.end()}; }

TEST(HalveRgba, EachPixelIsTheRoundedMeanOfItsBlockAndOddEdgesRepeat) {
    struct Case {
        const char* what;
        int width, height;
        std::vector<uint8_t> in;
        std::vector<uint8_t> want;
    };
    // The expected values come from averaging pairs twice, rounding up at one half each time. In
    // the first case blue is 10, 20, 30, 41: the rows give 15 and 36 (from 35.5), and those give
    // 26 (from 25.5), while a single mean of 25.25 would give 25. In the 3 x 1 case the last
    // pixel, 200, is dropped and the only row stands in for the missing one.
    const Case cases[] = {
        {"2 x 2 to one pixel, each channel on its own", 2, 2,
         Rgba({0, 255, 10, 255, 255, 255, 20, 255, 0, 0, 30, 0, 255, 0, 41, 0}), Rgba({128, 128, 26, 128})},
        {"halves round up at one half, rows first", 2, 2, Rgba({1, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0}),
         Rgba({2, 0, 0, 0})},
        {"3 x 1 keeps one pixel from the first pair", 3, 1, Rgba({10, 0, 0, 0, 20, 0, 0, 0, 200, 0, 0, 0}),
         Rgba({15, 0, 0, 0})},
        {"1 x 2 repeats its only column", 1, 2, Rgba({0, 0, 0, 0, 100, 100, 100, 100}), Rgba({50, 50, 50, 50})},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> out;
        HalveRgba(c.in, c.width, c.height, out);
        EXPECT_EQ(out, c.want) << c.what;
    }
}

class StartupGl : public GlFixture {
protected:
    void SetUp() override {
        GlFixture::SetUp();
        if (IsSkipped()) return;
        // glGetTexImage does not exist in OpenGL ES.
        if (window->Dialect() != ShaderDialect::Desktop) GTEST_SKIP() << "reads levels back with desktop GL";
    }
    static std::vector<uint8_t> Level(GLuint id, int level, int w, int h) {
        std::vector<uint8_t> out(static_cast<size_t>(w) * static_cast<size_t>(h) * 4u);
        glBindTexture(GL_TEXTURE_2D, id);
        // The buffer has no padding between rows, so the alignment is set whatever was in force
        // before: with 8, a row one pixel wide would take 8 bytes instead of 4 and overrun it.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
        return out;
    }
};

TEST_F(StartupGl, UploadedLevelsMatchTheDriversOwnMipmapsOfEvenSizes) {
    // The fixed seed gives the same pixels on each run, so a mismatch can be repeated.
    std::mt19937 random(11);
    // 64 x 32 reaches a height of 1 before its width does, 160 x 160 comes to an odd size at 5 x
    // 5, and 1 x 8 has a single column from the start.
    for (const glm::ivec2 size : {glm::ivec2(64, 32), glm::ivec2(160, 160), glm::ivec2(1, 8)}) {
        std::vector<uint8_t> pixels(static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4u);
        for (uint8_t& p : pixels) p = static_cast<uint8_t>(random());
        auto picture = std::make_shared<Texture>(size.x, size.y, pixels);
        GpuTextureCache cache;
        const GLuint ours = cache.Get(picture);

        // The same rows, bottom-up as the cache hands them to GL, through glGenerateMipmap.
        std::vector<uint8_t> flipped(pixels.size());
        const size_t row = static_cast<size_t>(size.x) * 4u;
        // Row 0 of the copy is the picture's last row: with 32 rows, y = 0 reads row 31.
        for (int y = 0; y < size.y; ++y)
            std::copy_n(pixels.data() + row * static_cast<size_t>(size.y - 1 - y), row,
                        flipped.data() + row * static_cast<size_t>(y));
        GLuint theirs = 0;
        glGenTextures(1, &theirs);
        glBindTexture(GL_TEXTURE_2D, theirs);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
        glGenerateMipmap(GL_TEXTURE_2D);

        // For 160 x 160 this compares levels 0 to 4, sizes 160 down to 10, and stops at 5 x 5. A
        // side of 1 is no reason to stop, as it stays 1 while the other side is halved.
        int w = size.x, h = size.y, level = 0;
        for (; w > 1 || h > 1; ++level) {
            // A driver may filter an odd size its own way; up to there the levels are the same bytes.
            if (w % 2 == 1 && w > 1) break;
            if (h % 2 == 1 && h > 1) break;
            EXPECT_EQ(Level(ours, level, w, h), Level(theirs, level, w, h))
                << size.x << " x " << size.y << " level " << level;
            w = std::max(1, w / 2);
            h = std::max(1, h / 2);
        }
        EXPECT_GE(level, 1) << "compared no level of " << size.x << " x " << size.y;
        GLint top = 0;
        glBindTexture(GL_TEXTURE_2D, ours);
        for (int l = 0;; ++l) {  // the chain runs down to 1 x 1, so the texture is complete
            GLint lw = 0;
            // A level that was never defined reports a width of 0, which ends the loop.
            glGetTexLevelParameteriv(GL_TEXTURE_2D, l, GL_TEXTURE_WIDTH, &lw);
            if (lw == 0) break;
            top = l;
        }
        // A longest side of 160 gives floor(7.32) = 7: the sizes 160, 80, 40, 20, 10, 5, 2, 1 are
        // levels 0 to 7.
        EXPECT_EQ(top, static_cast<int>(std::floor(std::log2(std::max(size.x, size.y)))));
        glDeleteTextures(1, &theirs);
        // Only level 0 is counted, 160 * 160 * 4 = 102400 bytes, and not the smaller levels. The
        // cache is new for each size, so nothing adds up between them.
        EXPECT_EQ(cache.UploadedBytes(), pixels.size());
    }
}

TEST_F(StartupGl, APictureFromAFileLetsItsPixelsGoOnceUploaded) {
    Texture original(4, 2, {});
    // Steps of 7 keep the 32 bytes of a 4 x 2 picture distinct (31 * 7 = 217), so a swapped row or
    // channel would show.
    for (size_t i = 0; i < original.MutablePixels().size(); ++i) original.MutablePixels()[i] = static_cast<uint8_t>(i * 7);
    auto picture = std::make_shared<Texture>(*DecodePng(EncodePng(original)));
    // The encoded source is what lets the cache drop the pixels, since they can be decoded from it
    // again. PNG is lossless, so they come back the same.
    picture->KeepSource(std::make_shared<const Bytes>(EncodePng(original)));
    GpuTextureCache cache;
    const GLuint id = cache.Get(picture);
    EXPECT_FALSE(picture->PixelsResident());
    std::vector<uint8_t> bottomUp = original.Pixels();
    FlipRows(bottomUp, 4, 2);
    EXPECT_EQ(Level(id, 0, 4, 2), bottomUp) << "the GPU has the whole picture";
    EXPECT_EQ(cache.Get(picture), id);
    EXPECT_EQ(cache.Uploads(), 1u) << "dropping the pixels is no change to upload again";
    EXPECT_EQ(picture->Pixels(), original.Pixels());

    auto drawnOn = std::make_shared<Texture>(original);  // no file behind it: kept
    cache.Get(drawnOn);
    EXPECT_TRUE(drawnOn->PixelsResident());
}

// Each test has its own fixture object and folder, so its first build of a program finds nothing
// kept and has to compile.
class ProgramBinaries : public StartupGl {
protected:
    void SetUp() override {
        StartupGl::SetUp();
        if (IsSkipped()) return;
        if (!cache.Usable()) GTEST_SKIP() << "this driver offers no program binary format";
    }
    // Builds the program and answers whether it came from a kept binary.
    bool Build(GlProgram& p, std::string_view name = "Unlit") {
        std::string log;
        // An expectation, not an assertion, so a failed build prints its log and the function can
        // still return a value.
        EXPECT_TRUE(p.Build(*ShaderLibrary::Find(name), window->Dialect(), log, &cache)) << log;
        return p.FromCache();
    }
    // Collects the locations in the order of the Uniform values, so two programs can be compared
    // in one expression.
    std::array<int, static_cast<size_t>(Uniform::Count)> Locations(const GlProgram& p) {
        std::array<int, static_cast<size_t>(Uniform::Count)> out{};
        for (size_t i = 0; i < out.size(); ++i) out[i] = p.Location(static_cast<Uniform>(i));
        return out;
    }
    // Rewrites the file of "Unlit", the default program of Build. The reader is closed before the
    // same file is opened again and cut to nothing.
    void Damage(const std::function<void(std::string&)>& change) {
        const auto file = cache.FileFor("Unlit");
        std::ifstream in(file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        change(bytes);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }

    // Members are built in the order of declaration, and the cache takes its path from the folder,
    // so the folder must come first.
    test::TempFolder folder;
    ProgramBinaryCache cache{folder.Path() / "programs"};
};

TEST_F(ProgramBinaries, ASecondBuildTakesTheKeptBinaryWithTheSameUniforms) {
    GlProgram first, second;
    EXPECT_FALSE(Build(first));
    EXPECT_TRUE(std::filesystem::exists(cache.FileFor("Unlit")));
    EXPECT_TRUE(Build(second));
    EXPECT_NE(second.Id(), 0u);
    EXPECT_EQ(Locations(second), Locations(first));
    GlProgram other;
    EXPECT_FALSE(Build(other, "Sprite")) << "each program keeps its own binary";
}

TEST_F(ProgramBinaries, ABrokenOrForeignBinaryFallsBackToCompiling) {
    struct Case {
        const char* what;
        std::function<void(std::string&)> change;
    };
    // The cases take the first 24 bytes as the header and the rest as the driver's data. Changing
    // byte 8 keeps the length, so only the header's content can give it away; the XOR with a
    // non-zero value changes the byte whatever it was. Filling from byte 24 on leaves the header
    // as it was written.
    const Case cases[] = {
        {"cut short", [](std::string& b) { b.resize(b.size() / 2); }},
        {"only the header", [](std::string& b) { b.resize(24); }},
        {"made from other text or by another driver", [](std::string& b) { b[8] = static_cast<char>(b[8] ^ 0x5a); }},
        {"bytes the driver refuses", [](std::string& b) {
             for (size_t i = 24; i < b.size(); ++i) b[i] = static_cast<char>(0xa5);
         }},
        {"not ours at all", [](std::string& b) { b.assign("plain text where a binary should be"); }},
        {"empty", [](std::string& b) { b.clear(); }},
    };
    for (const Case& c : cases) {
        GlProgram fresh;
        // The answer is ignored: the first round compiles, while later rounds can take the binary
        // that the round before kept again.
        Build(fresh);  // writes (or rewrites) a good binary
        Damage(c.change);
        GlProgram p;
        EXPECT_FALSE(Build(p)) << c.what;
        EXPECT_NE(p.Id(), 0u) << c.what;
        EXPECT_EQ(Locations(p), Locations(fresh)) << c.what;
        // A refused binary must not leave a GL error behind, or a later check would blame the
        // wrong call.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << c.what;
        GlProgram again;
        EXPECT_TRUE(Build(again)) << c.what << ": the compiled program was kept again";
    }
}

TEST_F(ProgramBinaries, TheRendererCountsProgramsBuiltAndTakenFromTheKeptOnes) {
    renderer->KeepProgramsIn(folder.Path() / "programs");
    ASSERT_TRUE(renderer->Program("Lines"));
    ASSERT_TRUE(renderer->Program("Lines"));  // built once
    EXPECT_EQ(renderer->Totals().programsBuilt, 1);
    EXPECT_EQ(renderer->Totals().programsFromCache, 0);

    // The old engine goes before the new one is made, and renderer is set again because the old
    // pointer belonged to the first run. The totals then start from zero, so the count of 1 below
    // comes from this run alone.
    engine.reset();  // a second run over the same folder
    engine = std::make_unique<Engine>();
    engine->Emplace<UiSystem>();
    renderer = &window->InstallRenderer(*engine);
    renderer->KeepProgramsIn(folder.Path() / "programs");
    ASSERT_TRUE(renderer->Program("Lines"));
    EXPECT_EQ(renderer->Totals().programsFromCache, 1);
}

TEST(StartupReport, StepsAddUpToTheWholeAndEachIsNamed) {
    StartupReport report;
    report.Step("window and GL context");
    report.Step("start scene built");
    ASSERT_EQ(report.Steps().size(), 2u);
    // A tolerance of one nanosecond leaves no room for time passed since the last step, so the
    // total has to end there and not at the moment of asking.
    EXPECT_NEAR(report.Steps()[0].seconds + report.Steps()[1].seconds, report.TotalSeconds(), 1e-9);
    // Both pointers are null, so the step names and the total must be written without them.
    const std::string text = report.Text(nullptr, nullptr);
    EXPECT_NE(text.find("window and GL context"), std::string::npos) << text;
    EXPECT_NE(text.find("start scene built"), std::string::npos) << text;
    EXPECT_NE(text.find("in all"), std::string::npos) << text;
}

}  // namespace
}  // namespace tp
