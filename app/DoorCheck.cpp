/*
 * Checks, before anything boots, that the asset location exists, can be read and is not empty,
 * whether it is a folder or an archive. When the popping scene is asked for, it also mounts the
 * assets briefly and looks for the chosen toy. Library use is bracketed: what is acquired or
 * mounted here is given back before the answer is returned.
 */
#include "app/DoorCheck.h"

#include <system_error>

#include "engine/assets/PhysFsLibrary.h"
#include "game/core/GlobalValues.h"
#include "game/core/SceneTable.h"

namespace tp {
namespace {

namespace fs = std::filesystem;

// The scene may come as its name or as its build index in decimal, so both spellings are compared.
bool NamesThePoppingScene(const std::string& scene) {
    return scene == "Popping" || scene == std::to_string(kPoppingIndex);
}

// The toy's template, looked for as the popping scene will: inside the category's packed file
// for the packed categories, as "Prefabs/<c>/<m>.glb" for the others.
bool HoldsToy(const std::string& mount, int category, int model) {
    // The packed name joins both numbers without a separator: category 2, model 13 gives
    // "213.glb". Category 21, model 3 gives the same name, but it is looked up in a different
    // archive.
    const std::string entry = std::to_string(category) + std::to_string(model) + ".glb";
    if (!GlobalState{}.IsAssetCreated(category))
        return PhysFsLibrary::IsFile(mount, "Prefabs/" + std::to_string(category) + "/" + std::to_string(model) + ".glb");
    std::string error;
    // An archive that cannot be read or mounted counts as not holding the toy; the reason in error
    // is dropped.
    const std::optional<Bytes> archive = PhysFsLibrary::Read(mount, "prefabs" + std::to_string(category) + ".zip", error);
    if (!archive) return false;
    const std::optional<std::string> packed = PhysFsLibrary::MountMemory(*archive, "toy probe", error);
    if (!packed) return false;
    bool found = false;
    for (const std::string& file : PhysFsLibrary::ListFilesRecursively(*packed)) {
        // Only the part after the last slash is compared, so the toy may lie in any folder of the
        // archive.
        const size_t slash = file.rfind('/');
        if ((slash == std::string::npos ? file : file.substr(slash + 1)) == entry) found = true;
    }
    PhysFsLibrary::Unmount(*packed);
    return found;
}

}  // namespace

std::optional<std::string> RefusalAtTheDoor(const CommandLine& cl, const fs::path& assetDir) {
    std::error_code ec;
    const fs::file_status status = fs::status(assetDir, ec);
    if (!fs::exists(status)) return "there is no asset folder at " + assetDir.string();
    const bool empty = fs::is_directory(status) ? fs::directory_iterator(assetDir, ec) == fs::directory_iterator()
                                                : fs::file_size(assetDir, ec) == 0;  // an archive
    // This must come before the empty test: a folder that cannot be opened yields an end iterator,
    // which looks just like an empty folder.
    if (ec) return "the asset folder " + assetDir.string() + " cannot be read (" + ec.message() + ")";
    if (empty) return "the asset folder " + assetDir.string() + " is empty";

    if (!cl.scene || !NamesThePoppingScene(*cl.scene)) return std::nullopt;
    // Without the options, the toy checked is the one a freshly made GlobalState selects.
    const int category = cl.category.value_or(GlobalState{}.currentCategory);
    const int model = cl.model.value_or(GlobalState{}.currentModel);
    if (!PhysFsLibrary::Acquire()) return std::nullopt;  // said why; the boot will say it again
    std::string error;
    std::optional<std::string> refusal;
    if (const std::optional<std::string> mount = PhysFsLibrary::MountPath(assetDir.string(), error)) {
        if (!HoldsToy(*mount, category, model))
            refusal = "there is no toy " + std::to_string(category) + "/" + std::to_string(model) + " in " +
                      assetDir.string();
        // The mount is dropped before the library is released, and a refusal only fills a
        // variable, so both steps run on that path too.
        PhysFsLibrary::Unmount(*mount);
    } else {
        refusal = "the asset folder " + assetDir.string() + " cannot be read (" + error + ")";
    }
    PhysFsLibrary::Release();
    return refusal;
}

}  // namespace tp
