// tpcontent: makes the game's read-only asset folder.
//
//   tpcontent --out DIR [--fonts DIR] [--only NAME]...   run the generators (all, or the named ones)
//             [--keep DIR]                               keep deflated pictures there for the next run
//             [--quick-deflate]                          zlib's best for pictures rather than zopfli
//   tpcontent --list                                     name the generators
//   tpcontent --contact-sheet OUT.png --assets DIR       one page of every gallery picture, more
//                                                        pages for stickers and icons when present
//   tpcontent --archive OUT.zip --assets DIR             the asset folder as one archive, as a
//             [--quick-deflate]                          package ships it (zlib's best when quick)
//
// Exits nonzero when any generator fails; each failure has already logged why.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "content/Generator.h"
#include "content/models/CairoPng.h"
#include "content/models/ContactSheet.h"
#include "content/pack/FolderArchive.h"
#include "engine/core/Log.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: tpcontent --out DIR [--fonts DIR] [--only NAME]... [--keep DIR] [--quick-deflate]\n"
                 "       tpcontent --list\n"
                 "       tpcontent --contact-sheet OUT.png --assets DIR\n"
                 "       tpcontent --archive OUT.zip --assets DIR [--quick-deflate]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace tp::content;
    Context ctx{.out = {}, .fontDir = "/usr/share/fonts"};
    std::vector<std::string> only;
    std::filesystem::path sheet, archive, assets;
    bool list = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--out" && hasValue) ctx.out = argv[++i];
        else if (arg == "--fonts" && hasValue) ctx.fontDir = argv[++i];
        else if (arg == "--only" && hasValue) only.emplace_back(argv[++i]);
        else if (arg == "--keep" && hasValue) KeepDeflatedIn(argv[++i]);
        else if (arg == "--quick-deflate") DeflateQuickly(true);
        else if (arg == "--contact-sheet" && hasValue) sheet = argv[++i];
        else if (arg == "--archive" && hasValue) archive = argv[++i];
        else if (arg == "--assets" && hasValue) assets = argv[++i];
        else if (arg == "--list") list = true;
        else return Usage();
    }

    auto generators = Generators();
    std::sort(generators.begin(), generators.end(), [](const Generator& a, const Generator& b) { return a.name < b.name; });
    if (list) {
        for (const auto& g : generators) std::printf("%s\n", g.name.c_str());
        return 0;
    }
    if (!sheet.empty()) {
        if (assets.empty()) return Usage();
        return DrawContactSheet(assets, sheet) ? 0 : 1;
    }
    if (!archive.empty()) {
        if (assets.empty()) return Usage();
        return WriteFolderArchive(assets, archive) ? 0 : 1;
    }
    if (ctx.out.empty()) return Usage();
    for (const auto& name : only)
        if (std::none_of(generators.begin(), generators.end(), [&](const Generator& g) { return g.name == name; })) {
            tp::Log::Error("tpcontent: no generator is named \"", name, "\"");
            return 2;
        }

    int failures = 0;
    const auto start = std::chrono::steady_clock::now();
    for (const auto& g : generators) {
        if (!only.empty() && std::find(only.begin(), only.end(), g.name) == only.end()) continue;
        const auto begin = std::chrono::steady_clock::now();
        bool ok = false;
        try {
            ok = g.run(ctx);
        } catch (const std::exception& e) {
            tp::Log::Error("tpcontent: ", g.name, " threw: ", e.what());
        }
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begin);
        if (!ok) {
            ++failures;
            tp::Log::Error("tpcontent: ", g.name, " failed");
        } else {
            tp::Log::Info("tpcontent: ", g.name, " ", ms.count(), " ms");
        }
    }
    if (only.empty() && failures == 0) ForgetUnusedDeflated();
    const auto total = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    tp::Log::Info("tpcontent: ", failures == 0 ? "done" : "FAILED", " in ", total.count(), " ms");
    return failures == 0 ? 0 : 1;
}
