#pragma once
// Reads remote settings: the text at the settings' address (through RemoteManager) read as a
// JSON object of the settings' value type, or the configured default when the text is empty
// or does not read.

#include <functional>
#include <memory>

#include <nlohmann/json.hpp>

#include "platform/reflect/SerializeContext.h"
#include "platform/reflect/Serializer.h"
#include "services/remote/RemoteManager.h"

namespace qv {

struct RemoteUtils {
    template <typename S>
    static void GetRemoteInfo(const std::shared_ptr<S>& settings, std::function<void(const typename S::Value&)> callback) {
        if (!settings) return;
        const std::weak_ptr<S> weak = settings;
        RemoteManager::Instance()->GetRemoteInfo(settings->Uri(), [weak, callback](const std::string& text) {
            const auto s = weak.lock();
            if (!s || !callback) return;
            callback(Read(*s, text));
        });
    }

    template <typename S> static typename S::Value Read(const S& settings, const std::string& text) {
        if (text.empty()) return settings.DefaultValue();
        const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
        if (!json.is_object()) return settings.DefaultValue();
        typename S::Value value{};
        engine::ReadContext context(settings.Uri());
        engine::Serializer::FromJson(json, value, context);
        return context.ErrorCount() == 0 ? value : settings.DefaultValue();
    }
};

} // namespace qv
