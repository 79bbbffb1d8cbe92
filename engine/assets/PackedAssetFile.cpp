/*
 * Opens zip archives from the asset folder, keeps them in memory and hands out their entries as
 * typed assets. Opening reads the archive, mounts its bytes through PhysFsLibrary and sorts the
 * entry paths. Loading picks an entry by name and type, reads it from the mount, passes it to the
 * loaders of the current Assets and caches the result. Open files are also listed in one static
 * vector, which is not locked, so opening and closing must not overlap between threads.
 */
#include "engine/assets/PackedAssetFile.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/assets/PhysFsLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace tp {
namespace {

// The plain pointers keep no file alive. Open adds one and Close removes it, and as the destructor
// calls Close, no pointer stays behind after its object is gone.
std::vector<PackedAssetFile*>& OpenFiles() {
    static std::vector<PackedAssetFile*> files;
    return files;
}

std::string_view FileName(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string_view Stem(std::string_view path) {
    const std::string_view name = FileName(path);
    const size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? name : name.substr(0, dot);
}

// The dot is kept, and only the file name is searched: "a/73.glb" gives ".glb", while "a.b/73"
// gives nothing.
std::string_view Extension(std::string_view path) {
    const std::string_view name = FileName(path);
    const size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot);
}

Assets* CurrentAssets() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->Find<Assets>() : nullptr;
}

}  // namespace

std::shared_ptr<PackedAssetFile> PackedAssetFile::Open(std::string_view name) {
    Assets* assets = CurrentAssets();
    if (!assets) {
        Log::Error("packed asset file \"", name, "\": no asset folder is open");
        return nullptr;
    }
    const std::string fileName = name.ends_with(".zip") ? std::string(name) : std::string(name) + ".zip";
    std::optional<Bytes> archive = assets->ReadBytes(fileName);
    if (!archive) {
        Log::Error("packed asset file \"", name, "\": ", fileName, " is not in the asset folder");
        return nullptr;
    }
    // This use of PhysFS is held until Close, or given back below when the mount fails.
    if (!PhysFsLibrary::Acquire()) return nullptr;
    std::string error;
    const std::optional<std::string> mountPoint = PhysFsLibrary::MountMemory(*archive, fileName, error);
    if (!mountPoint) {
        PhysFsLibrary::Release();
        Log::Error("packed asset file \"", name, "\": ", fileName, " is not a readable zip archive (", error, ")");
        return nullptr;
    }
    std::vector<std::string> files = PhysFsLibrary::ListFilesRecursively(*mountPoint);
    // Entries at the top of the archive win over namesakes in its folders.
    std::sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
        // Depth is the number of slashes: 0 for "73.glb", 1 for "a/73.glb". Equal depths go by
        // name, which makes the order the same on every run.
        const auto depth = [](const std::string& p) { return std::count(p.begin(), p.end(), '/'); };
        return depth(a) != depth(b) ? depth(a) < depth(b) : a < b;
    });
    // The mounted stream points into the archive's heap buffer. Moving the vector hands that
    // buffer on unchanged; a copy would leave the stream pointing at freed memory.
    auto file = std::make_shared<PackedAssetFile>(Key{}, std::string(name), std::move(*archive), *mountPoint,
                                                  std::move(files));
    OpenFiles().push_back(file.get());
    return file;
}

PackedAssetFile::PackedAssetFile(Key, std::string name, Bytes archive, std::string mountPoint,
                                 std::vector<std::string> files)
    : name_(std::move(name)), archive_(std::move(archive)), mountPoint_(std::move(mountPoint)), files_(std::move(files)) {}

PackedAssetFile::~PackedAssetFile() { Close(); }

void PackedAssetFile::Close() {
    // Makes a second call do nothing, such as the destructor's after an explicit Close, so the
    // PhysFS use is given back once.
    if (!IsOpen()) return;
    PhysFsLibrary::Unmount(mountPoint_);  // before the bytes it reads from go
    PhysFsLibrary::Release();
    mountPoint_.clear();
    // Assigning an empty vector frees the memory, where clear() would keep its capacity.
    archive_ = Bytes();
    files_.clear();
    cache_.clear();
    std::erase(OpenFiles(), this);
}

