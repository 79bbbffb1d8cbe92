#pragma once
// PhysFS for the whole process: started with its first user and shut with its last. Every
// mounted folder, archive or in-memory archive gets a mount point of its own ("/tp3"), so that
// engines and packed files living side by side never see each other's files. Paths inside a
// mount are PhysFS paths: '/' between folders, no "." or ".." parts.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Bytes.h"

namespace tp {

class PhysFsLibrary {
public:
    // Users
    static bool Acquire();   // false (logged) when PhysFS cannot start
    static void Release();

    // Mounting; each returns the mount point, or nothing with the reason in `error`
    static std::optional<std::string> MountPath(const std::string& realPath, std::string& error);
    static std::optional<std::string> MountMemory(const Bytes& archive, std::string_view name, std::string& error);
    static void Unmount(const std::string& mountPoint);
    static std::string RealDir(const std::string& mountPoint);  // what was mounted there

    // Files, by mount point and path inside it
    static bool Exists(const std::string& mountPoint, std::string_view path);
    static bool IsFile(const std::string& mountPoint, std::string_view path);
    static std::optional<Bytes> Read(const std::string& mountPoint, std::string_view path, std::string& error);
    static std::vector<std::string> List(const std::string& mountPoint, std::string_view folder);
    static std::vector<std::string> ListFilesRecursively(const std::string& mountPoint);

    static constexpr size_t kMaxFileBytes = size_t{1} << 30;  // a bigger entry is a broken archive
};

}  // namespace tp
