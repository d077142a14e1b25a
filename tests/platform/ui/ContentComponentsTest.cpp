// A screen authored in a template (tests/fixtures/ui-content) must behave as one built in code:
// its rects laid out, its texts measured with the font the file names, its buttons clickable.

#include <gtest/gtest.h>
#include "QvSourceDir.h"

#include <unistd.h>

#include <filesystem>

#include "platform/render/Screen.h"
#include "platform/assets/Content.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/Resources.h"
#include "platform/engine/basics/Log.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/controls/ScrollRect.h"
#include "platform/ui/graphics/Shadow.h"
#include "platform/ui/text/Text.h"
#include "UiTestSupport.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class ContentComponents : public qvtest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The fixture pack with the game's font beside it (paths may not leave the pack).
        pack = fs::temp_directory_path() / ("qv-ui-content-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(pack);
        fs::copy(fs::path(QV_FIXTURES_DIR) / "ui-content", pack, fs::copy_options::recursive);
        fs::create_directories(pack / "Resources/Fonts");
        for (const char* file : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"})
            fs::copy_file(fs::path(QV_SOURCE_DIR) / "content/Resources/Fonts" / file, pack / "Resources/Fonts" / file);
        std::string error;
        ASSERT_TRUE(Content::Open(pack.string(), error)) << error;
        Screen::SetResolution(1600, 1000);

        LogCapture log(true);
        auto menu = Resources::Load<GameObject>("Prefabs/Menu");
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << (log.Entries().empty() ? "" : log.Entries()[0].message);
        root = Instantiate(menu);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        Step();
    }
    void TearDown() override {
        UiFixture::TearDown();
        Content::Close();
        fs::remove_all(pack);
    }

    RectTransform* Rect(const char* path) const {
        auto* rect = dynamic_cast<RectTransform*>(root->transform()->Find(path));
        EXPECT_NE(rect, nullptr) << path;
        return rect;
    }
    // Lower-left and upper-right corners in screen pixels (world units of an overlay canvas).
    static Vector4 ScreenBox(const RectTransform* rect) {
        Vector3 c[4];
        rect->GetWorldCorners(c);
        return {c[0].x, c[0].y, c[2].x, c[2].y};
    }
    // Advances and kerning, as the text generator lays out one unwrapped line.
    static float LineWidth(const Font& font, const std::string& text, int size, bool bold) {
        float width = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            width += font.GetAdvance(static_cast<unsigned char>(text[i]), size, bold);
            if (i > 0) width += font.GetKerning(static_cast<unsigned char>(text[i - 1]), static_cast<unsigned char>(text[i]), size, bold);
        }
        return width;
    }

    fs::path pack;
    GameObject* root = nullptr;
};

void ExpectBox(const Vector4& actual, const Vector4& expected, const char* what) {
    SCOPED_TRACE(what);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 0.01f) << "component " << i;
}

TEST_F(ContentComponents, TemplateScreenIsScaledAndLaidOutAsAuthored) {
    auto* canvas = root->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->sortingOrder, 5);
    EXPECT_EQ(root->GetComponent<CanvasScaler>()->referenceResolution, Vector2(800, 600));
    // Matching the width of 800 on a 1600-pixel screen: two pixels per canvas unit.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.f);
    EXPECT_EQ(canvas->rectTransform()->rect().width, 800.f);
    EXPECT_EQ(canvas->rectTransform()->rect().height, 500.f);

    // Buttons: 300x200 at (20, -20) from the top-left, padding 10, spacing 20: two rows of 280x80.
    ExpectBox(ScreenBox(Rect("Buttons")), {40, 560, 640, 960}, "Buttons");
    ExpectBox(ScreenBox(Rect("Buttons/Play")), {60, 780, 620, 940}, "Play");
    ExpectBox(ScreenBox(Rect("Buttons/Quit")), {60, 580, 620, 740}, "Quit");
    ExpectBox(ScreenBox(Rect("Buttons/Play/Label")), {60, 780, 620, 940}, "Play label");
    // The quit label is outlined as authored; the play label is not.
    auto* outline = Rect("Buttons/Quit/Label")->gameObject()->GetComponent<Shadow>();
    ASSERT_NE(dynamic_cast<Outline*>(outline), nullptr);
    EXPECT_EQ(outline->effectColor, Color(0, 0, 0, 1));
    EXPECT_EQ(outline->effectDistance, Vector2(2, -2));
    EXPECT_FALSE(outline->useGraphicAlpha);
    EXPECT_EQ(Rect("Buttons/Play/Label")->gameObject()->GetComponent<Shadow>(), nullptr);

    // The scroll view: 200 wide down the right edge, 20 in; its content sized by the fitter.
    auto* scroll = Rect("Scroll")->gameObject()->GetComponent<ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->viewport.Get(), Rect("Scroll/Viewport"));
    EXPECT_EQ(scroll->content.Get(), Rect("Scroll/Viewport/Content"));
    EXPECT_EQ(scroll->movementType, ScrollRect::MovementType::Clamped);
    EXPECT_FALSE(scroll->horizontal);
    EXPECT_FALSE(scroll->inertia);
    EXPECT_FLOAT_EQ(scroll->elasticity, 0.2f);
    ExpectBox(ScreenBox(Rect("Scroll")), {1160, 40, 1560, 960}, "Scroll");
    // Stretched across with its pivot at the left: placed by its anchored layout, not by the
    // local position it was copied with.
    ExpectBox(ScreenBox(Rect("Scroll/Viewport/Content")), {1160, 960 - 2 * 610, 1560, 960}, "Content");
}

