#pragma once
// Linked programs kept between runs as the driver's own binaries, so a second start skips the
// shader compiler. A binary is taken only when it was made from the same text by the same driver
// (a key over vendor, renderer, version and both stages); a binary the driver refuses, a missing
// or broken file, or a driver that offers no binary format all fall back to compiling.
//
//   ProgramBinaryCache cache(dataFolder / "programs");
//   GLuint id = cache.Load(name, key);        // 0: compile, link, then cache.Store(name, key, id)

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace tp {

class ProgramBinaryCache {
public:
    ProgramBinaryCache() = default;                       // keeps nothing
    explicit ProgramBinaryCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // True when binaries can be kept: a folder and a driver with at least one binary format.
    bool Usable() const;
    bool Enabled() const { return !folder_.empty(); }  // a folder was given: binaries may be kept

    // The key of a program's text on this driver; any change to either makes another key.
    static uint64_t Key(std::string_view vertex, std::string_view fragment);

    // A linked program from the kept binary, or 0 (nothing kept, another key, or refused).
    uint32_t Load(std::string_view name, uint64_t key) const;
    // Keeps the binary of a linked program; false (quietly: the next run compiles) when it cannot.
    bool Store(std::string_view name, uint64_t key, uint32_t program) const;

    std::filesystem::path FileFor(std::string_view name) const;

private:
    std::filesystem::path folder_;
};

}  // namespace tp
