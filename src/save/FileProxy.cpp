#include "save/FileProxy.h"

#include <filesystem>

#include "platform/storage/AtomicFile.h"
#include "save/SaveContainer.h"

namespace qv {

std::optional<std::string> FileProxy::Load(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    try {
        return Read(path);
    } catch (...) {
        return std::nullopt;
    }
}

FileWriteResult BinaryFileProxy::Save(const std::string& text, const std::string& path) {
    const std::vector<std::uint8_t> bytes = SaveContainer::Encode(text);
    FileWriteResult result;
    if (bytes.empty()) {
        result.error = "the text is too long for a save file";
        return result;
    }
    std::string error;
    result.ok = engine::AtomicFile::Write(path, std::string(bytes.begin(), bytes.end()), &error);
    result.ioFailure = !result.ok;
    result.error = error;
    return result;
}

std::optional<std::string> BinaryFileProxy::Read(const std::string& path) {
    std::string bytes;
    if (!engine::AtomicFile::Read(path, bytes)) {
        _lastReadError = "cannot read the file";
        return std::nullopt;
    }
    auto decoded = SaveContainer::Decode(std::span<const std::uint8_t>(
        reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    if (!decoded.IsReadable()) {
        _lastReadError = decoded.error;
        return std::nullopt;
    }
    _lastReadError.clear();
    return decoded.text;
}

FileWriteResult DefaultFileProxy::Save(const std::string& text, const std::string& path) {
    FileWriteResult result;
    std::string error;
    result.ok = engine::AtomicFile::Write(path, text, &error);
    result.ioFailure = !result.ok;
    result.error = error;
    return result;
}

std::optional<std::string> DefaultFileProxy::Read(const std::string& path) {
    std::string bytes;
    if (!engine::AtomicFile::Read(path, bytes)) return std::nullopt;
    return bytes;
}

} // namespace qv
