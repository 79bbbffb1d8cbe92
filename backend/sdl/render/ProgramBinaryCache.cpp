/*
 * Keeps linked GL programs on disk as one file per program name and brings them back as ready
 * program objects. Load checks the header against the caller's key before the driver sees a byte,
 * and answers 0 on any mismatch. Store writes the same header and the bytes the driver hands out.
 * Key, Load and Store talk to the GL, so its context must be current. Nothing is held in memory
 * but the folder.
 */
#include "backend/sdl/render/ProgramBinaryCache.h"

#include <array>
#include <cctype>
#include <cstring>
#include <epoxy/gl.h>
#include <fstream>
#include <vector>

#include "engine/core/Log.h"

namespace tp {
namespace {

// File: magic, key, binary format, length, then the driver's bytes.
constexpr std::array<char, 8> kMagic{'T', 'P', 'P', 'R', 'O', 'G', '0', '1'};
// The parts add up to 8 + 8 + 4 + 4 = 24 bytes; Load's offsets and Store's writes must keep this
// order.
constexpr size_t kHeader = kMagic.size() + sizeof(uint64_t) + sizeof(uint32_t) + sizeof(uint32_t);
constexpr uint32_t kLargestBinary = 64u << 20;

// FNV-1a, with the running hash passed in so that several texts chain into one key.
uint64_t Fnv(uint64_t h, std::string_view text) {
    for (const char c : text) {
        h ^= static_cast<uint8_t>(c);
        h *= 0x100000001b3ull;
    }
    return h ^ 0xff;  // a separator, so "ab"+"c" differs from "a"+"bc"
}

// glGetString gives null when it fails, and a string_view must not be built from that.
std::string_view GlString(GLenum which) {
    const GLubyte* s = glGetString(which);
    return s ? std::string_view(reinterpret_cast<const char*>(s)) : std::string_view();
}

}  // namespace

bool ProgramBinaryCache::Usable() const {
    if (folder_.empty()) return false;
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    return formats > 0;
}

uint64_t ProgramBinaryCache::Key(std::string_view vertex, std::string_view fragment) {
    uint64_t h = 0xcbf29ce484222325ull;
    h = Fnv(h, GlString(GL_VENDOR));
    h = Fnv(h, GlString(GL_RENDERER));
    h = Fnv(h, GlString(GL_VERSION));
    h = Fnv(h, vertex);
    return Fnv(h, fragment);
}

// Anything but letters and digits becomes an underscore, so "a/b" and "a b" share a_b.bin; the key
// in the header then decides whose binary it holds.
std::filesystem::path ProgramBinaryCache::FileFor(std::string_view name) const {
    std::string file(name);
    for (char& c : file)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return folder_ / (file + ".bin");
}

uint32_t ProgramBinaryCache::Load(std::string_view name, uint64_t key) const {
    if (!Usable()) return 0;
    std::ifstream in(FileFor(name), std::ios::binary);
    if (!in) return 0;
    std::array<char, kHeader> header{};
    if (!in.read(header.data(), header.size())) return 0;
    uint64_t fileKey = 0;
    uint32_t format = 0, length = 0;
    std::memcpy(&fileKey, header.data() + kMagic.size(), sizeof fileKey);
    std::memcpy(&format, header.data() + kMagic.size() + 8, sizeof format);
    std::memcpy(&length, header.data() + kMagic.size() + 12, sizeof length);
    // The length is checked before the buffer is sized, so a damaged header cannot ask for
    // gigabytes.
    if (std::memcmp(header.data(), kMagic.data(), kMagic.size()) != 0 || fileKey != key || length == 0 ||
        length > kLargestBinary)
        return 0;
    std::vector<char> binary(length);
    if (!in.read(binary.data(), length)) return 0;
    const GLuint program = glCreateProgram();
    glProgramBinary(program, format, binary.data(), static_cast<GLsizei>(length));
    // The driver reports a refusal through the link status, just as after an ordinary link.
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        glDeleteProgram(program);
        while (glGetError() != GL_NO_ERROR) {}  // an unknown format is an error, not a fault
        Log::Info("renderer: the kept binary of ", name, " was refused; compiling it");
        return 0;
    }
    return program;
}

bool ProgramBinaryCache::Store(std::string_view name, uint64_t key, uint32_t program) const {
    if (!Usable()) return false;
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0 || static_cast<uint32_t>(length) > kLargestBinary) return false;
    std::vector<char> binary(static_cast<size_t>(length));
    GLenum format = 0;
    GLsizei written = 0;
    glGetProgramBinary(program, length, &written, &format, binary.data());
    if (written <= 0) return false;
    std::error_code ec;
    // A failure here is not looked at: opening the partial file then fails and Store returns
    // false.
    std::filesystem::create_directories(folder_, ec);
    // Written beside and renamed, so a run stopped half-way leaves no torn file behind.
    const std::filesystem::path file = FileFor(name);
    std::filesystem::path partial = file;
    partial += ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        const uint32_t format32 = format, length32 = static_cast<uint32_t>(written);
        out.write(kMagic.data(), kMagic.size());
        out.write(reinterpret_cast<const char*>(&key), sizeof key);
        out.write(reinterpret_cast<const char*>(&format32), sizeof format32);
        out.write(reinterpret_cast<const char*>(&length32), sizeof length32);
        out.write(binary.data(), written);
        if (!out) return false;
    }
    // The block above has closed the stream by now; a rename replaces an older binary of this
    // name.
    std::filesystem::rename(partial, file, ec);
    return !ec;
}

}  // namespace tp
