#pragma once
// A contact sheet of the asset folder: every gallery picture labelled "c/m" on the first page,
// then, when present, the stickers and the icons on further pages (OUT-2.png, OUT-3.png, ...),
// so the catalogue can be looked over at a glance.

#include <filesystem>

namespace tp::content {

bool DrawContactSheet(const std::filesystem::path& assetDir, const std::filesystem::path& out);

}  // namespace tp::content
