/*
 * Builds a zip archive in memory, entry by entry. The Add overloads and AddDeflated all end in
 * Append, which checks the name and the limits, then writes the local header and data to body_ and
 * notes the entry in entries_. Finish puts the central directory and the end record, made from
 * entries_, after a copy of body_, and WriteFile saves that result. The offsets noted in Append
 * hold because body_ only grows at its end.
 */
#include "engine/assets/ZipWriter.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <limits>

#include "engine/core/Log.h"

namespace tp {
namespace {

// Put32 writes the low byte first, so this appears in the archive as 'P', 'K', 3, 4.
constexpr uint32_t kLocalHeaderSignature = 0x04034b50u;
constexpr uint32_t kCentralHeaderSignature = 0x02014b50u;
constexpr uint32_t kEndSignature = 0x06054b50u;
constexpr uint16_t kVersionNeeded = 10;       // 1.0: stored entries, no features
constexpr uint16_t kVersionDeflate = 20;      // 2.0: deflated entries
constexpr uint16_t kFlagUtf8Names = 0x0800u;
constexpr uint16_t kMethodStored = 0;
constexpr uint16_t kMethodDeflated = 8;
constexpr uint16_t kDosTime = 0;              // 00:00:00
// The day fills the low 5 bits, the month the next 4 and the years since 1980 the rest. With date
// and time fixed, the moment of writing leaves no trace in the archive.
constexpr uint16_t kDosDate = (1u << 5) | 1u; // 1980-01-01, the first day a zip can name
constexpr size_t kLocalHeaderSize = 30;
constexpr size_t kCentralHeaderSize = 46;
constexpr size_t kEndSize = 22;
constexpr size_t kMaxEntries = 0xffffu;
constexpr uint64_t kMaxOffset = 0xffffffffu;

// The CRC of each single byte value, worked out by the compiler, so that Crc32 needs one lookup a
// byte instead of eight steps. For 128, seven shifts bring c down to 1 and the eighth step finds
// the low bit set, so the table holds 0xedb88320 there.
constexpr std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xedb88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}
constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

void Put16(Bytes& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xffu));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(Bytes& out, uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>((v >> shift) & 0xffu));
}

void PutName(Bytes& out, const std::string& name) { out.insert(out.end(), name.begin(), name.end()); }

// Raw deflate at the best level, as zip entries hold it; false when zlib fails.
bool Deflate(std::span<const uint8_t> data, Bytes& out) {
    z_stream z{};
    if (deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK) return false;
    // deflateBound gives the most the packed data can take, so one call with Z_FINISH has room to
    // end the stream; total_out then cuts the buffer to what was written.
    out.resize(deflateBound(&z, static_cast<uLong>(data.size())));
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    const bool done = deflate(&z, Z_FINISH) == Z_STREAM_END;
    out.resize(z.total_out);
    deflateEnd(&z);
    return done;
}

// Why a name cannot go into an archive, or null when it can.
const char* NameProblem(std::string_view name) {
    if (name.empty()) return "the name is empty";
    if (name.size() > 0xffffu) return "the name is longer than a zip allows";
    if (name.front() == '/') return "the name is absolute";
    if (name.back() == '/') return "the name ends with '/'";
    if (name.find('\\') != std::string_view::npos) return "the name holds '\\'";
    if (name.find('\0') != std::string_view::npos) return "the name holds a NUL";
    // Checks each part between slashes. "a//b" fails on the empty part at index 2 and "a/../b" on
    // its second part, while "a..b" passes. After the last part, start is size + 1, which ends the
    // loop.
    size_t start = 0;
    while (start <= name.size()) {
        const size_t end = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return "the name holds an empty, '.' or '..' folder";
        start = end + 1;
    }
    return nullptr;
}

}  // namespace

bool ZipWriter::ZlibDeflate(std::span<const uint8_t> data, Bytes& out) { return Deflate(data, out); }

