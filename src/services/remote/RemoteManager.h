#pragma once
// Texts downloaded from an address once per run: the first caller starts the download, later
// callers for the same address wait for it, and every caller gets the same text (in the order
// they asked). A downloaded text, also a failed download's (empty) one, is kept for the rest of
// the run; while offline a caller gets the empty text at once and nothing is kept.
//
// Downloads go through the platform's IRemoteText (DeviceServices::RemoteText): http and https
// only, the system's certificate checks, a time-out and a size cap.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/singletons/Singleton.h"
#include "platform/tasks/MainThreadAnswer.h"

namespace qv {

class RemoteManager : public Singleton<RemoteManager> {
public:
    using Callback = std::function<void(const std::string& text)>;

    // Answers before it returns when the text is known or the network is down.
    void GetRemoteInfo(const std::string& uri, Callback callback);
    bool IsDownloaded(const std::string& uri) const { return _downloadedUris.count(uri) != 0; }

private:
    void OnDownloaded(const std::string& uri, const std::string& text);

    std::map<std::string, std::string> _downloadedUris;
    std::map<std::string, std::vector<Callback>> _requestUris;
    engine::AnswerHandle _answers;
};

} // namespace qv
