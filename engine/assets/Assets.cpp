/*
 * Turns resource paths into shared, typed assets read from mounted folders and archives through
 * PhysFS. A typed request enters LoadAny, which asks the cache, picks the loader by type, lets
 * FindFile settle the real file name, then passes the bytes from ReadBytes to RunLoader and caches
 * the outcome, null included. The mount lists drive all path lookups: later mounts hide earlier
 * ones, and mounting or unmounting empties the cache. LoadAnyFromBytes shares the loaders but
 * needs no mount.
 */
#include "engine/assets/Assets.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/assets/PhysFsLibrary.h"
#include "engine/assets/Png.h"
#include "engine/assets/Texture.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace tp {
namespace {

// The size test must come first: with a text shorter than the ending, the subtraction would wrap
// around and substr would throw.
bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

std::string WithoutExtension(const std::string& path) {
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    // A dot counts only after the last slash: "ui/star.png" gives "ui/star", while "v1.2/star"
    // stays whole because its dot belongs to a folder.
    return dot != std::string::npos && (slash == std::string::npos || dot > slash) ? path.substr(0, dot) : path;
}

std::string JoinExtensions(const std::vector<std::string>& extensions) {
    std::string joined;
    for (const std::string& e : extensions) joined += (joined.empty() ? "" : ", ") + e;
    return joined;
}

}  // namespace

// The loaders are registered even when PhysFS fails to start: mounting is then refused, but
// LoadAnyFromBytes still works.
Assets::Assets() : physFsReady_(PhysFsLibrary::Acquire()) { RegisterBuiltInLoaders(); }

// Unmounting calls into PhysFS, so it has to come before the release, and only a successful
// acquire is paired with one.
Assets::~Assets() {
    UnmountAll();
    if (physFsReady_) PhysFsLibrary::Release();
}

namespace {

// Takes just the width and height from the bytes and leaves the pixels packed. The texture gets
// its own copy of the bytes, since the caller's buffer ends with the load. A picture whose shape
// can't be read gives null, with the reason in error.
std::shared_ptr<Texture> UndecodedPicture(const Bytes& bytes, const std::string& path, std::string& error) {
    const std::optional<PngShape> shape = ReadPngShape(bytes, &error);
    if (!shape) return nullptr;
    auto texture = std::make_shared<Texture>(
        Texture::Undecoded(shape->width, shape->height, std::make_shared<const Bytes>(bytes)));
    texture->name = WithoutExtension(path);
    return texture;
}

}  // namespace

Assets& Assets::Get() { return Engine::Current().Get<Assets>(); }

// Loaders are told apart by type, so one extension can serve several: a ".json" file asked for as
// std::string gives its text, as nlohmann::json the parsed tree.
void Assets::RegisterBuiltInLoaders() {
    RegisterLoader<std::string>({".txt", ".json", ".csv"}, [](const Bytes& bytes, const std::string&, std::string&) {
        size_t start = 0;
        if (bytes.size() >= 3 && bytes[0] == 0xef && bytes[1] == 0xbb && bytes[2] == 0xbf) start = 3;  // UTF-8 mark
        return std::make_shared<std::string>(bytes.begin() + static_cast<std::ptrdiff_t>(start), bytes.end());
    });
    RegisterLoader<nlohmann::json>({".json"}, [](const Bytes& bytes, const std::string&, std::string& error) {
        try {
            return std::make_shared<nlohmann::json>(nlohmann::json::parse(bytes.begin(), bytes.end()));
        } catch (const nlohmann::json::exception& e) {
            error = e.what();
            // Typed rather than a plain nullptr, because all returns of the lambda must agree on
            // one type.
            return std::shared_ptr<nlohmann::json>();
        }
    });
    // Pictures are decoded when first drawn or read: many a loaded one (a closed panel's, a
    // headless run's) is never shown.
    RegisterLoader<Texture>({".png"}, [](const Bytes& bytes, const std::string& path, std::string& error) {
        return UndecodedPicture(bytes, path, error);
    });
    // The sprite makes a texture of its own: asking for the same path as Texture and as Sprite
    // gives two separate textures.
    RegisterLoader<Sprite>({".png"}, [](const Bytes& bytes, const std::string& path, std::string& error) {
        std::shared_ptr<Texture> texture = UndecodedPicture(bytes, path, error);
        if (!texture) return std::shared_ptr<Sprite>();
        auto sprite = std::make_shared<Sprite>();
        sprite->texture = std::move(texture);
        // Read through the sprite, as the move above has emptied the local pointer.
        sprite->name = sprite->texture->name;
        return sprite;
    });
}

