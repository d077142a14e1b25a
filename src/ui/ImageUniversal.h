#pragma once
// An image whose sprite is chosen by a localisation term and follows language changes; it can
// also be given a sprite directly, which holds until the next language change.

#include <memory>
#include <string>

#include "platform/engine/objects/Component.h"
#include "platform/engine/runtime/Event.h"
#include "ui/CustomTermsAsset.h"

namespace engine {
class Image;
class Sprite;
struct TypeRegistration;
} // namespace engine

namespace qv {

class ImageUniversal : public engine::Behaviour {
public:
    void SetKey(const std::string& key);
    void SetAsset(const CustomTermsAsset<engine::Sprite>& asset);
    void Refresh();

    void SetImage(engine::Image* image);
    void SetDefaultKey(std::string key) { _defaultKey = std::move(key); }
    const std::string& CurrentKey() const { return _currentKey; }

    // An image given a key before it was ever woken subscribes too, and gets no OnDestroy.
    ~ImageUniversal() override;
    void Awake() override;
    void OnDestroy() override;

private:
    static const engine::TypeRegistration reflection;
    void TryInitialize();
    void TryDispose();

    engine::Ref<engine::Image> _image;
    std::string _defaultKey;
    bool _isInitialized = false;
    std::string _currentKey;
    engine::SubscriptionToken _languageSubscription = 0;
};

} // namespace qv
