/*
 * Maps a permission to its Android permission string, with "unknown" for a value outside the enum.
 */
#include "engine/platform/Permissions.h"

namespace tp {

std::string_view Permissions::Name(Permission permission) {
    switch (permission) {
        case Permission::StorageWrite: return "android.permission.WRITE_EXTERNAL_STORAGE";
    }
    return "unknown";
}

}  // namespace tp
