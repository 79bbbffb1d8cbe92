/*
 * Keeps the list of asset generators and writes their files, leaving alone any that are already up
 * to date. Both WriteIfChanged overloads pass raw bytes to Write. It asks SameBytes before writing
 * and again afterwards, so true means the wanted bytes are on disk.
 */
#include "content/Generator.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace tp::content {
namespace {

bool SameBytes(const std::filesystem::path& path, const unsigned char* data, size_t size) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec) || std::filesystem::file_size(path, ec) != size || ec) return false;
    std::ifstream in(path, std::ios::binary);
    std::vector<char> old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return old.size() == size && std::equal(old.begin(), old.end(), reinterpret_cast<const char*>(data));
}

bool Write(const std::filesystem::path& path, const unsigned char* data, size_t size) {
    if (SameBytes(path, data, size)) return true;
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) return false;
    // Written beside and renamed over, so a reader never sees half a file.
    std::filesystem::path temp = path;
    temp += ".part";
    {
        // The braces close the stream, and so flush it, before the rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out) return false;
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) std::filesystem::remove(temp, ec);
    // After a failed rename, remove overwrites ec, so this comparison is what still reports the
    // failure. It also catches a flush that failed on closing.
    return !ec && SameBytes(path, data, size);
}

}  // namespace

std::vector<Generator>& Generators() {
    // Built on the first call, so a Register in any source file can add to it during static
    // initialisation, whatever the order.
    static std::vector<Generator> all;
    return all;
}

bool WriteIfChanged(const std::filesystem::path& path, const std::vector<unsigned char>& bytes) {
    return Write(path, bytes.data(), bytes.size());
}

bool WriteIfChanged(const std::filesystem::path& path, const std::string& text) {
    return Write(path, reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

}  // namespace tp::content
