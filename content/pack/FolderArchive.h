#pragma once
// The asset folder as one archive, as a store package ships it: every file under the folder but
// the toy catalogue the tests read, by its relative path in byte order of the names; pictures, Ogg clips and packed files stored as they
// are (deflate cannot shrink them), the rest deflated by ArchiveDeflate. The same files give the
// same archive.

#include <filesystem>

namespace tp::content {

// False (logged) when the folder cannot be read or the archive written.
bool WriteFolderArchive(const std::filesystem::path& folder, const std::filesystem::path& archive);

}  // namespace tp::content
