// The localised text wrapper: right-to-left layout and back, alignments changed by other code,
// texts kept or replayed (with their format values) on language changes, groups, strike-through,
// per-language fonts and materials.
#include <gtest/gtest.h>

#include "LocalizedFixture.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/text/Text.h"
#include "ui/RichText.h"
#include "ui/TextUniversal.h"

using namespace qv;
using engine::LocalizationManager;
using engine::TextAnchor;

namespace {

// Drives the text wrapper through rich and plain text components while the language switches
// between a left-to-right and a right-to-left table. Both tables define the same terms, so a test
// can set a text once, change the language and look at what the wrapper wrote again by itself. The
// language and the font resolver are shared by the whole process, which is why the fixture sets
// them up and clears them around each test.
const char* kEnglish = R"({"language": "English", "code": "en",
  "terms": {"Greeting": "Hello there", "Level": "Level {0}", "Price": "{0:F1} coins for {1}",
            "Font/Main": "Fonts/Latin", "Material/Main": "Materials/Latin"}})";
const char* kHebrew = R"({"language": "Hebrew", "code": "he",
  "terms": {"Greeting": "שלום לך", "Level": "שלב {0}", "Price": "{0:F1} מטבעות עבור {1}",
            "Font/Main": "Fonts/Hebrew", "Material/Main": "Materials/Hebrew"}})";

class TextUniversalTest : public qvtest::LocalizedFixture {
protected:
    void SetUp() override {
        LocalizedFixture::SetUp();
        LoadTables({kEnglish, kHebrew});
        // The tests start from English and rely on it: the first alignment they set has to be
        // taken as the left-to-right one.
        ASSERT_FALSE(LocalizationManager::IsRight2Left());
    }
    // The resolver is static and may hold a lambda that captured a local variable of the test by
    // reference, so it must not outlast the test.
    void TearDown() override {
        LocalizedFixture::TearDown();
        TextUniversal::SetFontResolver(nullptr);
    }

    // A wrapper over a rich text (and a plain text when asked) on a new UI object.
    TextUniversal* MakeRich(RichText** rich, engine::Text** plain = nullptr) {
        engine::RectTransform* rect = engine::RectTransform::Create("Label");
        *rich = rect->gameObject()->AddComponent<RichText>();
        // The plain text goes on a child object of its own, and the wrapper stays beside the rich
        // text.
        if (plain)
            *plain = engine::RectTransform::Create("Plain", rect)->gameObject()->AddComponent<engine::Text>();
        auto* wrapper = rect->gameObject()->AddComponent<TextUniversal>();
        wrapper->SetComponents(plain ? *plain : nullptr, *rich);
        return wrapper;
    }
    // The wrapper gets null for the rich text, so reads and writes go to the plain one alone.
    TextUniversal* MakePlain(engine::Text** plain) {
        engine::RectTransform* rect = engine::RectTransform::Create("Plain");
        *plain = rect->gameObject()->AddComponent<engine::Text>();
        auto* wrapper = rect->gameObject()->AddComponent<TextUniversal>();
        wrapper->SetComponents(*plain, nullptr);
        return wrapper;
    }
};

TEST_F(TextUniversalTest, RightToLeftLanguageMirrorsTheAlignmentReversesTheTextAndSwitchesBack) {
    RichText* rich = nullptr;
    TextUniversal* text = MakeRich(&rich);
    rich->alignment = TextAnchor::MiddleLeft; // as authored
    text->SetText("Greeting", true);
    EXPECT_EQ(rich->alignment, TextAnchor::MiddleLeft);
    EXPECT_FALSE(rich->isRightToLeft);
    EXPECT_EQ(rich->Content(), "Hello there");

    // Nothing calls SetText again. The wrapper remembers the key and the request to localise, and
    // writes the text anew when the language changes.
    ASSERT_TRUE(LocalizationManager::SetCurrentLanguage("he"));
    EXPECT_EQ(rich->alignment, TextAnchor::MiddleRight);
    EXPECT_TRUE(rich->isRightToLeft);
    // The stored content is the reversed string, set together with the isRightToLeft flag. A
    // caller reading Text() gets this reversed form too, not the logical order.
    EXPECT_EQ(rich->Content(),
              LocalizationManager::ReverseText(LocalizationManager::GetTranslation("Greeting", true)));
    EXPECT_EQ(text->Text(), rich->Content());

    ASSERT_TRUE(LocalizationManager::SetCurrentLanguage("en"));
    // The authored side has to come back. Mirroring the current value on every write, and not only
    // on a change of direction, would make it flip.
    EXPECT_EQ(rich->alignment, TextAnchor::MiddleLeft);
    EXPECT_FALSE(rich->isRightToLeft);
    EXPECT_EQ(rich->Content(), "Hello there");
}

