// The asset library of the browser build, which has no PhysFS: a mounted folder is read through
// the C++ file system (the page's virtual one, which holds the asset package), a mounted zip file
// or in-memory archive through our own zip reader. Mount points and paths mean what they mean in
// the desktop build, so everything above this file is the same on both.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/assets/PhysFsLibrary.h"
#include "engine/assets/ZipReader.h"
#include "engine/core/Log.h"

namespace tp {
namespace {

namespace fs = std::filesystem;

// An entry in the list is either a folder or an archive: folder is true and zip null, or folder is
// false and zip set. The methods below test one or the other and then use zip without a further
// check, so a new kind of mount must keep this pairing.
struct MountEntry {
    std::string source;                // the real folder or file, or "memory-<n>-<name>"
    std::string mountPoint;            // "/tp<n>"
    int users = 0;                     // one folder mounted by several engines is mounted once
    bool folder = false;
    // Empty for a folder and for an in-memory archive; only MountPath fills it.
    Bytes owned;                       // a zip file read from disk
    std::unique_ptr<ZipReader> zip;
};

struct State {
    int users = 0;
    // Never reset, not even when the last user leaves, so a mount point once handed out is not
    // given to a later mount.
    int nextMount = 1;
    std::vector<MountEntry> mounts;
};

State& Library() {
    static State state;
    return state;
}

// The pointer goes into the mounts vector, so it holds only until the next mount, unmount or final
// Release. Null for an unknown mount point.
MountEntry* Find(const std::string& mountPoint) {
    for (MountEntry& m : Library().mounts)
        if (m.mountPoint == mountPoint) return &m;
    return nullptr;
}

// A path inside a mount: no leading slash, and no "." or ".." part that could leave it.
bool Clean(std::string_view path, std::string& out) {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    // Written before the parts are checked, so out is meaningful only when the result is true.
    out.assign(path);
    size_t start = 0;
    // Each pass checks one part between slashes. For "/a/../b" out is "a/../b": the first part is
    // "a" at 0 to 1, the next is ".." at 2 to 4, and the path is refused. An empty path passes and
    // means the root of the mount.
    while (start <= out.size()) {
        const size_t end = std::min(out.find('/', start), out.size());
        const std::string_view part = std::string_view(out).substr(start, end - start);
        if (part == "." || part == ".." || part.find('\\') != std::string_view::npos) return false;
        start = end + 1;
    }
    return true;
}

// The path must have been through Clean: joining an absolute path with / would throw away the
// source. The empty case is apart because joining an empty path would add a trailing separator.
fs::path RealPath(const MountEntry& m, const std::string& inside) {
    return inside.empty() ? fs::path(m.source) : fs::path(m.source) / inside;
}

}  // namespace

bool PhysFsLibrary::Acquire() {
    ++Library().users;
    return true;
}

void PhysFsLibrary::Release() {
    State& s = Library();
    if (s.users == 0) return;
    // The last user takes every mount along, whatever its own count still says.
    if (--s.users == 0) s.mounts.clear();
}

std::optional<std::string> PhysFsLibrary::MountPath(const std::string& realPath, std::string& error) {
    State& s = Library();
    // Sources are compared as plain text, so two spellings of one folder become two mounts.
    for (MountEntry& m : s.mounts) {
        if (m.source == realPath) {
            ++m.users;
            return m.mountPoint;
        }
    }
    std::error_code ec;
    MountEntry entry;
    entry.source = realPath;
    entry.mountPoint = "/tp" + std::to_string(s.nextMount);
    entry.users = 1;
    // With an error code a missing path gives false rather than an exception, and falls through to
    // the file branch, which reports it.
    if (fs::is_directory(realPath, ec)) {
        entry.folder = true;
    } else {
        std::ifstream in(realPath, std::ios::binary);
        if (!in) {
            error = "not found";
            return std::nullopt;
        }
        entry.owned.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        entry.zip = std::make_unique<ZipReader>();
        if (!entry.zip->Open(entry.owned, error)) return std::nullopt;
    }
    // Counted up only on success; a failed mount never handed its number out, so the next one may
    // use it.
    ++s.nextMount;
    s.mounts.push_back(std::move(entry));
    return s.mounts.back().mountPoint;
}

std::optional<std::string> PhysFsLibrary::MountMemory(const Bytes& archive, std::string_view name,
                                                      std::string& error) {
    State& s = Library();
    // Each call makes a new mount, even for the same bytes. With n = 3 and the name "ui", the
    // source is "memory-3-ui" and the mount point "/tp3". A failed call uses up its number too.
    const int n = s.nextMount++;
    if (archive.empty()) {
        error = "the archive is empty";
        return std::nullopt;
    }
    auto zip = std::make_unique<ZipReader>();
    if (!zip->Open(archive, error)) return std::nullopt;
    MountEntry entry;
    entry.source = "memory-" + std::to_string(n) + "-" + std::string(name);
    entry.mountPoint = "/tp" + std::to_string(n);
    entry.users = 1;
    entry.zip = std::move(zip);
    s.mounts.push_back(std::move(entry));
    return s.mounts.back().mountPoint;
}

void PhysFsLibrary::Unmount(const std::string& mountPoint) {
    auto& mounts = Library().mounts;
    const auto it = std::find_if(mounts.begin(), mounts.end(),
                                 [&](const MountEntry& m) { return m.mountPoint == mountPoint; });
    // An unknown mount point is ignored. With two users the first call only lowers the count to 1;
    // the second reaches 0 and erases the entry.
    if (it == mounts.end() || --it->users > 0) return;
    mounts.erase(it);
}

// For an in-memory archive this is its made-up source name, not a place on disk.
std::string PhysFsLibrary::RealDir(const std::string& mountPoint) {
    const MountEntry* m = Find(mountPoint);
    return m ? m->source : std::string();
}

bool PhysFsLibrary::Exists(const std::string& mountPoint, std::string_view path) {
    const MountEntry* m = Find(mountPoint);
    std::string inside;
    if (!m || !Clean(path, inside)) return false;
    std::error_code ec;
    if (m->folder) return fs::exists(RealPath(*m, inside), ec);
    // Find answers for files only, so folders in the archive are asked about separately.
    return m->zip->Find(inside) || m->zip->IsFolder(inside);
}

bool PhysFsLibrary::IsFile(const std::string& mountPoint, std::string_view path) {
    const MountEntry* m = Find(mountPoint);
    std::string inside;
    if (!m || !Clean(path, inside)) return false;
    std::error_code ec;
    if (m->folder) return fs::exists(RealPath(*m, inside), ec) && !fs::is_directory(RealPath(*m, inside), ec);
    return m->zip->Find(inside) != nullptr;
}

std::optional<Bytes> PhysFsLibrary::Read(const std::string& mountPoint, std::string_view path, std::string& error) {
    const MountEntry* m = Find(mountPoint);
    std::string inside;
    if (!m || !Clean(path, inside)) {
        error = "not found";
        return std::nullopt;
    }
    if (!m->folder) {
        const ZipReader::Entry* entry = m->zip->Find(inside);
        if (!entry) {
            error = "not found";
            return std::nullopt;
        }
        return m->zip->Read(*entry, error);
    }
    const fs::path real = RealPath(*m, inside);
    std::error_code ec;
    // Asked before opening, since some standard libraries open a folder as a stream without
    // complaint.
    if (fs::is_directory(real, ec)) {
        error = "is a folder";
        return std::nullopt;
    }
    // Opened at the end, so that tellg gives the size.
    std::ifstream in(real, std::ios::binary | std::ios::ate);
    if (!in) {
        error = "not found";
        return std::nullopt;
    }
    const std::streamoff length = in.tellg();
    // Checked before the buffer is allocated; a failed tellg gives -1 and is caught here too.
    if (length < 0 || static_cast<uint64_t>(length) > kMaxFileBytes) {
        error = "the file claims " + std::to_string(length) + " bytes";
        return std::nullopt;
    }
    Bytes bytes(static_cast<size_t>(length));
    in.seekg(0);
    // A file that yields fewer bytes than its size fails as a whole, while an empty file succeeds
    // with no bytes.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), length)) {
        error = "read failed";
        return std::nullopt;
    }
    return bytes;
}

