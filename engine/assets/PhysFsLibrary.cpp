/*
 * Shares one PhysFS instance among all its users and gives each mounted source a folder of its own
 * in it. Acquire and Release count the users, the mount calls keep a shared table of sources and
 * mount points, and the file calls join a mount point with a relative path before asking PhysFS.
 * Acquire must succeed before anything is mounted, and the last Release unmounts whatever is left.
 * The shared state has no lock, so calls that change it must not overlap between threads.
 */
#include "engine/assets/PhysFsLibrary.h"

#include <algorithm>
#include <cstring>
#include <physfs.h>

#include "engine/core/Log.h"

namespace tp {
namespace {

struct MountEntry {
    std::string source;      // the string PhysFS knows the mount by
    std::string mountPoint;  // "/tp<n>"
    int users = 0;           // one folder mounted by several engines is mounted once
};

struct State {
    int users = 0;
    bool ownsInit = false;  // someone else may have started PhysFS first
    // Only counts up, even across a shutdown, so an old mount point does not come to name a later
    // mount.
    int nextMount = 1;
    std::vector<MountEntry> mounts;
};

State& Library() {
    static State state;
    return state;
}

std::string LastError() {
    // Reading the code also resets it in PhysFS, so call this once, straight after the call that
    // failed.
    const PHYSFS_ErrorCode code = PHYSFS_getLastErrorCode();
    const char* text = PHYSFS_getErrorByCode(code);
    return text ? text : "unknown PhysFS error";
}

// "/tp3" + "Prefabs/3/4.glb" -> "/tp3/Prefabs/3/4.glb"; leading slashes of the path are dropped.
std::string Join(const std::string& mountPoint, std::string_view path) {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    std::string full = mountPoint;
    if (!path.empty()) full.append("/").append(path);
    return full;
}

// A read-only stream over bytes that outlive the mount. PhysFS's own memory stream is not freed
// on unmount (3.0), so the packed files bring their own.
struct MemoryStream {
    // PhysFS holds the address of this member, and its opaque field points back to the whole
    // stream. A copied stream would still point to the first one.
    PHYSFS_Io io{};
    const uint8_t* data = nullptr;
    uint64_t size = 0;
    uint64_t position = 0;
};

MemoryStream& StreamOf(PHYSFS_Io* io) { return *static_cast<MemoryStream*>(io->opaque); }

// Declared ahead because StreamDuplicate calls it, while its definition needs the address of
// StreamDuplicate.
PHYSFS_Io* NewStream(const uint8_t* data, uint64_t size, uint64_t position);

PHYSFS_sint64 StreamRead(PHYSFS_Io* io, void* buffer, PHYSFS_uint64 length) {
    MemoryStream& s = StreamOf(io);
    // Position never exceeds size, as StreamSeek refuses to pass it, so the subtraction cannot
    // wrap. With size 100 and position 90, a request for 16 bytes gives 10; the next gives 0,
    // which means end of file.
    const uint64_t n = std::min<uint64_t>(length, s.size - s.position);
    if (n > 0) std::memcpy(buffer, s.data + s.position, static_cast<size_t>(n));
    s.position += n;
    return static_cast<PHYSFS_sint64>(n);
}

PHYSFS_sint64 StreamWrite(PHYSFS_Io*, const void*, PHYSFS_uint64) {
    PHYSFS_setErrorCode(PHYSFS_ERR_READ_ONLY);
    return -1;
}

int StreamSeek(PHYSFS_Io* io, PHYSFS_uint64 offset) {
    MemoryStream& s = StreamOf(io);
    // Seeking to exactly the size is allowed; a read from there returns 0.
    if (offset > s.size) {
        PHYSFS_setErrorCode(PHYSFS_ERR_PAST_EOF);
        return 0;
    }
    s.position = offset;
    return 1;
}

PHYSFS_sint64 StreamTell(PHYSFS_Io* io) { return static_cast<PHYSFS_sint64>(StreamOf(io).position); }
PHYSFS_sint64 StreamLength(PHYSFS_Io* io) { return static_cast<PHYSFS_sint64>(StreamOf(io).size); }
// The duplicate shares the bytes but has its own position, starting at 0, so reading through one
// does not move the other.
PHYSFS_Io* StreamDuplicate(PHYSFS_Io* io) { return NewStream(StreamOf(io).data, StreamOf(io).size, 0); }
int StreamFlush(PHYSFS_Io*) { return 1; }
// Frees the stream alone; the bytes belong to whoever mounted them.
void StreamDestroy(PHYSFS_Io* io) { delete static_cast<MemoryStream*>(io->opaque); }

PHYSFS_Io* NewStream(const uint8_t* data, uint64_t size, uint64_t position) {
    auto* stream = new MemoryStream{.data = data, .size = size, .position = position};
    stream->io = PHYSFS_Io{.version = 0,
                           .opaque = stream,
                           .read = StreamRead,
                           .write = StreamWrite,
                           .seek = StreamSeek,
                           .tell = StreamTell,
                           .length = StreamLength,
                           .duplicate = StreamDuplicate,
                           .flush = StreamFlush,
                           .destroy = StreamDestroy};
    return &stream->io;
}

// Walks the folders depth first and adds files only, with paths relative to the mount point.
void Collect(const std::string& mountPoint, const std::string& folder, std::vector<std::string>& out) {
    char** names = PHYSFS_enumerateFiles(Join(mountPoint, folder).c_str());
    if (!names) return;
    for (char** n = names; *n; ++n) {
        // The top folder is the empty string, and adding a slash to it would give "/73.glb"
        // instead of "73.glb".
        const std::string path = folder.empty() ? std::string(*n) : folder + "/" + *n;
        PHYSFS_Stat stat{};
        if (!PHYSFS_stat(Join(mountPoint, path).c_str(), &stat)) continue;
        if (stat.filetype == PHYSFS_FILETYPE_DIRECTORY) Collect(mountPoint, path, out);
        else out.push_back(path);
    }
    PHYSFS_freeList(names);
}

}  // namespace

bool PhysFsLibrary::Acquire() {
    State& s = Library();
    // When PhysFS is already running, ownsInit stays false and Release will not shut it down.
    if (s.users == 0 && !PHYSFS_isInit()) {
        if (!PHYSFS_init(nullptr)) {
            Log::Error("assets: PhysFS cannot start: ", LastError());
            return false;
        }
        s.ownsInit = true;
        // The asset folder is the build's own output; a linked file there is meant to be read.
        PHYSFS_permitSymbolicLinks(1);
    }
    // Counted only on success, so a failed Acquire must not be paired with a Release.
    ++s.users;
    return true;
}

void PhysFsLibrary::Release() {
    State& s = Library();
    if (s.users == 0) return;
    if (--s.users > 0) return;
    // Done one by one because PhysFS may keep running when it was started elsewhere, and the
    // mounts would then stay in it.
    for (const MountEntry& m : s.mounts) PHYSFS_unmount(m.source.c_str());
    s.mounts.clear();
    if (s.ownsInit) PHYSFS_deinit();
    s.ownsInit = false;
}

std::optional<std::string> PhysFsLibrary::MountPath(const std::string& realPath, std::string& error) {
    State& s = Library();
    // PhysFS accepts a source it already has without mounting it again, so a second mount point
    // would show nothing. The first one is shared instead, and each successful call needs its own
    // Unmount. Sources match by exact string.
    for (MountEntry& m : s.mounts) {
        if (m.source == realPath) {
            ++m.users;
            return m.mountPoint;
        }
    }
    std::string mountPoint = "/tp" + std::to_string(s.nextMount++);
    if (!PHYSFS_mount(realPath.c_str(), mountPoint.c_str(), 0)) {
        error = LastError();
        return std::nullopt;
    }
    s.mounts.push_back({realPath, mountPoint, 1});
    return mountPoint;
}

std::optional<std::string> PhysFsLibrary::MountMemory(const Bytes& archive, std::string_view name,
                                                      std::string& error) {
    State& s = Library();
    // One number goes into both names, so opening "a.zip" twice can give "/tp1" with
    // "memory-1-a.zip" and "/tp2" with "memory-2-a.zip", two separate mounts.
    const int n = s.nextMount++;
    std::string mountPoint = "/tp" + std::to_string(n);
    // PhysFS knows a memory mount by this name and picks the archive reader by its extension.
    std::string source = "memory-" + std::to_string(n) + "-" + std::string(name);
    if (archive.empty()) {
        error = "the archive is empty";
        return std::nullopt;
    }
    // The bytes are not copied: the archive's buffer must stay in place and unchanged until the
    // unmount.
    PHYSFS_Io* stream = NewStream(archive.data(), archive.size(), 0);
    if (!PHYSFS_mountIo(stream, source.c_str(), mountPoint.c_str(), 0)) {
        error = LastError();
        stream->destroy(stream);  // a failed mount leaves the stream to us
        return std::nullopt;
    }
    s.mounts.push_back({std::move(source), mountPoint, 1});
    return mountPoint;
}

void PhysFsLibrary::Unmount(const std::string& mountPoint) {
    auto& mounts = Library().mounts;
    const auto it = std::find_if(mounts.begin(), mounts.end(),
                                 [&](const MountEntry& m) { return m.mountPoint == mountPoint; });
    // An unknown mount point is ignored, as after the last Release has emptied the table. A shared
    // mount stays until its last user leaves.
    if (it == mounts.end() || --it->users > 0) return;
    if (!PHYSFS_unmount(it->source.c_str()))
        Log::Warn("assets: cannot unmount ", it->source, ": ", LastError());
    mounts.erase(it);
}

// For an in-memory archive this is the made-up "memory-..." name, not a path on disk.
std::string PhysFsLibrary::RealDir(const std::string& mountPoint) {
    for (const MountEntry& m : Library().mounts)
        if (m.mountPoint == mountPoint) return m.source;
    return {};
}

bool PhysFsLibrary::Exists(const std::string& mountPoint, std::string_view path) {
    return PHYSFS_exists(Join(mountPoint, path).c_str()) != 0;
}

bool PhysFsLibrary::IsFile(const std::string& mountPoint, std::string_view path) {
    PHYSFS_Stat stat{};
    return PHYSFS_stat(Join(mountPoint, path).c_str(), &stat) && stat.filetype != PHYSFS_FILETYPE_DIRECTORY;
}

std::optional<Bytes> PhysFsLibrary::Read(const std::string& mountPoint, std::string_view path, std::string& error) {
    PHYSFS_File* file = PHYSFS_openRead(Join(mountPoint, path).c_str());
    if (!file) {
        error = LastError();
        return std::nullopt;
    }
    Bytes bytes;
    const PHYSFS_sint64 length = PHYSFS_fileLength(file);
    bool ok = true;
    // Checked before the resize, so a false length in an archive cannot ask for a huge allocation.
    if (length >= 0 && static_cast<uint64_t>(length) > kMaxFileBytes) {
        error = "the file claims " + std::to_string(length) + " bytes";
        ok = false;
    } else if (length >= 0) {
        bytes.resize(static_cast<size_t>(length));
        // A short read counts as failure, so no partly filled buffer is returned.
        ok = PHYSFS_readBytes(file, bytes.data(), bytes.size()) == length;
    } else {
        // PhysFS gives -1 when it cannot tell the length, so the file is read in pieces until
        // nothing more comes.
        uint8_t chunk[16384];
        PHYSFS_sint64 got = 0;
        while (ok && (got = PHYSFS_readBytes(file, chunk, sizeof chunk)) > 0) {
            bytes.insert(bytes.end(), chunk, chunk + got);
            // Checked after each piece, so the buffer passes the limit by at most one piece of
            // 16384 bytes before the loop stops.
            ok = bytes.size() <= kMaxFileBytes;
        }
        // A read error ends the loop as well, with -1; only 0 at the end of the file is a full
        // read.
        ok = ok && got == 0 && PHYSFS_eof(file);
    }
    // Fetched before the close, which could set another error code. A message already set, such as
    // the one about size, is kept.
    if (!ok && error.empty()) error = "read failed: " + LastError();
    PHYSFS_close(file);
    if (!ok) return std::nullopt;
    return bytes;
}

std::vector<std::string> PhysFsLibrary::List(const std::string& mountPoint, std::string_view folder) {
    std::vector<std::string> out;
    // Lists one level, with files and folders alike as bare names; a folder that cannot be listed
    // gives an empty result.
    char** names = PHYSFS_enumerateFiles(Join(mountPoint, folder).c_str());
    if (!names) return out;
    for (char** n = names; *n; ++n) out.emplace_back(*n);
    PHYSFS_freeList(names);
    return out;
}

std::vector<std::string> PhysFsLibrary::ListFilesRecursively(const std::string& mountPoint) {
    std::vector<std::string> out;
    Collect(mountPoint, "", out);
    return out;
}

}  // namespace tp
