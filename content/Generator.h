#pragma once
// The asset generators of `tpcontent`. Each generator registers itself with a name and writes its
// files under the output folder; all of them are deterministic (fixed seeds), so a second run
// writes the same bytes.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tp::content {

struct Context {
    std::filesystem::path out;       // the asset folder being made
    std::filesystem::path fontDir;   // Debian's font folder (Comfortaa, Lobster, DejaVu)
};

using GeneratorFn = std::function<bool(const Context&)>;  // false: it failed (and logged why)

struct Generator {
    std::string name;
    GeneratorFn run;
};

std::vector<Generator>& Generators();

// Declared at namespace scope in a generator's file: static Register reg{"name", fn};
struct Register {
    Register(std::string name, GeneratorFn fn) { Generators().push_back({std::move(name), std::move(fn)}); }
};

// Writes a file only when its bytes differ, so unchanged assets keep their time stamps.
bool WriteIfChanged(const std::filesystem::path& path, const std::vector<unsigned char>& bytes);
bool WriteIfChanged(const std::filesystem::path& path, const std::string& text);

}  // namespace tp::content
