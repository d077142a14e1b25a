#pragma once
// Writing a file so that a crash never leaves it half-written: the bytes go to a temporary
// file beside it, which is flushed, synced to the disk and then renamed over the old one.
// Every writer of the game's files goes through here.

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class AtomicFile {
public:
    enum class Stage { TempWritten, BeforeRename };

    // False (with the reason in `error`, and nothing changed at `path`) when it fails.
    static bool Write(const std::string& path, const std::string& bytes, std::string* error = nullptr);
    // One file of a batch: its target and bytes in, whether it was replaced (and why not) out.
    struct Replacement {
        std::string path;
        std::string_view bytes; // the caller keeps them alive during the call
        bool ok = false;
        std::string error;
    };
    // Writes several files as Write would, each old or new after a crash at any moment, but
    // overlaps their waits: every temporary file is written and its write-out started, then
    // all are waited for, then renamed in order, then each folder is synced once (or at the end
    // of the open pass). A file's `ok` is true only once it was renamed into place; a file that
    // fails at any step keeps its old version and does not stop the others; a path given twice
    // is refused the second time. The replaced versions are freed after the call, by a thread
    // of its own (freeing a file's blocks may wait for the disk). True when all were replaced.
    static bool WriteAll(std::span<Replacement> files);

    // The whole file; false when it cannot be read.
    static bool Read(const std::string& path, std::string& bytes);

    // While one lives (on this thread), writes leave the sync of their folder to its end, where
    // each folder written into is synced once: a pass over many files costs one folder sync
    // instead of one per file. Each file is still the old or the new version after a crash at
    // any point; only the renames of the pass may not have reached the disk yet.
    class FolderSyncPass {
    public:
        FolderSyncPass();
        ~FolderSyncPass();
        FolderSyncPass(const FolderSyncPass&) = delete;
        FolderSyncPass& operator=(const FolderSyncPass&) = delete;

    private:
        bool _outer;
    };

    // Tests simulate a crash: when the hook returns false at a stage, the write stops there
    // as if the process had died (the temporary file is left behind, the target untouched).
    static void SetInterruptHookForTesting(std::function<bool(Stage)> hook);
};

} // namespace engine