// ---------------------------------------------------------------------------------------------
// Mounting

bool Assets::Mount(const std::string& directoryOrArchive) {
    if (!physFsReady_) {
        Log::Error("assets: cannot mount ", directoryOrArchive, ": PhysFS did not start");
        return false;
    }
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(directoryOrArchive, ec);
    // If no absolute path can be formed, the path is tried as given.
    const std::string real = ec ? directoryOrArchive : absolute.lexically_normal().string();
    if (!std::filesystem::exists(real, ec)) {
        Log::Error("assets: cannot mount ", directoryOrArchive, ": no such folder or file");
        return false;
    }
    std::string error;
    const std::optional<std::string> mountPoint = PhysFsLibrary::MountPath(real, error);
    if (!mountPoint) {
        Log::Error("assets: cannot mount ", directoryOrArchive, ": ", error);
        return false;
    }
    // Both lists grow only after the mount has succeeded, so a failed one leaves the mounts and
    // the cache as they were.
    mounts_.push_back(directoryOrArchive);
    mountPoints_.push_back(*mountPoint);
    ClearCache();  // what the new mount holds hides what was loaded before
    return true;
}

void Assets::UnmountAll() {
    for (const std::string& mountPoint : mountPoints_) PhysFsLibrary::Unmount(mountPoint);
    mounts_.clear();
    mountPoints_.clear();
    ClearCache();
}

// ---------------------------------------------------------------------------------------------
// Raw access: the latest mount that holds a path answers for it

bool Assets::Exists(std::string_view filePath) const {
    return std::any_of(mountPoints_.rbegin(), mountPoints_.rend(),
                       [&](const std::string& m) { return PhysFsLibrary::Exists(m, filePath); });
}

// Gives nullopt without a log line when no mount has the file. IsFile passes over a folder of that
// name, so an older mount's file can still answer.
std::optional<Bytes> Assets::ReadBytes(std::string_view filePath) const {
    for (auto m = mountPoints_.rbegin(); m != mountPoints_.rend(); ++m) {
        if (!PhysFsLibrary::IsFile(*m, filePath)) continue;
        std::string error;
        std::optional<Bytes> bytes = PhysFsLibrary::Read(*m, filePath, error);
        if (!bytes && Log::FirstTime(std::string("asset-unreadable|").append(filePath)))
            Log::Error("assets: cannot read \"", filePath, "\": ", error);
        // The newest mount with the file decides even when reading fails; an older copy is not
        // used in its place.
        return bytes;
    }
    return std::nullopt;
}