std::vector<std::string> PhysFsLibrary::List(const std::string& mountPoint, std::string_view folder) {
    std::vector<std::string> out;
    const MountEntry* m = Find(mountPoint);
    std::string inside;
    if (!m || !Clean(folder, inside)) return out;
    if (!m->zip) {
        std::error_code ec;
        // Gives bare names, subfolders included. A folder that can't be opened yields an empty
        // list.
        for (const fs::directory_entry& e : fs::directory_iterator(RealPath(*m, inside), ec))
            out.push_back(e.path().filename().string());
        // The file system promises no order, so sorting keeps the result the same from run to run.
        std::sort(out.begin(), out.end());
        return out;
    }
    return m->zip->List(inside);
}

std::vector<std::string> PhysFsLibrary::ListFilesRecursively(const std::string& mountPoint) {
    std::vector<std::string> out;
    const MountEntry* m = Find(mountPoint);
    if (!m) return out;
    if (m->zip) {
        for (const ZipReader::Entry& e : m->zip->Entries()) out.push_back(e.name);
        return out;
    }
    std::error_code ec;
    // Names are relative to the mount with forward slashes: "a/b.png" for that file two levels
    // down. Unlike List, the order is left as the file system gives it.
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(m->source, ec))
        if (!e.is_directory()) out.push_back(fs::relative(e.path(), m->source).generic_string());
    return out;
}

}  // namespace tp
