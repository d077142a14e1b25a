/*
 * Keeps one replaceable callback for sprite metrics and one for texture sizes, and answers size
 * questions through them.
 */
#include "platform/ui/SpriteMetrics.h"

namespace engine {

namespace {
// A function-local static is built on first use, so a provider can be installed whatever the order
// of static initialisation.
SpriteMetricsProvider& SpriteProvider() {
    static SpriteMetricsProvider provider;
    return provider;
}
TextureSizeProvider& TextureProvider() {
    static TextureSizeProvider provider;
    return provider;
}
} // namespace

void SetSpriteMetricsProvider(SpriteMetricsProvider provider) { SpriteProvider() = std::move(provider); }
void SetTextureSizeProvider(TextureSizeProvider provider) { TextureProvider() = std::move(provider); }

SpriteMetrics GetSpriteMetrics(const std::shared_ptr<Sprite>& sprite) {
    // The fallback has zero size and border but still 100 pixels per unit.
    if (!sprite || !SpriteProvider()) return {};
    return SpriteProvider()(*sprite);
}

Vector2 GetTextureSize(const std::shared_ptr<Texture>& texture) {
    if (!texture || !TextureProvider()) return Vector2(0);
    return TextureProvider()(*texture);
}

} // namespace engine