TEST_F(TextUniversalTest, AlignmentChangedByOtherCodeBecomesBothSidesWhenCentred) {
    RichText* rich = nullptr;
    TextUniversal* text = MakeRich(&rich);
    rich->alignment = TextAnchor::UpperLeft;
    text->SetText("Greeting", true);
    rich->alignment = TextAnchor::UpperCenter; // another component re-aligns it
    // The wrapper notices at its next write that the alignment is no longer the one it set, and
    // adopts the new one. Without that check this call would put UpperLeft back.
    text->SetText("Level", true);
    EXPECT_EQ(rich->alignment, TextAnchor::UpperCenter);
    LocalizationManager::SetCurrentLanguage("he");
    EXPECT_EQ(rich->alignment, TextAnchor::UpperCenter) << "the mirror of centre is centre";

    // Changed while right to left: the new alignment is read as the right-to-left side.
    rich->alignment = TextAnchor::LowerRight;
    text->SetText("Greeting", true);
    LocalizationManager::SetCurrentLanguage("en");
    // LowerRight was set under Hebrew, so its left-to-right partner is LowerLeft. Had it been
    // taken as the left-to-right side, English would now show LowerRight.
    EXPECT_EQ(rich->alignment, TextAnchor::LowerLeft);
}

TEST_F(TextUniversalTest, UntranslatedTextStaysAndTranslatedOnesAreReplayedWithTheirValues) {
    engine::Text* fixed = nullptr;
    engine::Text* level = nullptr;
    engine::Text* price = nullptr;
    TextUniversal* fixedText = MakePlain(&fixed);
    TextUniversal* levelText = MakePlain(&level);
    TextUniversal* priceText = MakePlain(&price);
    // With right-to-left handling off, the Hebrew results can be compared with the table's strings
    // as they are, without reversal.
    for (TextUniversal* t : {fixedText, levelText, priceText})
        t->SetUseRTL(false);
    int resets = 0;
    levelText->OnTextReset.Subscribe([&] { ++resets; });

    fixedText->SetText("Greeting", false);
    levelText->SetText("Level", {7});
    // 2.25 is exact in binary and so a true tie at one decimal. The expected 2.3 means ties round
    // away from zero, whereas printf, rounding to even, would give 2.2.
    priceText->SetText("Price", {2.25, "a hat"});
    EXPECT_EQ(fixed->text, "Greeting");
    EXPECT_EQ(level->text, "Level 7");
    EXPECT_EQ(price->text, "2.3 coins for a hat");
    EXPECT_EQ(resets, 1);

    LocalizationManager::SetCurrentLanguage("he");
    EXPECT_EQ(fixed->text, "Greeting") << "a text set without localisation ignores the language";
    // The value 7 was kept beside the key and put into the Hebrew pattern. Keeping only the
    // finished string "Level 7" would not allow this.
    EXPECT_EQ(level->text, "שלב 7");
    EXPECT_EQ(price->text, "2.3 מטבעות עבור a hat");
    // The replay raises the reset event just as a direct SetText does: one from the call above and
    // one from the language change.
    EXPECT_EQ(resets, 2);

    // A later plain request drops the values: nothing is replayed for it.
    levelText->SetText("Free", false);
    LocalizationManager::SetCurrentLanguage("en");
    // If the key or the value had survived the plain request, this would read "Level 7" again.
    EXPECT_EQ(level->text, "Free");
    EXPECT_EQ(price->text, "2.3 coins for a hat");
}

