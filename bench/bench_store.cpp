// The saved-settings store: the price of a committed, synced set on a real file, and of a read,
// which comes from memory.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/SavedSettings.h"

namespace {

namespace fs = std::filesystem;

// A folder for one benchmark's store, removed afterwards.
struct Folder {
    Folder() {
        // mkdtemp rewrites the six X's in place, so the pattern has to be a writable, non-const
        // string. If it returns null, path stays empty.
        std::string pattern = (fs::temp_directory_path() / "tp-bench-store-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~Folder() {
        // The error_code overload reports failure instead of throwing, since an exception leaving
        // a destructor would end the program.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

// The game's keys, so that reads look into a store of a realistic size.
void FillLikeAPlayer(tp::SavedSettings& store) {
    store.SetInt("coinsValue", 1250);
    store.SetString("GameVersion", "1.0.0");
    store.SetString("lastSpinTime", "12/24/2026 6:30:00 PM");
    for (int i = 0; i < 9; ++i) store.SetInt("MiniGame-" + std::to_string(i), 1);
    // Gives mission1 = 0 and mission1P = 10, up to mission3 = 2 and mission3P = 30; with the lines
    // above that makes 18 keys.
    for (int slot = 1; slot <= 3; ++slot) {
        store.SetInt("mission" + std::to_string(slot), slot - 1);
        store.SetInt("mission" + std::to_string(slot) + "P", 10 * slot);
    }
}

void SetIntCommittedToFile(benchmark::State& state) {
    tp::Log::SetEcho(false);
    Folder folder;
    // Declared after folder, so it is destroyed first and the directory is removed only once the
    // store is gone.
    tp::SavedSettings store(folder.path);
    FillLikeAPlayer(store);
    int coins = 0;
    // Counting up means no set repeats the value already stored.
    for (auto _ : state) store.SetInt("coinsValue", ++coins);
    state.counters["persistent"] = store.Persistent() ? 1 : 0;
}
BENCHMARK(SetIntCommittedToFile)->Unit(benchmark::kMicrosecond);

void SetStringCommittedToFile(benchmark::State& state) {
    tp::Log::SetEcho(false);
    Folder folder;
    tp::SavedSettings store(folder.path);
    FillLikeAPlayer(store);
    const std::string moments[2] = {"12/24/2026 6:30:00 PM", "12/25/2026 8:05:10 AM"};
    int i = 0;
    // The fill stored moments[0] and the first pass picks moments[1], so every set changes the
    // text.
    for (auto _ : state) store.SetString("lastSpinTime", moments[++i & 1]);
}
BENCHMARK(SetStringCommittedToFile)->Unit(benchmark::kMicrosecond);

void SetIntInMemory(benchmark::State& state) {
    // Built without a folder: the same sets as in SetIntCommittedToFile, as a baseline for what
    // the file adds.
    tp::SavedSettings store;
    FillLikeAPlayer(store);
    int coins = 0;
    for (auto _ : state) store.SetInt("coinsValue", ++coins);
}
BENCHMARK(SetIntInMemory);

void GetIntFromMemory(benchmark::State& state) {
    Folder folder;
    tp::SavedSettings store(folder.path);
    FillLikeAPlayer(store);
    // The fill set this key to 20, so the read finds an entry rather than falling back to 0.
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("mission2P", 0));
}
BENCHMARK(GetIntFromMemory);

void GetStringFromMemory(benchmark::State& state) {
    Folder folder;
    tp::SavedSettings store(folder.path);
    FillLikeAPlayer(store);
    for (auto _ : state) benchmark::DoNotOptimize(store.GetString("lastSpinTime", ""));
}
BENCHMARK(GetStringFromMemory);

void OpenFileOfAPlayer(benchmark::State& state) {
    Folder folder;
    { tp::SavedSettings first(folder.path); FillLikeAPlayer(first); }
    for (auto _ : state) {
        // Built and destroyed inside the loop, so closing the store is timed along with opening
        // it.
        tp::SavedSettings store(folder.path);
        benchmark::DoNotOptimize(store.GetInt("coinsValue", 200));
    }
}
BENCHMARK(OpenFileOfAPlayer)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
