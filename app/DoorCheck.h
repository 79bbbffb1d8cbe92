#pragma once
// What a command line asks for that cannot work, found before the engine boots and so before
// anything is written to the data folder: an asset folder that is missing or empty, or the
// popping scene on a toy the assets do not hold.

#include <filesystem>
#include <optional>
#include <string>

#include "app/CommandLine.h"

namespace tp {

// The one line to say and refuse with, or nothing when the run can start.
std::optional<std::string> RefusalAtTheDoor(const CommandLine& cl, const std::filesystem::path& assetDir);

}  // namespace tp