TEST_F(TextUniversalTest, GroupsAreWrittenTogetherAndReadFromTheFirstMember) {
    engine::Text* first = nullptr;
    engine::Text* second = nullptr;
    TextUniversal* a = MakePlain(&first);
    TextUniversal* b = MakePlain(&second);
    // The group's object has no text component, so whatever is read from it below must come from a
    // member.
    auto* group = engine::GameObject::Create("Group")->AddComponent<TextUniversal>();
    group->AddGroupMember(a);
    group->AddGroupMember(b);
    group->AddGroupMember(group); // a careless list must not recurse for ever

    first->color = {1, 0, 0, 1};
    group->SetColor({0, 0, 1, 1});
    EXPECT_EQ(first->color, engine::Color(0, 0, 1, 1));
    EXPECT_EQ(second->color, engine::Color(0, 0, 1, 1));
    // The second member is made to differ on purpose. While both are blue, a read could not show
    // which of them answered.
    second->color = {0, 1, 0, 1};
    EXPECT_EQ(group->GetColor(), engine::Color(0, 0, 1, 1)) << "the first member answers";

    group->SetText("Greeting", true);
    EXPECT_EQ(first->text, "Hello there");
    EXPECT_EQ(second->text, "Hello there");
    EXPECT_EQ(group->Text(), "Hello there");
    group->SetMaterial("Materials/Outline");
    EXPECT_EQ(second->material, "Materials/Outline");
    EXPECT_EQ(group->GetMaterial(), "Materials/Outline");
    EXPECT_GT(group->Width(), 0);
}

TEST_F(TextUniversalTest, WrapperWithoutComponentsReadsNeutralValues) {
    // SetComponents is never called, so both targets stay null. Writes must pass without effect,
    // and reads must give an empty string, transparent black and zero.
    auto* empty = engine::GameObject::Create("Empty")->AddComponent<TextUniversal>();
    empty->SetText("Greeting", true);
    empty->SetColor({1, 1, 1, 1});
    empty->SetStrikeThrough(true);
    EXPECT_EQ(empty->Text(), "");
    EXPECT_EQ(empty->GetColor(), engine::Color(0, 0, 0, 0));
    EXPECT_EQ(empty->GetMaterial(), "");
    EXPECT_EQ(empty->Width(), 0);
}

TEST_F(TextUniversalTest, StrikeThroughKeepsOtherStylesAndLeavesTheContent) {
    RichText* rich = nullptr;
    engine::Text* plain = nullptr;
    TextUniversal* text = MakeRich(&rich, &plain);
    // Bold is set before the wrapper touches the style, so the strike has to add its own bit and
    // later remove only that one. Writing the whole value would lose Bold.
    rich->SetFontStyleBits(static_cast<int>(FontStyles::Bold));
    text->SetText("Greeting", false);

    text->SetStrikeThrough(true);
    EXPECT_EQ(rich->FontStyleBits(),
              static_cast<int>(FontStyles::Bold) | static_cast<int>(FontStyles::Strikethrough));
    EXPECT_EQ(rich->fontStyle, engine::FontStyle::Bold);
    // The strike lives in the style bits and as tags in the drawn text. Content() returns the text
    // without the tags, so code reading it back never picks up markup.
    EXPECT_EQ(rich->text, "<s>Greeting</s>") << "drawn struck through";
    EXPECT_EQ(text->Text(), "Greeting") << "the plain text answers first and was never touched";
    EXPECT_EQ(rich->Content(), "Greeting");
    EXPECT_EQ(plain->text, "Greeting");

    text->SetStrikeThrough(false);
    EXPECT_EQ(rich->FontStyleBits(), static_cast<int>(FontStyles::Bold));
    EXPECT_EQ(rich->text, "Greeting");
}

