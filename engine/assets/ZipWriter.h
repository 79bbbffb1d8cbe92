#pragma once
// Writes zip archives, as the packed asset files and the test fixtures are made: entries stored as
// they are, or deflated (an entry that deflate would not shrink is stored). Entries keep the order they were added in; every entry carries the same
// fixed time stamp, so the same entries always give the same bytes.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Bytes.h"

namespace tp {

class ZipWriter {
public:
    enum class Method { Store, Deflate };
    // A raw deflate stream of data into out (false when it cannot). The content tools give a
    // stronger one than the zlib best the writer uses by default; the game never needs one.
    using Deflater = std::function<bool(std::span<const uint8_t> data, Bytes& out)>;
    explicit ZipWriter(Method method = Method::Store, Deflater deflate = {})
        : method_(method), deflate_(std::move(deflate)) {}

    // Entries. A name is a relative path with '/' between folders ("models/73.glb"); an empty,
    // absolute, dotted or repeated name, or an archive past the 4 GiB / 65535-entry zip limits,
    // is refused with false and a log line.
    bool Add(std::string_view name, std::span<const uint8_t> data);
    bool Add(std::string_view name, std::string_view text);
    // An entry by its own method rather than the writer's.
    bool Add(std::string_view name, std::span<const uint8_t> data, Method method);
    // An entry whose raw deflate stream the caller made already (so that many can be deflated at
    // once); it is stored instead when the stream is no smaller.
    bool AddDeflated(std::string_view name, std::span<const uint8_t> data, std::span<const uint8_t> deflated);
    size_t EntryCount() const { return entries_.size(); }

    // Output: the whole archive; the writer may take more entries afterwards.
    Bytes Finish() const;
    bool WriteFile(const std::filesystem::path& path) const;  // false (logged) when it cannot

    static uint32_t Crc32(std::span<const uint8_t> data);
    static bool ZlibDeflate(std::span<const uint8_t> data, Bytes& out);  // the default deflater

private:
    bool Append(std::string_view name, std::span<const uint8_t> data, std::span<const uint8_t> deflated);
    struct Entry {
        std::string name;
        uint32_t crc = 0;
        uint32_t size = 0;
        uint32_t packedSize = 0;
        uint16_t method = 0;  // the zip format's number: 0 stored, 8 deflated
        uint32_t offset = 0;  // of its local header
    };

    Method method_ = Method::Store;
    Deflater deflate_;            // empty: zlib's best
    Bytes body_;                  // local headers and data, in order
    std::vector<Entry> entries_;
    uint64_t centralSize_ = 0;    // bytes the central directory will take
};

}  // namespace tp
