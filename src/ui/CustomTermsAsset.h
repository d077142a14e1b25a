#pragma once
// A serialisable reference that is either an asset or a localisation term naming one, so a
// designer can give a picture that is the same in every language or one per language.

#include <memory>
#include <string>
#include <utility>

#include "platform/localization/LocalizationManager.h"

namespace qv {

template <typename T> struct CustomTermsAsset {
    // A localisation term; when empty, Asset is used.
    std::string Key;
    std::shared_ptr<T> Asset;

    // The asset, and whether it came from the term.
    std::pair<std::shared_ptr<T>, bool> GetAsset() const {
        if (Key.empty()) return {Asset, false};
        return {engine::LocalizationManager::GetTranslatedObject<T>(Key), true};
    }
};

} // namespace qv
