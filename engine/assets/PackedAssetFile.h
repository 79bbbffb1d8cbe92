#pragma once
// A packed asset file: a zip archive in the asset folder ("prefabs6" is "prefabs6.zip") whose
// entries are assets named by their file name without extension ("73" is "73.glb"). Entries are
// read through the loaders of Assets. A file that cannot be opened gives null and one log line.
//
// Assets taken from a packed file stay alive with their holders after it is closed.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/assets/Bytes.h"

namespace tp {

class PackedAssetFile {
    struct Key {};  // opens go through Open()

public:
    // Opening, through the current engine's Assets
    static std::shared_ptr<PackedAssetFile> Open(std::string_view name);

    PackedAssetFile(Key, std::string name, Bytes archive, std::string mountPoint, std::vector<std::string> files);
    ~PackedAssetFile();
    PackedAssetFile(const PackedAssetFile&) = delete;
    PackedAssetFile& operator=(const PackedAssetFile&) = delete;

    // Assets inside, cached; null (logged once) when there is none of that name and type
    template <class T> std::shared_ptr<T> Load(std::string_view assetName);
    bool Contains(std::string_view assetName) const;
    std::vector<std::string> AssetNames() const;  // sorted, without extensions

    // Lifetime
    void Close();
    bool IsOpen() const { return !mountPoint_.empty(); }
    const std::string& Name() const { return name_; }
    static void ReleaseAll();    // closes every packed file still open
    static size_t OpenCount();

private:
    std::shared_ptr<void> LoadAny(std::type_index type, std::string_view assetName);
    std::string FindEntry(std::string_view assetName, const std::vector<std::string>& extensions) const;

    std::string name_;                  // "prefabs6"
    Bytes archive_;                     // the zip, kept in memory while it is mounted
    std::string mountPoint_;            // empty once closed
    std::vector<std::string> files_;    // entry paths, those at the top first
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache_;
};

template <class T>
std::shared_ptr<T> PackedAssetFile::Load(std::string_view assetName) {
    return std::static_pointer_cast<T>(LoadAny(std::type_index(typeid(T)), assetName));
}

}  // namespace tp
