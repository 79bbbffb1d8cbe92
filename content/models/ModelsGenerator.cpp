// The "models" generator: every toy of the catalogue as a template ("Prefabs/c/m.glb", or asset
// "cm.glb" of the packed file "prefabsC.zip" for categories 6 to 8) and its gallery picture
// ("Images/c/m.png"), the neon colour table of the glow toys ("Glow/NeonTable.png"), and
// "catalogue.json", which states each toy's layout for the tests (it does not ship).

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <thread>

#include "content/Generator.h"
#include "content/models/Catalogue.h"
#include "content/models/GalleryPicture.h"
#include "content/models/Palette.h"
#include "content/models/ToyGlb.h"
#include "content/pack/Deflate.h"
#include "engine/assets/Png.h"
#include "engine/assets/ZipWriter.h"
#include "engine/core/Log.h"

namespace tp::content {
namespace {

// One toy's results, filled by a single worker and read by the main thread after the join. A
// non-empty error means the other fields may be only partly filled, so WriteModels then skips the
// toy.
struct Made {
    std::vector<unsigned char> glb;
    Bytes deflatedGlb;  // a packed toy's entry, deflated by the worker that made it
    std::vector<unsigned char> png;
    nlohmann::ordered_json entry;
    std::string error;
};

// Matches the whole string, so id must have the "category/model" form that Make builds, such as
// "2/5".
template <size_t N>
bool Listed(const std::array<std::string_view, N>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Runs on a worker thread, so it works only from its definition and its own result, and leaves
// logging to WriteModels. It stops at the first step that fails, and only a toy that passes them
// all gets an entry.
Made Make(const ToyDef& def) {
    Made made;
    auto layout = LayOut(def, made.error);
    if (!layout) return made;
    made.glb = WriteToyGlb(*layout, made.error);
    if (made.glb.empty()) {
        made.error = def.name + ": " + made.error;
        return made;
    }
    // Deflating here shares the work among the threads; the loop that fills the archives is
    // serial. The plain bytes stay in glb because AddDeflated takes both forms.
    if (def.category >= kFirstPackedCategory && !ArchiveDeflate(made.glb, made.deflatedGlb)) {
        made.error = def.name + ": its template could not be deflated";
        return made;
    }
    made.png = DrawGalleryPicture(*layout);
    if (made.png.empty()) {
        made.error = def.name + ": the gallery picture could not be drawn";
        return made;
    }
    const std::string c = std::to_string(def.category), m = std::to_string(def.model);
    const std::string id = c + "/" + m;
    const bool packed = def.category >= kFirstPackedCategory;
    nlohmann::ordered_json groups = nlohmann::ordered_json::array();
    for (const auto& g : layout->groups)
        groups.push_back({{"name", g.name}, {"bubbles", g.count}, {"color", {g.color.r, g.color.g, g.color.b, g.color.a}}});
    // A toy is found either by resource or by packedFile with asset, and the unused fields stay
    // empty. Model 12 of packed category 7 gives "prefabs7" and "712"; model 5 of an unpacked
    // category 2 gives "Prefabs/2/5". The paths carry no file extension.
    made.entry = {
        {"category", def.category},
        {"model", def.model},
        {"name", def.name},
        {"resource", packed ? "" : "Prefabs/" + id},
        {"packedFile", packed ? "prefabs" + c : ""},
        {"asset", packed ? c + m : ""},
        {"picture", "Images/" + id},
        {"gameMode", def.gameMode},
        {"angle", def.angle},
        {"isSimpleDimpleSound", def.softPop},
        {"bubbles", layout->bubbles.size()},
        {"bubbleRadius", layout->radius},
        {"size", {layout->boundsMax.x - layout->boundsMin.x, layout->boundsMax.y - layout->boundsMin.y}},
        {"groups", groups},
        {"lists",
         {{"word", Listed(kWordPuzzleModels, id)}, {"count", Listed(kCountPuzzleModels, id)}, {"match", Listed(kMatchPuzzleModels, id)}}},
    };
    return made;
}

// Row 1 of the picture (the bottom) holds the glow colours, read as y = 0; row 0 the body colours.
Bytes NeonTable() {
    const int width = static_cast<int>(kNeonTable.size());
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * 2 * 4);
    auto put = [&](int x, int row, glm::vec3 c) {
        // Row-major, four bytes a pixel: in a table 16 wide, x = 3 in row 1 starts at byte (16 +
        // 3) * 4 = 76.
        const size_t i = (static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        // Rounds because the colours were made by dividing by 255: the product can land just under
        // the whole number, and truncating would lose a step.
        rgba[i] = static_cast<uint8_t>(std::lround(c.r * 255));
        rgba[i + 1] = static_cast<uint8_t>(std::lround(c.g * 255));
        rgba[i + 2] = static_cast<uint8_t>(std::lround(c.b * 255));
        rgba[i + 3] = 255;
    };
    for (int x = 0; x < width; ++x) {
        put(x, 0, kNeonTable[static_cast<size_t>(x)].body);
        put(x, 1, kNeonTable[static_cast<size_t>(x)].glow);
    }
    return EncodePng(Texture(width, 2, std::move(rgba)));
}

// Makes the toys in parallel, then writes them serially in catalogue order, so the output does not
// depend on thread timing. A failure is remembered in ok while the rest still gets written.
bool WriteModels(const Context& ctx) {
    const auto& catalogue = Catalogue();
    std::vector<Made> made(catalogue.size());
    // Two workers: the toys are independent and each one's bytes depend on its entry alone.
    const unsigned workers = std::max(1u, std::min(2u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (unsigned w = 0; w < workers; ++w)
        threads.emplace_back([&, w] {
            // With two workers, one takes toys 0, 2, 4 and the other 1, 3, 5. No slot is shared
            // and made is already full size, so no lock is needed. The floor of one worker matters
            // because hardware_concurrency may return 0, which would make this step zero.
            for (size_t i = w; i < catalogue.size(); i += workers) made[i] = Make(catalogue[i]);
        });
    // Must come before made is read below; destroying a thread that is still joinable would also
    // end the program.
    for (auto& t : threads) t.join();

    bool ok = true;
    auto write = [&](const std::filesystem::path& rel, const std::vector<unsigned char>& bytes) {
        if (!WriteIfChanged(ctx.out / rel, bytes)) {
            Log::Error("models: cannot write ", rel.string());
            ok = false;
        }
    };
    // An archive comes into being with its category's first successful toy, so a category whose
    // toys all failed writes no zip.
    std::map<int, ZipWriter> packs;
    nlohmann::ordered_json models = nlohmann::ordered_json::array();
    for (size_t i = 0; i < catalogue.size(); ++i) {
        const ToyDef& def = catalogue[i];
        if (!made[i].error.empty()) {
            Log::Error("models: ", made[i].error);
            ok = false;
            continue;
        }
        const std::string c = std::to_string(def.category), m = std::to_string(def.model);
        if (def.category >= kFirstPackedCategory) {
            if (!packs[def.category].AddDeflated(c + m + ".glb", made[i].glb, made[i].deflatedGlb)) ok = false;
        } else {
            write(std::filesystem::path("Prefabs") / c / (m + ".glb"), made[i].glb);
        }
        write(std::filesystem::path("Images") / c / (m + ".png"), made[i].png);
        // Moved out as the last use of the entry. Failed toys never get here, so this list can be
        // shorter than the model counts given under "categories".
        models.push_back(std::move(made[i].entry));
    }
    // Finished only after the whole loop, so toys of one category need not be neighbours in the
    // catalogue.
    for (auto& [category, zip] : packs) write("prefabs" + std::to_string(category) + ".zip", zip.Finish());
    write(std::filesystem::path("Glow") / "NeonTable.png", NeonTable());

    nlohmann::ordered_json categories = nlohmann::ordered_json::array();
    for (size_t c = 0; c < kModelCounts.size(); ++c) {
        nlohmann::ordered_json order = nlohmann::ordered_json::array();
        // The gallery order is simply ascending: a count of 3 gives [0, 1, 2].
        for (int m = 0; m < kModelCounts[c]; ++m) order.push_back(m);
        categories.push_back({{"category", c}, {"name", kCategoryNames[c]}, {"models", kModelCounts[c]},
                              {"packedFile", static_cast<int>(c) >= kFirstPackedCategory ? "prefabs" + std::to_string(c) : ""},
                              {"galleryOrder", order}});
    }
    const nlohmann::ordered_json doc = {
        {"categories", categories},
        {"neonTable", {{"picture", "Glow/NeonTable"}, {"width", kNeonTable.size()}}},
        {"limits", {{"longestWord", kLongestWord}, {"countMin", kCountMin}, {"countMax", kCountMax}, {"matchMax", kMatchMax}}},
        {"models", models},
    };
    if (!WriteIfChanged(ctx.out / "catalogue.json", doc.dump(1) + "\n")) {
        Log::Error("models: cannot write catalogue.json");
        ok = false;
    }
    return ok;
}

// Constructing this object during static initialization hands over the name and the function;
// nothing else here refers to WriteModels.
const Register reg{"models", WriteModels};

}  // namespace
}  // namespace tp::content