void PackedAssetFile::ReleaseAll() {
    const std::vector<PackedAssetFile*> open = OpenFiles();  // Close edits the list
    for (PackedAssetFile* file : open) file->Close();
}

size_t PackedAssetFile::OpenCount() { return OpenFiles().size(); }

// Compares names alone, whatever the type, so true does not promise that Load finds a loader for
// the entry.
bool PackedAssetFile::Contains(std::string_view assetName) const {
    return std::any_of(files_.begin(), files_.end(),
                       [&](const std::string& f) { return Stem(f) == assetName || FileName(f) == assetName; });
}

std::vector<std::string> PackedAssetFile::AssetNames() const {
    std::vector<std::string> names;
    for (const std::string& f : files_) names.emplace_back(Stem(f));
    std::sort(names.begin(), names.end());
    // unique drops only neighbours, hence the sort before it: "73.glb" and "73.png" leave one
    // "73".
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

// "73" finds "73.glb" (or the first of the loader's extensions present); "73.glb" finds itself.
std::string PackedAssetFile::FindEntry(std::string_view assetName, const std::vector<std::string>& extensions) const {
    // A full file name is tried first, and counts only if the asked type's loader reads its
    // extension.
    for (const std::string& f : files_)
        if (FileName(f) == assetName &&
            std::find(extensions.begin(), extensions.end(), Extension(f)) != extensions.end())
            return f;
    // The loader's extension order outweighs depth: with ".png" before ".jpg", "a/5.png" is chosen
    // over "5.jpg" at the top.
    for (const std::string& extension : extensions)
        for (const std::string& f : files_)
            if (Stem(f) == assetName && Extension(f) == extension) return f;
    return {};
}

std::shared_ptr<void> PackedAssetFile::LoadAny(std::type_index type, std::string_view assetName) {
    const std::string logKey = std::string("packed|").append(name_).append("|").append(assetName);
    if (!IsOpen()) {
        if (Log::FirstTime(logKey + "|closed"))
            Log::Error("packed asset file \"", name_, "\" is closed; \"", assetName, "\" cannot be loaded from it");
        return nullptr;
    }
    // A null found here is an earlier failure, returned without trying again.
    if (const auto it = cache_.find({type, std::string(assetName)}); it != cache_.end()) return it->second;

    Assets* assets = CurrentAssets();
    const Assets::AnyLoader* loader = assets ? assets->FindLoader(type) : nullptr;
    // Returns without caching, so a loader registered later is found by the next call.
    if (!loader) {
        if (Log::FirstTime(logKey + "|loader"))
            Log::Error("packed asset file \"", name_, "\": no loader reads \"", assetName, "\" as the type asked for");
        return nullptr;
    }
    std::shared_ptr<void> asset;
    const std::string entry = FindEntry(assetName, loader->extensions);
    if (entry.empty()) {
        if (Log::FirstTime(logKey + "|missing|" + type.name()))
            Log::Warn("packed asset file \"", name_, "\" holds no \"", assetName, "\" of the kind asked for");
    } else {
        std::string error;
        if (std::optional<Bytes> bytes = PhysFsLibrary::Read(mountPoint_, entry, error))
            asset = assets->LoadAnyFromBytes(type, *bytes, Extension(entry), name_ + "/" + entry);
        else if (Log::FirstTime(logKey + "|read"))
            Log::Error("packed asset file \"", name_, "\": cannot read ", entry, " (", error, ")");
    }
    // Failures are kept too. The key is the name as asked, so "73" and "73.glb" are cached
    // separately even when they reach the same entry.
    cache_.emplace(std::make_pair(type, std::string(assetName)), asset);
    return asset;
}

}  // namespace tp
