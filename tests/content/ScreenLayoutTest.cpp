// Every screen of the pack laid out on the three phone sizes it is made for (the 1080x1920
// reference, 720x1280 and the taller 1440x3120), booted as the executable boots: whatever a
// screen draws lies on the screen, and no text of any language is cut short.
#include <gtest/gtest.h>
#include "support/ContentPackBoot.h"
#include "QvSourceDir.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "gameplay/screens/MenuScreen.h"
#include "platform/engine/basics/Log.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/localization/LocalizationManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/graphics/Graphic.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/text/TextGenerator.h"
#include "startup/loading/LoadingGameEntryPoint.h"
#include "ui/screens/ScreensManager.h"

using namespace qv;

namespace {

// The suite's parameter. StartAsTheExecutable gets it as the screen size, and the test reads it
// again as the bounds to check against, so both work with the same numbers.
struct Size {
    int width, height;
};

// WithParamInterface is added on its own, not through TestWithParam, because ContentPackBoot
// already brings the testing::Test base and a second one would clash.
class ScreenLayoutTest : public qvtest::ContentPackBoot, public ::testing::WithParamInterface<Size> {
protected:
    ScreenLayoutTest() : ContentPackBoot("qv_screenlayout") {}

    void SetUp() override {
        ContentPackBoot::SetUp();
        StartAsTheExecutable(GetParam().width, GetParam().height);
        // The order matters: first the loading sequence has to finish, then the menu has to become
        // the current screen. A failed ASSERT in SetUp makes gtest skip the test body, so no
        // layout is measured on a half-booted game.
        ASSERT_TRUE(RunUntil([] { return GameLoading::LoadingGameEntryPoint::Instance()->IsSequenceDone(); }));
        ASSERT_TRUE(RunUntil([] { return ScreensManager::Instance()->GetCurrentScreen<MenuScreen>() != nullptr; }));
    }

    // The screen templates the manager lists (the pieces of screens are none).
    static std::vector<std::string> ScreenNames() {
        // The names come from the folder, so a template added there is covered without touching
        // this test.
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(std::string(QV_SOURCE_DIR) + "/content/Resources/Screens")) {
            const std::string file = entry.path().filename().string();
            const std::string suffix = ".prefab.json";
            // The length check keeps the subtraction below from wrapping around.
            // "MenuScreen.prefab.json" has 22 characters and the suffix 12, which leaves the 10 of
            // "MenuScreen".
            if (!entry.is_regular_file() || file.size() <= suffix.size()) continue;
            const std::string name = file.substr(0, file.size() - suffix.size());
            if (name == "UiBlocker" || name == "CommonUniversalScreen" || name == "ToastLine") continue;
            names.push_back(name);
        }
        // directory_iterator gives no fixed order; sorting makes screens load and failures appear
        // in the same order on every machine.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Objects the screen shows when shown as authored: every one on the way up is active.
    static void Shown(engine::Transform* at, std::vector<engine::Transform*>& out) {
        // Returning here leaves out the whole subtree, children that are active themselves
        // included. The objects above the starting one are not looked at.
        if (!at->gameObject()->activeSelf()) return;
        out.push_back(at);
        for (int i = 0; i < at->childCount(); ++i) Shown(at->GetChild(i), out);
    }
    static std::string PathOf(engine::Transform* t) {
        std::string path = t->gameObject()->GetName();
        for (engine::Transform* p = t->parent(); p; p = p->parent()) path = p->gameObject()->GetName() + "/" + path;
        return path;
    }
};

TEST_P(ScreenLayoutTest, WhatEveryScreenDrawsLiesOnTheScreenAndNoTextIsCut) {
    // Capturing starts before the first screen is fetched, so errors logged while fetching count
    // at the end too.
    engine::LogCapture log(true);
    const float w = static_cast<float>(GetParam().width), h = static_cast<float>(GetParam().height);
    std::vector<CanvasVisualBase*> screens;
    for (const std::string& name : ScreenNames()) {
        CanvasVisualBase* screen = ScreensManager::Instance()->GetScreenByName(name);
        ASSERT_NE(screen, nullptr) << name;
        screens.push_back(screen);
    }
    // The screens are fetched once and kept through all languages, so a language switch has to
    // reach texts that already exist. The tick gives them a frame to follow before they are
    // measured.
    for (const std::string& language : engine::LocalizationManager::GetAllLanguages()) {
        ASSERT_TRUE(engine::LocalizationManager::SetCurrentLanguage(language));
        engine->Tick();
        for (CanvasVisualBase* screen : screens) {
            std::vector<engine::Transform*> shown;
            Shown(screen->transform(), shown);
            for (engine::Transform* t : shown) {
                auto* rect = dynamic_cast<engine::RectTransform*>(t);
                auto* graphic = t->gameObject()->GetComponent<engine::Graphic>();
                if (!rect || !graphic) continue;
                engine::Vector3 c[4];
                rect->GetWorldCorners(c);
                // Corner 0 is taken as the lower left and corner 2 as the upper right, with one
                // unit of slack for rounding: at 1080x1920 a rectangle may reach from (-1, -1) to
                // (1081, 1921).
                EXPECT_TRUE(c[0].x >= -1 && c[0].y >= -1 && c[2].x <= w + 1 && c[2].y <= h + 1)
                    << PathOf(t) << " at " << w << "x" << h << " spans (" << c[0].x << ", " << c[0].y << ") to ("
                    << c[2].x << ", " << c[2].y << ")";
                auto* text = dynamic_cast<engine::Text*>(graphic);
                if (!text || text->text.empty()) continue;
                const engine::TextGenerator& laid = text->cachedTextGenerator();
                const std::string visible = engine::TextGenerator::StripTags(text->text);
                // Counts characters, not bytes: UTF-8 continuation bytes have the form 10xxxxxx
                // and are skipped. "é" is C3 A9; C3 counts, A9 does not, which makes one. Tags are
                // stripped first, and spaces and line breaks are left out because they draw
                // nothing.
                const auto glyphs = std::count_if(visible.begin(), visible.end(), [](char ch) {
                    return (static_cast<unsigned char>(ch) & 0xC0) != 0x80 && ch != ' ' && ch != '\n';
                });
                EXPECT_GE(laid.characterCountVisible(), glyphs)
                    << PathOf(t) << " in " << language << " at " << w << "x" << h << ": \"" << text->text
                    << "\" shows " << laid.characterCountVisible() << " of " << glyphs << " characters";
                // Text can keep all its characters and still run past the side of its rectangle,
                // so the width is checked separately from the count above.
                EXPECT_LE(laid.contentSize().x, rect->rect().width + 1)
                    << PathOf(t) << " in " << language << ": \"" << text->text << "\" is wider than its rectangle";
            }
        }
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// The generated names may hold only letters, digits and underscores, hence the plain "x" between
// the numbers, as in 720x1280.
INSTANTIATE_TEST_SUITE_P(PhoneSizes, ScreenLayoutTest,
                         ::testing::Values(Size{1080, 1920}, Size{720, 1280}, Size{1440, 3120}),
                         [](const ::testing::TestParamInfo<Size>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

} // namespace
