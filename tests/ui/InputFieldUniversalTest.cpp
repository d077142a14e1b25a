// One interface over a plain and a rich input field.
#include <gtest/gtest.h>

#include "platform/engine/objects/GameObject.h"
#include "platform/ui/controls/InputField.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"
#include "ui/InputFieldUniversal.h"

using namespace qv;

namespace {

class InputFieldUniversalTest : public qvtest::EngineFixture {};

// The plain and rich fields are both ordinary InputFields here; only their position in SetFields
// decides which is which.
TEST_F(InputFieldUniversalTest, WritesBothFieldsReadsThePlainOneFirstAndRelaysChanges) {
    auto* plain = engine::RectTransform::Create("Plain")->gameObject()->AddComponent<engine::InputField>();
    auto* rich = engine::RectTransform::Create("Rich")->gameObject()->AddComponent<engine::InputField>();
    auto* universal = engine::GameObject::Create("Name")->AddComponent<InputFieldUniversal>();
    EXPECT_EQ(universal->Text(), "") << "no field: the empty text";

    universal->SetFields(plain, rich);
    std::vector<std::string> changes;
    // Kept as a named object because the same listener has to be handed to the remove call later.
    const InputFieldUniversal::Listener listener([&](const std::string& text) { changes.push_back(text); });
    universal->ValueChangedAddListener(listener);
    universal->SetText("Ada");
    EXPECT_EQ(plain->text, "Ada");
    EXPECT_EQ(rich->text, "Ada");
    EXPECT_EQ(changes, (std::vector<std::string>{"Ada", "Ada"})) << "one change from each field";

    // Writing to one field directly bypasses the wrapper, yet the listener hears it: this is the
    // third recorded change.
    rich->SetText("Grace");
    EXPECT_EQ(universal->Text(), "Ada") << "the plain field answers first";
    universal->SetFields(nullptr, rich);
    EXPECT_EQ(universal->Text(), "Grace");

    // Both fields are back in place before the listener is removed, so the next write would reach
    // it through either one. The count stays at three: Ada twice and Grace once.
    universal->SetFields(plain, rich);
    universal->ValueChangedRemoveListener(listener);
    universal->SetText("Linus");
    EXPECT_EQ(changes.size(), 3u);
}

} // namespace