TEST_F(TextUniversalTest, FontAndMaterialFollowTheLanguageOnlyForTranslatedTexts) {
    std::vector<std::string> fontPaths;
    TextUniversal::SetFontResolver([&](const std::string& path) {
        fontPaths.push_back(path);
        return engine::Font::Default();
    });
    RichText* rich = nullptr;
    engine::RectTransform* rect = engine::RectTransform::Create("Label");
    // Kept inactive so that waking waits until the components, the default text and the font terms
    // are set. On an active object the wrapper could wake before any of them was there.
    rect->gameObject()->SetActive(false);
    rich = rect->gameObject()->AddComponent<RichText>();
    auto* text = rect->gameObject()->AddComponent<TextUniversal>();
    text->SetComponents(nullptr, rich);
    text->SetDefaultText("Greeting");
    text->SetFontTerms("Font/Main", "Material/Main");
    EXPECT_FALSE(text->IsInitialized());
    rect->gameObject()->SetActive(true); // wakes: the default text is shown translated
    EXPECT_TRUE(text->IsInitialized());
    EXPECT_EQ(rich->Content(), "Hello there");
    EXPECT_EQ(rich->material, "Materials/Latin");
    // The path comes from translating "Font/Main", and the resolver was asked exactly once. A
    // second lookup during waking would fail this comparison.
    EXPECT_EQ(fontPaths, std::vector<std::string>{"Fonts/Latin"});

    LocalizationManager::SetCurrentLanguage("he");
    EXPECT_EQ(rich->material, "Materials/Hebrew");
    EXPECT_EQ(fontPaths.back(), "Fonts/Hebrew");

    // The second argument turns localisation off for this text, and with it the font and material.
    // The material therefore stays Hebrew although the language goes back to English.
    text->SetText("Custom", false);
    LocalizationManager::SetCurrentLanguage("en");
    EXPECT_EQ(rich->material, "Materials/Hebrew") << "an untranslated text keeps its font and material";
}

TEST_F(TextUniversalTest, DestroyedWrapperStopsFollowingTheLanguage) {
    engine::Text* plain = nullptr;
    TextUniversal* text = MakePlain(&plain);
    text->SetText("Greeting", true);
    // DestroyImmediate takes effect within the call, so the wrapper is already gone when the
    // language changes on the next line.
    engine::DestroyImmediate(text->gameObject());
    EXPECT_TRUE(LocalizationManager::SetCurrentLanguage("he")); // would reach a freed wrapper otherwise
}

} // namespace

namespace {

// Written to while inactive and destroyed before it was ever shown: it never woke, so it never
// gets OnDestroy, yet it subscribed to the language change when it was written to.
TEST_F(TextUniversalTest, WrapperNeverShownStopsFollowingTheLanguageOnceDestroyed) {
    // Compared with a starting count and not with zero, since other listeners may be subscribed
    // already.
    const int before = LocalizationManager::OnLocalizeEvent().Count();
    for (bool immediate : {true, false}) {
        engine::RectTransform* rect = engine::RectTransform::Create("Hidden");
        rect->gameObject()->SetActive(false);
        auto* plain = rect->gameObject()->AddComponent<engine::Text>();
        auto* text = rect->gameObject()->AddComponent<TextUniversal>();
        text->SetComponents(plain, nullptr);
        text->SetText("Greeting", true);
        if (immediate) engine::DestroyImmediate(rect->gameObject());
        else engine::Destroy(rect->gameObject());
        // Destroy is carried out later in the frame, so one frame must pass before the count is
        // read. The immediate case needs no wait.
        Frames(1);
        EXPECT_EQ(LocalizationManager::OnLocalizeEvent().Count(), before) << "immediate " << immediate;
        // The first pass goes from English to Hebrew and the second back again, so the language
        // really changes each time and the event reaches whoever is still subscribed.
        EXPECT_TRUE(LocalizationManager::SetCurrentLanguage(immediate ? "he" : "en"));
    }
}

} // namespace