// Starts from all ones and inverts at the end, as zip's CRC-32 requires; empty data gives 0.
// ZipReader checks entries with this same function.
uint32_t ZipWriter::Crc32(std::span<const uint8_t> data) {
    uint32_t c = 0xffffffffu;
    for (const uint8_t b : data) c = kCrcTable[(c ^ b) & 0xffu] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

bool ZipWriter::Add(std::string_view name, std::span<const uint8_t> data) { return Add(name, data, method_); }

bool ZipWriter::Add(std::string_view name, std::span<const uint8_t> data, Method method) {
    Bytes packed;
    if (method == Method::Deflate) {
        const bool ok = deflate_ ? deflate_(data, packed) : Deflate(data, packed);
        if (!ok) packed.clear();  // stored: a failed deflate costs size, never the entry
    }
    return Append(name, data, packed);
}

// `deflated` must be the raw deflate stream of exactly `data`: Append takes the size and CRC from
// `data` and does not unpack the stream to compare. An empty stream means the entry is stored.
bool ZipWriter::AddDeflated(std::string_view name, std::span<const uint8_t> data, std::span<const uint8_t> deflated) {
    return Append(name, data, deflated);
}

// Every check comes before the first change to body_, centralSize_ or entries_, so a refused entry
// leaves the archive as it was and more can be added.
bool ZipWriter::Append(std::string_view name, std::span<const uint8_t> data, std::span<const uint8_t> packed) {
    if (const char* problem = NameProblem(name)) {
        Log::Error("zip: cannot add \"", name, "\": ", problem);
        return false;
    }
    if (std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; })) {
        Log::Error("zip: cannot add \"", name, "\": an entry of that name is already there");
        return false;
    }
    // Packed bytes are used only when they save space: 100 bytes that deflate to 100 or more are
    // stored as they are. An empty `packed` also means stored, which is how Add passes on a failed
    // deflate.
    const bool deflated = !packed.empty() && packed.size() < data.size();
    const std::span<const uint8_t> stored = deflated ? packed : data;
    // Every offset and size of the finished archive must fit the 32-bit fields of a plain zip.
    const uint64_t bodyEnd = body_.size() + kLocalHeaderSize + name.size() + stored.size();
    // The central directory is not written until Finish, but its size is counted now. A stored
    // entry "a.txt" of 10 bytes adds 30 + 5 + 10 = 45 bytes to the body and 46 + 5 = 51 here.
    const uint64_t centralEnd = centralSize_ + kCentralHeaderSize + name.size();
    if (entries_.size() >= kMaxEntries || bodyEnd + centralEnd + kEndSize > kMaxOffset) {
        Log::Error("zip: cannot add \"", name, "\": the archive would pass the zip limits");
        return false;
    }

    // The offset is the size of body_ before the header is written, so this has to stay above the
    // Put calls.
    Entry entry{.name = std::string(name),
                .crc = Crc32(data),
                .size = static_cast<uint32_t>(data.size()),
                .packedSize = static_cast<uint32_t>(stored.size()),
                .method = deflated ? kMethodDeflated : kMethodStored,
                .offset = static_cast<uint32_t>(body_.size())};
    Put32(body_, kLocalHeaderSignature);
    Put16(body_, deflated ? kVersionDeflate : kVersionNeeded);
    Put16(body_, kFlagUtf8Names);
    Put16(body_, entry.method);
    Put16(body_, kDosTime);
    Put16(body_, kDosDate);
    Put32(body_, entry.crc);
    Put32(body_, entry.packedSize);
    Put32(body_, entry.size);
    // Fits 16 bits because NameProblem has refused longer names.
    Put16(body_, static_cast<uint16_t>(entry.name.size()));
    Put16(body_, 0);  // no extra field
    PutName(body_, entry.name);
    body_.insert(body_.end(), stored.begin(), stored.end());
    centralSize_ = centralEnd;
    entries_.push_back(std::move(entry));
    return true;
}

bool ZipWriter::Add(std::string_view name, std::string_view text) {
    return Add(name, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

Bytes ZipWriter::Finish() const {
    // Works on a copy, so Finish can be called again, and entries added in between appear in the
    // next result.
    Bytes out = body_;
    const auto centralOffset = static_cast<uint32_t>(out.size());
    for (const Entry& e : entries_) {
        Put32(out, kCentralHeaderSignature);
        Put16(out, kVersionDeflate);  // made by: a plain version, no host attributes
        // Version, flags, method, CRC and sizes repeat what Append wrote in the local header; a
        // change to one place needs the same change in the other.
        Put16(out, e.method == kMethodDeflated ? kVersionDeflate : kVersionNeeded);
        Put16(out, kFlagUtf8Names);
        Put16(out, e.method);
        Put16(out, kDosTime);
        Put16(out, kDosDate);
        Put32(out, e.crc);
        Put32(out, e.packedSize);
        Put32(out, e.size);
        Put16(out, static_cast<uint16_t>(e.name.size()));
        Put16(out, 0);  // extra field
        Put16(out, 0);  // comment
        Put16(out, 0);  // disk number
        Put16(out, 0);  // internal attributes
        Put32(out, 0);  // external attributes
        Put32(out, e.offset);
        PutName(out, e.name);
    }
    const auto centralSize = static_cast<uint32_t>(out.size() - centralOffset);
    Put32(out, kEndSignature);
    Put16(out, 0);  // this disk
    Put16(out, 0);  // disk of the central directory
    // The count goes in twice, for this disk and for the whole archive. The kMaxEntries limit in
    // Append keeps it within 16 bits.
    Put16(out, static_cast<uint16_t>(entries_.size()));
    Put16(out, static_cast<uint16_t>(entries_.size()));
    Put32(out, centralSize);
    Put32(out, centralOffset);
    Put16(out, 0);  // comment
    return out;
}

bool ZipWriter::WriteFile(const std::filesystem::path& path) const {
    const Bytes bytes = Finish();
    // A file already at this path is emptied on opening, before the new bytes are written.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file) file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        Log::Error("zip: cannot write ", path.string());
        return false;
    }
    return true;
}

}  // namespace tp
