#pragma once
// The read-only asset folder (a directory or a zip, mounted through PhysFS) and typed loading.
// Resource paths name no extension: "Prefabs/3/4" finds "Prefabs/3/4.glb" through the loader of
// the asked type. Loaded assets are cached and shared. A missing or unreadable resource returns
// null and logs one line the first time.
//
// Loaders are registered by type with the extensions they read; each module registers its own
// (text, JSON and pictures here; templates, clips and materials in their modules).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/assets/Bytes.h"
#include "engine/core/Subsystem.h"

namespace tp {

class Assets : public Subsystem {
public:
    // Returns the asset or null (with an error line in `error`) from the bytes of a file; `path`
    // is the file's path in the asset folder with its extension ("Stickers/5.png"), or the name
    // handed to LoadFromBytes.
    template <class T>
    using Loader = std::function<std::shared_ptr<T>(const Bytes& bytes, const std::string& path, std::string& error)>;

    Assets();
    ~Assets() override;

    static Assets& Get();  // the current engine's asset system

    // Mounting
    bool Mount(const std::string& directoryOrArchive);  // later mounts are searched first
    void UnmountAll();

    // Raw access by full file path inside the asset folder ("config/app.json")
    bool Exists(std::string_view filePath) const;
    std::optional<Bytes> ReadBytes(std::string_view filePath) const;
    std::optional<std::string> ReadText(std::string_view filePath) const;
    std::vector<std::string> List(std::string_view directory) const;
    std::string RealPath(std::string_view filePath) const;  // on-disk path for archives ("" if none)

    // Typed loading by resource path (no extension), cached
    template <class T> std::shared_ptr<T> Load(std::string_view path);
    template <class T> void RegisterLoader(std::vector<std::string> extensions, Loader<T> loader);
    template <class T> std::shared_ptr<T> LoadFromBytes(const Bytes& bytes, std::string_view extension,
                                                        const std::string& nameForLogs);
    void ClearCache();

    // What loading has cost so far, by file extension (".png", ".ogg", ...): for the start-up report.
    struct LoadStat {
        int files = 0;
        size_t bytes = 0;        // as read from the asset folder
        double seconds = 0.0;    // reading and decoding
    };
    const std::map<std::string, LoadStat, std::less<>>& LoadStats() const { return loadStats_; }

    template <class T> std::vector<std::string> Extensions() const;  // of T's loader, with the dot

private:
    friend class PackedAssetFile;  // loads through the loaders from the bytes of its entries

    struct AnyLoader {
        std::vector<std::string> extensions;  // with the dot: ".png"
        std::function<std::shared_ptr<void>(const Bytes&, const std::string&, std::string&)> load;
    };
    struct CacheKey {
        std::type_index type;
        std::string path;
    };
    struct CacheKeyView {
        std::type_index type;
        std::string_view path;
    };
    struct CacheOrder {  // looks a path up without making a string of it
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            if (a.type != b.type) return a.type < b.type;
            return std::string_view(a.path) < std::string_view(b.path);
        }
    };

    std::shared_ptr<void> LoadAny(std::type_index type, std::string_view path);
    std::shared_ptr<void> LoadAnyFromBytes(std::type_index type, const Bytes& bytes, std::string_view extension,
                                           const std::string& name);
    const AnyLoader* FindLoader(std::type_index type) const;
    std::string FindFile(const AnyLoader& loader, std::string_view path) const;
    std::shared_ptr<void> RunLoader(const AnyLoader& loader, const Bytes& bytes, const std::string& name);
    void RegisterBuiltInLoaders();

    std::unordered_map<std::type_index, AnyLoader> loaders_;
    std::map<CacheKey, std::shared_ptr<void>, CacheOrder> cache_;  // a failed load is kept as null
    std::vector<std::string> mounts_;       // as given, in mount order
    std::vector<std::string> mountPoints_;  // PhysFS mount point of each, same order
    bool physFsReady_ = false;
    std::map<std::string, LoadStat, std::less<>> loadStats_;
};

template <class T>
void Assets::RegisterLoader(std::vector<std::string> extensions, Loader<T> loader) {
    loaders_[std::type_index(typeid(T))] = AnyLoader{
        std::move(extensions),
        [loader = std::move(loader)](const Bytes& b, const std::string& p, std::string& e) -> std::shared_ptr<void> {
            return loader(b, p, e);
        }};
    // A load that failed for want of this loader is tried again.
    std::erase_if(cache_, [](const auto& entry) { return entry.first.type == std::type_index(typeid(T)); });
}

template <class T>
std::shared_ptr<T> Assets::Load(std::string_view path) {
    return std::static_pointer_cast<T>(LoadAny(std::type_index(typeid(T)), path));
}

template <class T>
std::vector<std::string> Assets::Extensions() const {
    const AnyLoader* loader = FindLoader(std::type_index(typeid(T)));
    return loader ? loader->extensions : std::vector<std::string>{};
}

template <class T>
std::shared_ptr<T> Assets::LoadFromBytes(const Bytes& bytes, std::string_view extension, const std::string& name) {
    return std::static_pointer_cast<T>(LoadAnyFromBytes(std::type_index(typeid(T)), bytes, extension, name));
}

}  // namespace tp
