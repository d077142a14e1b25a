// Localised pictures: the term's sprite per language, a direct sprite held until the next
// language change, and the term-or-asset reference.
#include <gtest/gtest.h>

#include <map>

#include "LocalizedFixture.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/render/assets/Sprite.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/CustomTermsAsset.h"
#include "ui/ImageUniversal.h"

using namespace qv;
using engine::LocalizationManager;
using engine::Sprite;

namespace {

// The sprites are blank, so the tests tell them apart by pointer alone. Looking one up with
// sprites[path] inserts null for an unknown path, so a mistyped path in an expectation compares
// against null instead of failing to be found.
class ImageUniversalTest : public qvtest::LocalizedFixture {
protected:
    void SetUp() override {
        LocalizedFixture::SetUp();
        LoadTables({R"({"code": "en", "terms": {"Flag": "Sprites/flag_en", "Badge": "Sprites/badge_en"}})",
                    R"({"code": "de", "terms": {"Flag": "Sprites/flag_de", "Badge": "Sprites/badge_de"}})"});
        for (const char* path :
             {"Sprites/flag_en", "Sprites/flag_de", "Sprites/badge_en", "Sprites/badge_de"})
            sprites[path] = std::make_shared<Sprite>();
        // Turns the path a term translates to into one of the sprites above; a path not in the map
        // gives null.
        LocalizationManager::SetAssetResolver(
            [this](const std::string& path, const std::string&) -> std::shared_ptr<engine::Object> {
                auto found = sprites.find(path);
                return found == sprites.end() ? nullptr : found->second;
            });
    }
    std::map<std::string, std::shared_ptr<Sprite>> sprites;
};

// Only the default term is set, never a key of its own, so the first picture proves that the
// default is used when the object is enabled.
TEST_F(ImageUniversalTest, DefaultTermThenDirectAssetUntilTheLanguageChanges) {
    engine::GameObject* go = engine::RectTransform::Create("Flag")->gameObject();
    // Kept inactive while it is wired, so that enabling it finds the image and the default term
    // already in place.
    go->SetActive(false);
    auto* image = go->AddComponent<engine::Image>();
    auto* universal = go->AddComponent<ImageUniversal>();
    universal->SetImage(image);
    universal->SetDefaultKey("Flag");
    go->SetActive(true);
    EXPECT_EQ(image->sprite, sprites["Sprites/flag_en"]);

    auto direct = std::make_shared<Sprite>();
    universal->SetAsset({"", direct});
    EXPECT_EQ(image->sprite, direct);
    EXPECT_EQ(universal->CurrentKey(), "Flag") << "a direct asset leaves the term as it was";
    LocalizationManager::SetCurrentLanguage("de");
    EXPECT_EQ(image->sprite, sprites["Sprites/flag_de"]) << "the term comes back with the language change";

    // A reference with a term and no asset switches the term. The language is German by now, so
    // Badge resolves to the German sprite.
    universal->SetAsset({"Badge", nullptr});
    EXPECT_EQ(image->sprite, sprites["Sprites/badge_de"]);
    universal->SetKey("");
    universal->Refresh();
    EXPECT_EQ(image->sprite, sprites["Sprites/badge_de"]) << "an empty term changes nothing";
}

// Both references hold the same direct sprite. The one with a term still returns the term's
// English sprite, so a term wins over a direct asset, and the flag in the pair says which was
// used.
TEST_F(ImageUniversalTest, TermsAssetTellsWhetherTheAssetCameFromATerm) {
    auto direct = std::make_shared<Sprite>();
    const CustomTermsAsset<Sprite> plain{"", direct};
    const CustomTermsAsset<Sprite> termed{"Flag", direct};
    EXPECT_EQ(plain.GetAsset(), std::make_pair(direct, false));
    EXPECT_EQ(termed.GetAsset(), std::make_pair(sprites["Sprites/flag_en"], true));
}

} // namespace

namespace {

// The object is never activated, so cleaning up cannot depend on it having been enabled first. The
// handler count is compared with the one taken at the start, which leaves out handlers that were
// there already.
TEST_F(ImageUniversalTest, ImageNeverShownStopsFollowingTheLanguageOnceDestroyed) {
    const int before = LocalizationManager::OnLocalizeEvent().Count();
    engine::GameObject* go = engine::RectTransform::Create("Hidden")->gameObject();
    go->SetActive(false);
    auto* image = go->AddComponent<engine::Image>();
    auto* universal = go->AddComponent<ImageUniversal>();
    universal->SetImage(image);
    universal->SetKey("Flag");
    engine::Destroy(go);
    // Destroy takes effect as the frame runs, so the count is read only after one.
    Frames(1);
    EXPECT_EQ(LocalizationManager::OnLocalizeEvent().Count(), before);
    // A handler left behind would be called here on a destroyed component.
    EXPECT_TRUE(LocalizationManager::SetCurrentLanguage("de"));
}

} // namespace
