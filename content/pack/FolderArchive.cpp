/*
 * Packs a folder tree into one zip held in memory until the end: files are read into entries, the
 * compressible ones are deflated on several threads, and one thread then adds them in name order.
 * The entries carry the data between these stages, and the workers share them without a lock, so
 * the list must be complete and sorted before the first thread starts.
 */
#include "content/pack/FolderArchive.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "content/pack/Deflate.h"
#include "engine/assets/ZipWriter.h"
#include "engine/core/Log.h"

namespace tp::content {
namespace {

namespace fs = std::filesystem;

struct Entry {
    std::string name;  // relative, with '/'
    Bytes data;
    bool deflate = false;
    Bytes deflated;
};

// What the build makes for its own tests beside the game's files; the game never reads it.
constexpr std::string_view kForTestsOnly[] = {"catalogue.json"};

// These formats are compressed already, so deflating them again would gain next to nothing. The
// match is case-sensitive: "a.PNG" is deflated.
bool StoredAsItIs(const fs::path& file) {
    const std::string ext = file.extension().string();
    return ext == ".png" || ext == ".ogg" || ext == ".zip";
}

bool Read(const fs::path& file, Bytes& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace

bool WriteFolderArchive(const fs::path& folder, const fs::path& archive) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        Log::Error("archive: there is no folder at ", folder.string());
        return false;
    }
    std::vector<Entry> entries;
    // An error ends the loop early, so `ec` is checked after it, lest a partial listing be packed
    // as the whole folder.
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        Entry e;
        e.name = fs::relative(it->path(), folder).generic_string();
        // The whole relative name is compared, so "catalogue.json" is left out only at the top;
        // "sub/catalogue.json" is packed.
        if (std::find(std::begin(kForTestsOnly), std::end(kForTestsOnly), e.name) != std::end(kForTestsOnly)) continue;
        e.deflate = !StoredAsItIs(it->path());
        if (!Read(it->path(), e.data)) {
            Log::Error("archive: cannot read ", it->path().string());
            return false;
        }
        entries.push_back(std::move(e));
    }
    if (ec) {
        Log::Error("archive: cannot list ", folder.string(), ": ", ec.message());
        return false;
    }
    // Directory order is unspecified; sorting fixes the order in the zip. It must come before
    // `order`, which holds indices into this list.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });

    // Each entry deflates alone, so the workers take the next one as they free up, largest first
    // so that no single large file is left to the end.
    std::vector<size_t> order;
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].deflate) order.push_back(i);
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return entries[a].data.size() > entries[b].data.size(); });
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    // hardware_concurrency may return 0, which becomes one worker; 16 becomes 4.
    const unsigned workers = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (unsigned w = 0; w < workers; ++w)
        threads.emplace_back([&] {
            // The atomic increment gives each index to one worker only: with three entries and two
            // workers, 0, 1 and 2 are handed out, then 3 and 4 end the loops.
            for (size_t k = next++; k < order.size(); k = next++) {
                Entry& e = entries[order[k]];
                if (!ArchiveDeflate(e.data, e.deflated)) failed = true;
            }
        });
    for (auto& t : threads) t.join();
    if (failed) {
        Log::Error("archive: an entry could not be deflated");
        return false;
    }

    ZipWriter zip;
    // Entries stored as they are arrive here with `deflated` still empty.
    for (const Entry& e : entries)
        if (!zip.AddDeflated(e.name, e.data, e.deflated)) return false;
    if (!zip.WriteFile(archive)) return false;
    Log::Info("archive: ", entries.size(), " files, ", fs::file_size(archive, ec), " bytes in ", archive.string());
    return true;
}

}  // namespace tp::content
