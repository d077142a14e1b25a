// The program's own localisation wiring over the real content pack: its tables are loaded and
// translated fonts and assets come from the resource loader.
#include <gtest/gtest.h>

#include "LocalizedFixture.h"
#include "platform/assets/Content.h"
#include "platform/assets/Resources.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/RectTransform.h"
#include "ui/LocalizationSetup.h"
#include "ui/RichText.h"
#include "ui/TextUniversal.h"

using namespace qv;
using engine::LocalizationManager;

namespace {

class LocalizationSetupTest : public qvtest::LocalizedFixture {
protected:
    // Loading an empty list still resets the manager and sets the device to English, but adds no
    // tables, so the language and terms checked below must come from Install. If the content
    // cannot be opened, the test body does not run.
    void SetUp() override {
        LocalizedFixture::SetUp();
        LoadTables({});
        std::string error;
        ASSERT_TRUE(engine::Content::Open(std::string(QV_FIXTURES_DIR) + "/../../content", error)) << error;
    }
    // The engine goes first, while the content is still open. The resolvers are static, so they
    // are cleared here or they would carry over into the next test of this process.
    void TearDown() override {
        LocalizedFixture::TearDown();
        engine::Content::Close();
        TextUniversal::SetFontResolver(nullptr);
        LocalizationManager::SetAssetResolver(nullptr);
    }
};

TEST_F(LocalizationSetupTest, ContentTablesLoadAndTranslatedFontsComeFromTheResources) {
    EXPECT_GE(LocalizationSetup::Install(), 1);
    EXPECT_TRUE(LocalizationManager::HasLanguage("en"));
    auto font = engine::Resources::Load<engine::Font>("Fonts/DejaVuSans");
    ASSERT_NE(font, nullptr);
    // Compares pointers, so the term must lead to the very font object the loader returned, and
    // the path above must match what the content gives for Font/Main in English.
    EXPECT_EQ(LocalizationManager::GetTranslatedObject<engine::Font>("Font/Main"), font);

    engine::RectTransform* rect = engine::RectTransform::Create("Label");
    auto* rich = rect->gameObject()->AddComponent<RichText>();
    auto* text = rect->gameObject()->AddComponent<TextUniversal>();
    text->SetComponents(nullptr, rich);
    text->SetFontTerms("Font/Main", "");
    text->Refresh();
    EXPECT_EQ(rich->font, font);
}

} // namespace
