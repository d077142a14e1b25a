#include "platform/storage/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>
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
// In a pass or a batch the bytes are written out and waited for, without a journal commit or a
// cache flush of their own: the rename comes after them in the journal, the commit that makes it
// durable (the folder sync at the end at the latest) flushes the disk's cache before it, so a
// rename on the disk always finds its bytes there. That is one commit per pass instead of one
// per file.
void StartWriteOut(int fd) {
#if defined(__linux__)
    // Only queues the write-out; the wait below reports a failure.
    ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#else
    (void)fd;
#endif
}

bool WriteOut(int fd, bool syncFile) {
#if defined(__linux__)
    if (!syncFile) {
        constexpr unsigned kAll = SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER;
        if (::sync_file_range(fd, 0, 0, kAll) == 0) return true;
        if (errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP) return false;
        // A file system that cannot do it: the full sync below.
    }
#else
    (void)syncFile;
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

void AddFolder(std::vector<std::string>& folders, std::string dir) {
    if (std::find(folders.begin(), folders.end(), dir) == folders.end()) folders.push_back(std::move(dir));
}

std::string FolderOf(const fs::path& target) {
    return target.has_parent_path() ? target.parent_path().string() : ".";
}

// One file on its way: its temporary file, open until its bytes are waited for.
struct InFlight {
    AtomicFile::Replacement* file;
    std::string temp;
    int fd = -1;
};

bool Drop(InFlight& f, const std::string& message) {
    if (f.fd >= 0) ::close(f.fd);
    f.fd = -1;
    ::unlink(f.temp.c_str());
    f.file->ok = false;
    f.file->error = message;
    return false;
}

// The temporary file created and filled, its write-out started; false (and nothing left behind)
// when that fails.
// `madeFolder` is the folder made (or found) for the file before, which is not looked at again.
bool Begin(InFlight& f, std::string& madeFolder) {
    const fs::path target(f.file->path);
    if (target.has_parent_path()) {
        std::string folder = target.parent_path().string();
        if (folder != madeFolder) {
            std::error_code ec;
            fs::create_directories(folder, ec);
            madeFolder = std::move(folder);
        }
    }
    f.temp = f.file->path + ".tmp" + std::to_string(::getpid());
    f.fd = ::open(f.temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (f.fd < 0) {
        f.file->ok = false;
        f.file->error = "cannot create " + f.temp + ": " + std::strerror(errno);
        return false;
    }
    const std::string_view bytes = f.file->bytes;
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(f.fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Drop(f, "cannot write " + f.temp + ": " + std::strerror(errno));
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// The bytes waited for and the file closed; false (and nothing left behind) when that fails.
bool Finish(InFlight& f, bool syncFile) {
    if (!WriteOut(f.fd, syncFile)) return Drop(f, "cannot sync " + f.temp + ": " + std::strerror(errno));
    const int fd = f.fd;
    f.fd = -1;
    if (::close(fd) != 0) return Drop(f, "cannot close " + f.temp + ": " + std::strerror(errno));
    return true;
}

bool Interrupted(AtomicFile::Stage stage) { return Hook() && !Hook()(stage); }

// The new version takes the old one's place; false (and the temporary file gone) when it cannot.
// With `held`, the old version (when there is one) is kept open there: it is freed when that is
// closed instead of inside the rename.
bool Replace(InFlight& f, std::vector<int>* held) {
    if (Interrupted(AtomicFile::Stage::TempWritten) || Interrupted(AtomicFile::Stage::BeforeRename)) {
        // As if the process had died here: the temporary file stays, the target is untouched.
        f.file->ok = false;
        f.file->error = "interrupted";
        return false;
    }
    // A handle on the inode only: opening it reads nothing and wakes no device or pipe.
#if defined(O_PATH)
    const int old = held ? ::open(f.file->path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC) : -1;
#else
    const int old = -1;
#endif
    if (::rename(f.temp.c_str(), f.file->path.c_str()) != 0) {
        const std::string why = std::strerror(errno);
        if (old >= 0) ::close(old);
        return Drop(f, "cannot replace " + f.file->path + ": " + why);
    }
    if (old >= 0) held->push_back(old);
    f.file->ok = true;
    f.file->error.clear();
    return true;
}

// Letting go of the replaced versions of a batch's files: freeing a file's blocks (and, where the
// file system discards freed blocks at once, waiting for the disk to take the discard) costs
// more than writing its new version, and no caller needs to wait for it. A thread of its own
// closes the handles; it touches nothing else, so it may outlive the batch and the process may
// end under it (the system closes what is left). Where no thread can be made, they are closed here.
void ReleaseLater(std::vector<int> held) {
    if (held.empty()) return;
    try {
        std::thread([held] {
            for (const int fd : held) ::close(fd);
        }).detach();
    } catch (const std::system_error&) {
        for (const int fd : held) ::close(fd);
    }
}

// Each step over the whole batch before the next: the disk works on all files while the first
// is waited for. A batch keeps at most this many files open at once.
constexpr std::size_t kOpenAtOnce = 64;

// With `releaseLater`, the replaced versions are let go after the batch, by a thread of their own.
bool WriteBatch(std::span<AtomicFile::Replacement> files, bool syncEachFile, bool releaseLater) {
    std::vector<InFlight> flight;
    flight.reserve(std::min(files.size(), kOpenAtOnce));
    std::vector<std::string> folders;
    std::vector<int> held; // the replaced versions, let go once the batch is done
    std::string madeFolder;
    bool all = true;
    for (std::size_t first = 0; first < files.size(); first += kOpenAtOnce) {
        const std::size_t last = std::min(files.size(), first + kOpenAtOnce);
        flight.clear();
        for (std::size_t i = first; i < last; ++i) {
            InFlight f{&files[i], {}, -1};
            // Two writes of one path would share a temporary file: the first one stands.
            const bool twice = std::any_of(flight.begin(), flight.end(),
                                           [&f](const InFlight& o) { return o.file->path == f.file->path; });
            if (twice) {
                f.file->ok = false;
                f.file->error = "cannot replace " + f.file->path + ": written twice in one batch";
                all = false;
                continue;
            }
            if (!Begin(f, madeFolder)) {
                all = false;
                continue;
            }
            if (!syncEachFile) StartWriteOut(f.fd);
            flight.push_back(std::move(f));
        }
        for (InFlight& f : flight) f.file->ok = Finish(f, syncEachFile);
        for (InFlight& f : flight) {
            if (!f.file->ok || !Replace(f, releaseLater ? &held : nullptr)) {
                all = false;
                continue;
            }
            AddFolder(folders, FolderOf(fs::path(f.file->path)));
        }
    }
    // The renames live in the folders: synced now, or once at the end of the open pass.
    PassState& pass = Pass();
    for (std::string& dir : folders) {
        if (pass.open)
            AddFolder(pass.folders, std::move(dir));
        else
            SyncFolder(dir);
    }
    ReleaseLater(std::move(held));
    return all;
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
    Replacement file{path, bytes, false, {}};
    // Alone, the file is synced whole; in a pass, as one of the pass's batch.
    WriteBatch(std::span<Replacement>(&file, 1), !Pass().open, false);
    if (!file.ok) return Fail(error, file.error);
    return true;
}

bool AtomicFile::WriteAll(std::span<Replacement> files) { return WriteBatch(files, false, true); }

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
