/*
 * Reads and writes save texts, either packed in the save container or as plain bytes, and leaves
 * the disk work to AtomicFile. A single save makes one atomic write. A batch save first gathers a
 * view of the bytes for each file, then goes through a shared helper that writes them together and
 * puts the outcomes back in request order. Failures come back as a result or an empty optional,
 * and a failed container read also records its reason.
 */
#include "save/FileProxy.h"

#include <filesystem>
#include <string_view>

#include "platform/storage/AtomicFile.h"
#include "save/SaveContainer.h"

namespace qv {

std::optional<std::string> FileProxy::Load(const std::string& path) {
    std::error_code ec;
    // The error-code form does not throw, so a missing path, a folder and a failed query all end
    // here as nothing.
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    try {
        return Read(path);
    } catch (...) {
        return std::nullopt;
    }
}

std::vector<FileWriteResult> FileProxy::SaveMany(std::span<const FileWriteRequest> files) {
    std::vector<FileWriteResult> results;
    results.reserve(files.size());
    for (const FileWriteRequest& file : files) results.push_back(Save(*file.text, *file.path));
    return results;
}

namespace {
// The batch's outcome per file, in the order asked. A file whose result holds an error already
// (it could not be encoded) is not written.
std::vector<FileWriteResult> WriteBatch(std::span<const FileWriteRequest> files,
                                        const std::vector<std::string_view>& bytes,
                                        std::vector<FileWriteResult> results) {
    std::vector<engine::AtomicFile::Replacement> batch;
    // index[k] is the request that batch[k] came from. With three requests of which the second
    // already has an error, index is {0, 2}, so batch[1] reports into results[2].
    std::vector<std::size_t> index;
    batch.reserve(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!results[i].error.empty()) continue;
        batch.push_back({*files[i].path, bytes[i], false, {}});
        index.push_back(i);
    }
    engine::AtomicFile::WriteAll(batch);
    for (std::size_t k = 0; k < batch.size(); ++k) {
        FileWriteResult& result = results[index[k]];
        result.ok = batch[k].ok;
        result.ioFailure = !batch[k].ok;
        result.error = std::move(batch[k].error);
    }
    return results;
}
} // namespace

std::vector<FileWriteResult> BinaryFileProxy::SaveMany(std::span<const FileWriteRequest> files) {
    // Owns the encoded bytes. The views handed to WriteBatch point into these strings, so the
    // vector must stay alive and unchanged until that call returns.
    std::vector<std::string> bytes(files.size());
    std::vector<FileWriteResult> results(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::vector<std::uint8_t> encoded = SaveContainer::Encode(*files[i].text);
        // Even an empty text encodes to 24 bytes, so an empty result can only mean that Encode
        // refused the text. ioFailure stays false because the disk was never tried.
        if (encoded.empty())
            results[i].error = "the text is too long for a save file";
        else
            bytes[i].assign(encoded.begin(), encoded.end());
    }
    return WriteBatch(files, std::vector<std::string_view>(bytes.begin(), bytes.end()), std::move(results));
}

std::vector<FileWriteResult> DefaultFileProxy::SaveMany(std::span<const FileWriteRequest> files) {
    std::vector<std::string_view> bytes;
    bytes.reserve(files.size());
    for (const FileWriteRequest& file : files) bytes.emplace_back(*file.text);
    return WriteBatch(files, bytes, std::vector<FileWriteResult>(files.size()));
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
    // Cleared on success, so that a reason left by an earlier file is not taken for this one.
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