TEST_F(ContentComponents, TextsUseTheFontTheFileNames) {
    auto font = Resources::Load<Font>("Fonts/DejaVuSans");
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->hasBoldFace()); // DejaVuSans-Bold beside it
    auto* play = Rect("Buttons/Play/Label")->gameObject()->GetComponent<Text>();
    auto* quit = Rect("Buttons/Quit/Label")->gameObject()->GetComponent<Text>();
    ASSERT_NE(play, nullptr);
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(play->font, font);
    EXPECT_EQ(play->text, "Play");
    EXPECT_EQ(play->fontSize, 24);
    EXPECT_EQ(play->alignment, TextAnchor::MiddleCenter);
    EXPECT_FALSE(play->raycastTarget);
    EXPECT_EQ(quit->fontStyle, FontStyle::Bold);

    const float regular = LineWidth(*font, "Play", 24, false);
    EXPECT_GT(regular, 30.f);
    EXPECT_NEAR(play->PreferredWidth(), regular, 0.01f);
    EXPECT_NEAR(quit->PreferredWidth(), LineWidth(*font, "Quit", 24, true), 0.01f);
}

TEST_F(ContentComponents, PressAndReleaseOnATemplateButtonClicksItOnce) {
    int playClicks = 0, quitClicks = 0;
    Rect("Buttons/Play")->gameObject()->GetComponent<Button>()->onClick.Subscribe([&] { ++playClicks; });
    Rect("Buttons/Quit")->gameObject()->GetComponent<Button>()->onClick.Subscribe([&] { ++quitClicks; });
    pointers.Press({300, 860});
    Step();
    pointers.Release({300, 860});
    Step(2);
    EXPECT_EQ(playClicks, 1);
    EXPECT_EQ(quitClicks, 0);

    // The scroll view takes the wheel, clamped at the end of its content (610 - 460 = 150).
    RectTransform* content = Rect("Scroll/Viewport/Content");
    pointers.Scroll({1360, 500}, {0, -3});
    Step();
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 90.f);
    pointers.Scroll({1360, 500}, {0, -10});
    Step();
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 150.f);
}

} // namespace

// The default UI font is the open pack's, read again when another pack opens; a pack without
// one (or none open) falls back to the system's copy of the face.
TEST(DefaultFont, ComesFromTheOpenContentPack) {
    const fs::path system = "/usr/share/fonts/truetype/dejavu";
    if (!fs::exists(system / "DejaVuSansMono.ttf")) GTEST_SKIP() << "no monospaced face to tell the packs apart";
    const fs::path pack = fs::temp_directory_path() / ("qv-font-pack-" + std::to_string(::getpid()));
    fs::remove_all(pack);
    fs::copy(fs::path(QV_FIXTURES_DIR) / "ui-content", pack, fs::copy_options::recursive);
    fs::create_directories(pack / "Resources/Fonts");
    // A monospaced face under the default's file names: 'i' is as wide as 'W' only in it.
    fs::copy_file(system / "DejaVuSansMono.ttf", pack / "Resources/Fonts/DejaVuSans.ttf");
    fs::copy_file(system / "DejaVuSansMono-Bold.ttf", pack / "Resources/Fonts/DejaVuSans-Bold.ttf");
    const auto narrowI = [](const Font& f) { return f.GetAdvance('i', 40, false) < f.GetAdvance('W', 40, false); };

    std::string error;
    ASSERT_TRUE(Content::Open(pack.string(), error)) << error;
    auto fromPack = Font::Default();
    ASSERT_NE(fromPack, nullptr);
    EXPECT_FALSE(narrowI(*fromPack));
    EXPECT_EQ(Font::Default(), fromPack) << "loaded once per pack";

    Content::Close();
    auto fallback = Font::Default();
    ASSERT_NE(fallback, nullptr);
    EXPECT_TRUE(narrowI(*fallback));
    EXPECT_FALSE(narrowI(*fromPack)) << "texts still holding the pack's font keep a working font";
    fs::remove_all(pack);
}
