#pragma once
// File access of the save store. BinaryFileProxy writes the one-string container; the plain
// proxy writes UTF-8 text. Every write goes through a temporary file renamed into place, so
// a failed or interrupted write leaves the previous file whole.

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qv {

struct FileWriteResult {
    bool ok = false;
    bool ioFailure = false; // out of space, no permission, a failed flush or rename
    std::string error;
};

// One file of a batch; both strings outlive the call.
struct FileWriteRequest {
    const std::string* text;
    const std::string* path;
};

class FileProxy {
public:
    virtual ~FileProxy() = default;
    virtual FileWriteResult Save(const std::string& text, const std::string& path) = 0;
    // Several files at once, a result for each in their order: each is written as Save would,
    // but their waits for the disk overlap. One failing does not keep the others from landing.
    virtual std::vector<FileWriteResult> SaveMany(std::span<const FileWriteRequest> files);
    // The text, or nothing when the file cannot be read or decoded.
    virtual std::optional<std::string> Read(const std::string& path) = 0;
    // Nothing when the file does not exist or reading it fails in any way.
    std::optional<std::string> Load(const std::string& path);
};

class BinaryFileProxy : public FileProxy {
public:
    FileWriteResult Save(const std::string& text, const std::string& path) override;
    std::vector<FileWriteResult> SaveMany(std::span<const FileWriteRequest> files) override;
    std::optional<std::string> Read(const std::string& path) override;
    // Why the last Read gave nothing (for the log).
    const std::string& LastReadError() const { return _lastReadError; }

private:
    std::string _lastReadError;
};

class DefaultFileProxy : public FileProxy {
public:
    FileWriteResult Save(const std::string& text, const std::string& path) override;
    std::vector<FileWriteResult> SaveMany(std::span<const FileWriteRequest> files) override;
    std::optional<std::string> Read(const std::string& path) override;
};

} // namespace qv
