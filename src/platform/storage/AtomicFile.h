#pragma once
// Writing a file so that a crash never leaves it half-written: the bytes go to a temporary
// file beside it, which is flushed, synced to the disk and then renamed over the old one.
// Every writer of the game's files goes through here.

#include <functional>
#include <string>

namespace engine {

class AtomicFile {
public:
    enum class Stage { TempWritten, BeforeRename };

    // False (with the reason in `error`, and nothing changed at `path`) when it fails.
    static bool Write(const std::string& path, const std::string& bytes, std::string* error = nullptr);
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
