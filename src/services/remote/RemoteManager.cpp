/*
 * Answers a request for a text from the kept texts, with an empty text when offline, or by joining
 * the callers waiting for that address. OnDownloaded ends each download by keeping the text and
 * serving the waiting list.
 */
#include "services/remote/RemoteManager.h"

#include "platform/device/DeviceServices.h"
#include "platform/device/web/RemoteText.h"
#include "platform/engine/basics/Log.h"
#include "services/NetworkManager.h"

namespace qv {

void RemoteManager::GetRemoteInfo(const std::string& uri, Callback callback) {
    if (const auto known = _downloadedUris.find(uri); known != _downloadedUris.end()) {
        if (callback) callback(known->second);
        return;
    }
    if (!NetworkManager::HasNetwork()) {
        if (callback) callback(std::string());
        return;
    }
    auto& waiting = _requestUris[uri];
    waiting.push_back(std::move(callback));
    // Three requests in a row make a list of three but one download: only the call that finds
    // itself alone goes on.
    if (waiting.size() > 1) return;
    auto client = engine::DeviceServices::RemoteText();
    if (!client) {
        OnDownloaded(uri, std::string());
        return;
    }
    client->Get(uri, engine::AnswerOnMainThread(_answers.Handle(), [this, uri](engine::RemoteTextResult result) {
        if (!result.success)
            engine::Log::Warning("RemoteManager: " + uri + " could not be read (" +
                                 (result.error.empty() ? "status " + std::to_string(result.status) : result.error) + ")");
        OnDownloaded(uri, result.text);
    }));
}

void RemoteManager::OnDownloaded(const std::string& uri, const std::string& text) {
    // Kept whatever the outcome: a failed address is not asked again in this run.
    _downloadedUris[uri] = text;
    auto found = _requestUris.find(uri);
    if (found == _requestUris.end()) return;
    // The list leaves the map before any callback runs. A callback that asks for the same address
    // again then gets the kept text and cannot change the list being walked.
    const std::vector<Callback> waiting = std::move(found->second);
    _requestUris.erase(found);
    for (const auto& callback : waiting)
        if (callback) callback(text);
}

} // namespace qv