// Bypasses the cache and keeps a leading UTF-8 mark, which the std::string loader strips.
std::optional<std::string> Assets::ReadText(std::string_view filePath) const {
    std::optional<Bytes> bytes = ReadBytes(filePath);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::vector<std::string> Assets::List(std::string_view directory) const {
    std::vector<std::string> names;
    for (const std::string& m : mountPoints_)
        for (std::string& name : PhysFsLibrary::List(m, directory)) names.push_back(std::move(name));
    // Sorting comes first because unique drops only neighbouring repeats: "b", "a" from one mount
    // and "b" from another end as "a", "b".
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

// Follows the newest mount that holds the path. If that one is an archive the result is empty,
// even when an older folder has the same file.
std::string Assets::RealPath(std::string_view filePath) const {
    for (auto m = mountPoints_.rbegin(); m != mountPoints_.rend(); ++m) {
        if (!PhysFsLibrary::Exists(*m, filePath)) continue;
        const std::filesystem::path dir = PhysFsLibrary::RealDir(*m);
        std::error_code ec;
        if (!std::filesystem::is_directory(dir, ec)) return {};  // inside an archive
        // relative_path drops a leading slash; joining an absolute path would throw dir away.
        return (dir / std::filesystem::path(filePath).relative_path()).string();
    }
    return {};
}

// ---------------------------------------------------------------------------------------------
// Typed loading

void Assets::ClearCache() { cache_.clear(); }

const Assets::AnyLoader* Assets::FindLoader(std::type_index type) const {
    const auto it = loaders_.find(type);
    return it == loaders_.end() ? nullptr : &it->second;
}

// The file a resource path stands for: a path that already names one of the loader's
// extensions is taken as it is, otherwise each extension is tried in the loader's order.
std::string Assets::FindFile(const AnyLoader& loader, std::string_view path) const {
    // The ending alone is not enough, the file must exist too: a missing "a.png" goes on to be
    // tried as "a.png.png".
    for (const std::string& extension : loader.extensions)
        if (EndsWith(path, extension) && std::any_of(mountPoints_.begin(), mountPoints_.end(), [&](const auto& m) {
                return PhysFsLibrary::IsFile(m, path);
            }))
            return std::string(path);
    std::string file;
    // Extension order outranks mount order: for text, "a.txt" in the oldest mount is chosen over
    // "a.json" in the newest. Which mount's copy is read is left to ReadBytes.
    for (const std::string& extension : loader.extensions) {
        file.assign(path).append(extension);
        if (std::any_of(mountPoints_.begin(), mountPoints_.end(),
                        [&](const std::string& m) { return PhysFsLibrary::IsFile(m, file); }))
            return file;
    }
    return {};
}

// Exceptions from a loader stop here and become the error text, so a broken file yields null and
// one log line per name.
std::shared_ptr<void> Assets::RunLoader(const AnyLoader& loader, const Bytes& bytes, const std::string& name) {
    std::string error;
    std::shared_ptr<void> asset;
    try {
        asset = loader.load(bytes, name, error);
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "the loader failed";
    }
    if (!asset && Log::FirstTime("asset-broken|" + name))
        Log::Error("assets: cannot load \"", name, "\": ", error.empty() ? "the loader gave nothing" : error);
    return asset;
}

std::shared_ptr<void> Assets::LoadAny(std::type_index type, std::string_view path) {
    // A stored null is a hit as well, so a missing or broken path is not searched for again until
    // the cache is cleared. The type is part of the key.
    if (const auto it = cache_.find(CacheKeyView{type, path}); it != cache_.end()) return it->second;

    const AnyLoader* loader = FindLoader(type);
    if (!loader) {
        if (Log::FirstTime(std::string("asset-no-loader|").append(type.name()).append("|").append(path)))
            Log::Error("assets: \"", path, "\" was asked for as a type no loader reads (", type.name(), ")");
        // Returned without caching, so the path works once a loader for the type is registered.
        return nullptr;
    }
    std::shared_ptr<void> asset;
    const std::string file = FindFile(*loader, path);
    if (file.empty()) {
        if (Log::FirstTime(std::string("asset-missing|").append(path).append("|").append(type.name())))
            Log::Warn("assets: missing \"", path, "\" (looked for ", JoinExtensions(loader->extensions), ")");
    } else {
        const auto start = std::chrono::steady_clock::now();
        if (std::optional<Bytes> bytes = ReadBytes(file)) {
            asset = RunLoader(*loader, *bytes, file);
            const size_t dot = file.rfind('.');
            // Totals are kept per extension, dot included, such as ".png". The time covers reading
            // and loading but not the search, and files whose loader failed count too.
            LoadStat& stat = loadStats_[dot == std::string::npos ? std::string() : file.substr(dot)];
            ++stat.files;
            stat.bytes += bytes->size();
            stat.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
    }
    cache_.emplace(CacheKey{type, std::string(path)}, asset);
    return asset;
}

// Leaves cache and load totals alone, so each successful call makes the loader run afresh. The
// name serves for messages and is handed to the loader as the path.
std::shared_ptr<void> Assets::LoadAnyFromBytes(std::type_index type, const Bytes& bytes, std::string_view extension,
                                               const std::string& name) {
    const AnyLoader* loader = FindLoader(type);
    std::string dotted(extension);
    // "png" and ".png" are both accepted, as loaders list their extensions with the dot.
    if (!dotted.empty() && dotted.front() != '.') dotted.insert(dotted.begin(), '.');
    if (!loader || std::find(loader->extensions.begin(), loader->extensions.end(), dotted) == loader->extensions.end()) {
        if (Log::FirstTime("asset-no-loader|" + name))
            Log::Error("assets: \"", name, "\" has no loader for ", dotted.empty() ? "its kind" : dotted, " files");
        return nullptr;
    }
    return RunLoader(*loader, bytes, name);
}

}  // namespace tp
