#pragma once
// Reads zip archives held in memory, as the packed asset files come: stored and deflated entries,
// names with '/' between folders. The archive's bytes are bytes from outside, so every offset and
// size is checked against them before it is used; an archive that does not add up is refused
// whole at Open, and an entry whose data does not match its size or CRC is refused at Read.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Bytes.h"

namespace tp {

class ZipReader {
public:
    struct Entry {
        std::string name;         // "models/73.glb"
        uint16_t method = 0;      // 0 stored, 8 deflated
        uint32_t crc = 0;
        uint32_t size = 0;        // unpacked
        uint32_t packedSize = 0;
        uint32_t localOffset = 0; // of its local header
    };

    // Opening: false with the reason in `error`; the bytes must outlive the reader.
    bool Open(std::span<const uint8_t> archive, std::string& error);

    // Entries
    const std::vector<Entry>& Entries() const { return entries_; }
    const Entry* Find(std::string_view name) const;
    bool IsFolder(std::string_view path) const;                    // some entry lies under it ("" is the root)
    std::vector<std::string> List(std::string_view folder) const;  // names directly inside, files and folders

    // Contents: nothing, with the reason in `error`, for a damaged entry
    std::optional<Bytes> Read(const Entry& entry, std::string& error) const;

    static constexpr uint32_t kMaxEntryBytes = 1u << 30;  // a bigger entry is a broken archive

private:
    std::span<const uint8_t> archive_;
    std::vector<Entry> entries_;
};

}  // namespace tp
