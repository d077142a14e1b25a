#include "platform/storage/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {
std::function<bool(AtomicFile::Stage)>& Hook() {
    static std::function<bool(AtomicFile::Stage)> hook;
    return hook;
}
bool Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

void SyncFolder(const std::string& dir) {
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

// A file's bytes must be on the disk before its rename can be: a crash must find the old file
// or the whole new one. Alone, a write syncs the file (data, its metadata and the disk's cache).
// In a pass the bytes are written out and waited for, without a journal commit or a cache
// flush of their own: the rename comes after them in the journal, the commit that makes it
// durable (the pass's folder sync at the latest) flushes the disk's cache before it, so a
// rename on the disk always finds its bytes there. That is one commit per pass instead of one
// per file.
bool WriteOut(int fd, bool inPass) {
#if defined(__linux__)
    if (inPass) {
        constexpr unsigned kAll = SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER;
        if (::sync_file_range(fd, 0, 0, kAll) == 0) return true;
        if (errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP) return false;
        // A file system that cannot do it: the full sync below.
    }
#else
    (void)inPass;
#endif
    return ::fsync(fd) == 0;
}

// The folders written into during the open pass (none open: synced at once).
struct PassState {
    bool open = false;
    std::vector<std::string> folders;
};
PassState& Pass() {
    thread_local PassState pass;
    return pass;
}
} // namespace

AtomicFile::FolderSyncPass::FolderSyncPass() : _outer(!Pass().open) { Pass().open = true; }

AtomicFile::FolderSyncPass::~FolderSyncPass() {
    if (!_outer) return;
    PassState& pass = Pass();
    for (const std::string& dir : pass.folders) SyncFolder(dir);
    pass.folders.clear();
    pass.open = false;
}

void AtomicFile::SetInterruptHookForTesting(std::function<bool(Stage)> hook) { Hook() = std::move(hook); }

bool AtomicFile::Write(const std::string& path, const std::string& bytes, std::string* error) {
    const fs::path target(path);
    std::error_code ec;
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    const std::string temp = path + ".tmp" + std::to_string(::getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(error, "cannot create " + temp + ": " + std::strerror(errno));
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            const std::string why = std::strerror(errno);
            ::close(fd);
            ::unlink(temp.c_str());
            return Fail(error, "cannot write " + temp + ": " + why);
        }
        written += static_cast<std::size_t>(n);
    }
    if (!WriteOut(fd, Pass().open)) {
        const std::string why = std::strerror(errno);
        ::close(fd);
        ::unlink(temp.c_str());
        return Fail(error, "cannot sync " + temp + ": " + why);
    }
    if (::close(fd) != 0) {
        ::unlink(temp.c_str());
        return Fail(error, "cannot close " + temp + ": " + std::strerror(errno));
    }
    if (Hook() && !Hook()(Stage::TempWritten)) return Fail(error, "interrupted");
    if (Hook() && !Hook()(Stage::BeforeRename)) return Fail(error, "interrupted");
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const std::string why = std::strerror(errno);
        ::unlink(temp.c_str());
        return Fail(error, "cannot replace " + path + ": " + why);
    }
    // The rename itself lives in the directory: sync it too.
    const std::string dir = target.has_parent_path() ? target.parent_path().string() : ".";
    PassState& pass = Pass();
    if (!pass.open)
        SyncFolder(dir);
    else if (std::find(pass.folders.begin(), pass.folders.end(), dir) == pass.folders.end())
        pass.folders.push_back(dir);
    return true;
}

bool AtomicFile::Read(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return false;
    bytes = buffer.str();
    return true;
}

} // namespace engine
