/*
 * Looks up a sprite by the current term and puts it on the image, again after each language
 * change. Setup is lazy: waking the component or giving it a key or asset first subscribes it and
 * applies the default key. Teardown is guarded by the same flag, so it can run from both OnDestroy
 * and the destructor.
 */
#include "ui/ImageUniversal.h"

#include "platform/localization/LocalizationManager.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/assets/Sprite.h"
#include "platform/ui/graphics/Image.h"

namespace qv {

void ImageUniversal::Awake() {
    TryInitialize();
}

ImageUniversal::~ImageUniversal() {
    TryDispose();
}

void ImageUniversal::OnDestroy() {
    TryDispose();
}

void ImageUniversal::TryDispose() {
    if (!_isInitialized) return;
    engine::LocalizationManager::OnLocalizeEvent().Unsubscribe(_languageSubscription);
    _languageSubscription = 0;
    _isInitialized = false;
}

void ImageUniversal::TryInitialize() {
    if (_isInitialized) return;
    // Held weakly: a destroyed image is skipped even before its destructor unsubscribes.
    _languageSubscription = engine::LocalizationManager::OnLocalizeEvent().Subscribe(this, &ImageUniversal::Refresh);
    _isInitialized = true;
    _currentKey = _defaultKey;
    Refresh();
}

// Does not redraw: the new image gets the term's sprite at the next Refresh.
void ImageUniversal::SetImage(engine::Image* image) {
    _image = image;
}

void ImageUniversal::SetKey(const std::string& key) {
    // Must come first, since initialising sets _currentKey to the default and would overwrite the
    // new key.
    TryInitialize();
    _currentKey = key;
    Refresh();
}

void ImageUniversal::SetAsset(const CustomTermsAsset<engine::Sprite>& asset) {
    TryInitialize();
    if (asset.Key.empty()) {
        if (_image) {
            _image->sprite = asset.Asset;
            _image->SetLayoutDirty();
        }
        // _currentKey is left alone, so a term set earlier takes over again at the next refresh.
        return;
    }
    _currentKey = asset.Key;
    Refresh();
}

void ImageUniversal::Refresh() {
    // Without a term the image keeps the sprite it has, including one given directly.
    if (_currentKey.empty() || !_image) return;
    _image->sprite = engine::LocalizationManager::GetTranslatedObject<engine::Sprite>(_currentKey);
    _image->SetLayoutDirty();
}

const engine::TypeRegistration ImageUniversal::reflection =
    engine::TypeBuilder<ImageUniversal, engine::Behaviour>()
        .Field("_image", &ImageUniversal::_image)
        .Field("_defaultKey", &ImageUniversal::_defaultKey);

} // namespace qv
