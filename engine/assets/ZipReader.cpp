/*
 * Finds the entries of a zip archive through its central directory and unpacks them on request.
 * Open searches backwards for the end record, follows it to the directory and fills entries_;
 * Find, IsFolder and List then work on those names alone, and folders exist only as prefixes of
 * them. Read goes back to the archive's bytes through the entry's local header, so it needs an
 * entry that came from the archive now open. Both Open and Read check a range before they read
 * from it.
 */
#include "engine/assets/ZipReader.h"

#include <zlib.h>

#include <algorithm>

#include "engine/assets/ZipWriter.h"

namespace tp {
namespace {

constexpr uint32_t kLocalHeaderSignature = 0x04034b50u;
constexpr uint32_t kCentralHeaderSignature = 0x02014b50u;
constexpr uint32_t kEndSignature = 0x06054b50u;
constexpr size_t kLocalHeaderSize = 30;
constexpr size_t kCentralHeaderSize = 46;
constexpr size_t kEndSize = 22;
constexpr size_t kMaxCommentSize = 0xffffu;
constexpr uint16_t kFlagEncrypted = 0x0001u;

// Zip numbers are stored low byte first. The range is not checked here, so the caller makes sure
// that at + 1 lies inside b.
uint16_t Get16(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

uint32_t Get32(std::span<const uint8_t> b, size_t at) {
    // The top byte is widened first because a value of 128 or more shifted left by 24 does not fit
    // an int.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

// Unpacks into `out`, which the caller has already sized to the length the entry claims. The
// negative window size tells zlib that the data is raw deflate without a zlib header. A stream
// longer than claimed runs out of room before Z_STREAM_END, and a shorter one leaves avail_out
// above 0, so both fail.
bool Inflate(std::span<const uint8_t> packed, Bytes& out) {
    z_stream z{};
    if (inflateInit2(&z, -15) != Z_OK) return false;
    z.next_in = const_cast<Bytef*>(packed.data());
    z.avail_in = static_cast<uInt>(packed.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    const int result = inflate(&z, Z_FINISH);
    const bool whole = result == Z_STREAM_END && z.avail_out == 0;
    inflateEnd(&z);
    return whole;
}

// A path inside the archive without slashes at either end ("" is the root).
std::string_view Trimmed(std::string_view path) {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    while (!path.empty() && path.back() == '/') path.remove_suffix(1);
    return path;
}

}  // namespace

bool ZipReader::Open(std::span<const uint8_t> archive, std::string& error) {
    archive_ = archive;
    entries_.clear();
    if (archive.size() < kEndSize) {
        error = "too short for a zip archive";
        return false;
    }
    // The end record sits in the last 22 bytes plus at most a 64 KiB comment.
    size_t end = archive.size() - kEndSize;
    // The lowest place where the record can start, 22 + 65535 bytes from the end or the start of a
    // smaller archive. For 100000 bytes the search runs from 99978 down to 34443.
    const size_t lowest = archive.size() - std::min(archive.size(), kEndSize + kMaxCommentSize);
    while (Get32(archive, end) != kEndSignature) {
        if (end == lowest) {
            error = "no end of central directory";
            return false;
        }
        --end;
    }
    const size_t count = Get16(archive, end + 10);
    const size_t dirSize = Get32(archive, end + 12);
    const size_t dirOffset = Get32(archive, end + 16);
    // Compares with the room that is left instead of adding offset and size, so no sum can wrap.
    // The directory has to end at or before the end record.
    if (dirOffset > end || dirSize > end - dirOffset) {
        error = "the central directory lies outside the archive";
        return false;
    }
    size_t at = dirOffset;
    const size_t dirEnd = dirOffset + dirSize;
    entries_.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        // `at` never passes dirEnd, because the name and extra lengths are checked below before it
        // moves on; the subtraction therefore cannot wrap.
        if (dirEnd - at < kCentralHeaderSize || Get32(archive, at) != kCentralHeaderSignature) {
            error = "entry " + std::to_string(i) + " of the central directory is damaged";
            entries_.clear();
            return false;
        }
        Entry e;
        const uint16_t flags = Get16(archive, at + 8);
        e.method = Get16(archive, at + 10);
        e.crc = Get32(archive, at + 16);
        e.packedSize = Get32(archive, at + 20);
        e.size = Get32(archive, at + 24);
        const size_t nameLength = Get16(archive, at + 28);
        // The extra field and the entry's comment both follow the name and are skipped together.
        const size_t extra = Get16(archive, at + 30) + size_t{Get16(archive, at + 32)};
        e.localOffset = Get32(archive, at + 42);
        if (dirEnd - at - kCentralHeaderSize < nameLength + extra) {
            error = "entry " + std::to_string(i) + " runs past the central directory";
            entries_.clear();
            return false;
        }
        e.name.assign(reinterpret_cast<const char*>(archive.data() + at + kCentralHeaderSize), nameLength);
        at += kCentralHeaderSize + nameLength + extra;
        if (flags & kFlagEncrypted) {
            error = "entry " + e.name + " is encrypted";
            entries_.clear();
            return false;
        }
        if (!e.name.empty() && e.name.back() == '/') continue;  // a folder entry; folders follow from names
        entries_.push_back(std::move(e));
    }
    return true;
}

const ZipReader::Entry* ZipReader::Find(std::string_view name) const {
    name = Trimmed(name);
    for (const Entry& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

bool ZipReader::IsFolder(std::string_view path) const {
    path = Trimmed(path);
    if (path.empty()) return true;
    for (const Entry& e : entries_)
        if (e.name.size() > path.size() && e.name.starts_with(path) && e.name[path.size()] == '/') return true;
    return false;
}

std::vector<std::string> ZipReader::List(std::string_view folder) const {
    folder = Trimmed(folder);
    std::vector<std::string> out;
    // Length of the folder's name and its slash. With folder "models", the entry "models/a/73.glb"
    // leaves "a/73.glb" after 7 characters and is listed as "a", once however many entries lie
    // under it.
    const size_t skip = folder.empty() ? 0 : folder.size() + 1;
    for (const Entry& e : entries_) {
        if (!folder.empty() && !(e.name.size() > skip && e.name.starts_with(folder) && e.name[folder.size()] == '/'))
            continue;
        const std::string_view rest = std::string_view(e.name).substr(skip);
        std::string name(rest.substr(0, rest.find('/')));
        if (!name.empty() && std::find(out.begin(), out.end(), name) == out.end()) out.push_back(std::move(name));
    }
    return out;
}

// Sizes, method and CRC come from the central directory entry; the local header serves only to
// find where the data begins.
std::optional<Bytes> ZipReader::Read(const Entry& entry, std::string& error) const {
    const size_t at = entry.localOffset;
    if (at > archive_.size() || archive_.size() - at < kLocalHeaderSize ||
        Get32(archive_, at) != kLocalHeaderSignature) {
        error = entry.name + ": damaged local header";
        return std::nullopt;
    }
    // The name and extra lengths are read again here because the local extra field may differ in
    // length from the one in the central directory.
    const size_t dataAt = at + kLocalHeaderSize + Get16(archive_, at + 26) + size_t{Get16(archive_, at + 28)};
    if (dataAt > archive_.size() || archive_.size() - dataAt < entry.packedSize) {
        error = entry.name + ": its data runs past the archive";
        return std::nullopt;
    }
    // Has to come before the buffer is made, or a few damaged bytes could ask for up to 4 GiB.
    if (entry.size > kMaxEntryBytes) {
        error = entry.name + ": claims " + std::to_string(entry.size) + " bytes";
        return std::nullopt;
    }
    const std::span<const uint8_t> packed = archive_.subspan(dataAt, entry.packedSize);
    Bytes bytes(entry.size);
    if (entry.method == 0) {
        if (entry.packedSize != entry.size) {
            error = entry.name + ": a stored entry whose sizes differ";
            return std::nullopt;
        }
        std::copy(packed.begin(), packed.end(), bytes.begin());
    } else if (entry.method == 8) {
        if (!Inflate(packed, bytes)) {
            error = entry.name + ": the deflated data is damaged";
            return std::nullopt;
        }
    } else {
        error = entry.name + ": compression method " + std::to_string(entry.method) + " is not read";
        return std::nullopt;
    }
    // The CRC covers the unpacked bytes, so this one check serves stored and deflated entries
    // alike.
    if (ZipWriter::Crc32(bytes) != entry.crc) {
        error = entry.name + ": CRC mismatch";
        return std::nullopt;
    }
    return bytes;
}

}  // namespace tp
