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
    // Returns the asset or null (with an error line in `error`) from the bytes of a file.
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

private:
    struct AnyLoader {
        std::vector<std::string> extensions;  // with the dot: ".png"
        std::function<std::shared_ptr<void>(const Bytes&, const std::string&, std::string&)> load;
    };
    std::shared_ptr<void> LoadAny(std::type_index type, std::string_view path);
    std::shared_ptr<void> LoadAnyFromBytes(std::type_index type, const Bytes& bytes, std::string_view extension,
                                           const std::string& name);

    std::unordered_map<std::type_index, AnyLoader> loaders_;
    std::unordered_map<std::string, std::shared_ptr<void>> cache_;  // key: type name + '|' + path
    std::vector<std::string> mounts_;
};

template <class T>
void Assets::RegisterLoader(std::vector<std::string> extensions, Loader<T> loader) {
    loaders_[std::type_index(typeid(T))] = AnyLoader{
        std::move(extensions),
        [loader = std::move(loader)](const Bytes& b, const std::string& p, std::string& e) -> std::shared_ptr<void> {
            return loader(b, p, e);
        }};
}

template <class T>
std::shared_ptr<T> Assets::Load(std::string_view path) {
    return std::static_pointer_cast<T>(LoadAny(std::type_index(typeid(T)), path));
}

template <class T>
std::shared_ptr<T> Assets::LoadFromBytes(const Bytes& bytes, std::string_view extension, const std::string& name) {
    return std::static_pointer_cast<T>(LoadAnyFromBytes(std::type_index(typeid(T)), bytes, extension, name));
}

}  // namespace tp
