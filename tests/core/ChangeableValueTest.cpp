/*
 * Exercises a value that raises events when written: a pre event with the old and new value, then
 * a changed event, then one without arguments. Handlers log or count the calls, so the tests can
 * check order as well as number. Whether a write raises anything depends on the stored value and
 * on whether one was stored before. The last test sends a value through the save writer and reader
 * and checks what the restored object keeps.
 */
#include <gtest/gtest.h>

#include "save/ChangeableValueSave.h"
#include "save/format/SaveJsonReader.h"

using namespace qv;

namespace {

TEST(ChangeableValue, EventsOnFirstWriteEvenOfTheDefaultAndNotOnRepeats) {
    ChangeableValue<int> v(5);
    std::vector<std::string> log;
    v.OnPreValueChangedEvent.Subscribe([&](int a, int b) { log.push_back("pre " + std::to_string(a) + "," + std::to_string(b)); });
    v.OnValueChangedEvent.Subscribe([&](int x) { log.push_back("changed " + std::to_string(x)); });
    v.OnVoidValueChangedEvent.Subscribe([&] { log.push_back("void"); });
    EXPECT_EQ(v.Value(), 5);
    EXPECT_FALSE(v.HasValue());
    // Writing 5 over the default 5 still raises all three events, because HasValue was false until
    // this write.
    v.SetValue(5);
    EXPECT_EQ(log, (std::vector<std::string>{"pre 5,5", "changed 5", "void"}));
    EXPECT_TRUE(v.HasValue());
    log.clear();
    v.SetValue(5);
    EXPECT_TRUE(log.empty());
    v.SetValue(7);
    v.SetValue(3);
    // The second pre event carries 7, not the default 5: the old value is the last one stored.
    EXPECT_EQ(log, (std::vector<std::string>{"pre 5,7", "changed 7", "void", "pre 7,3", "changed 3", "void"}));

    ChangeableValue<bool> flag;
    flag.SetValue(true);
    EXPECT_EQ(flag.ToString(), "Value:True Default:False Has:True");
}

TEST(ChangeableValue, ObjectFormClearsOnEmptyAndComparesByItsOwnEquality) {
    ChangeableValueObject<std::optional<std::string>> v;
    int pre = 0, changed = 0;
    // The start text differs from nullopt, so the check further down also proves that the handler
    // ran.
    std::optional<std::string> lastPreOld = std::string("unset");
    v.OnPreValueChangedEvent.Subscribe([&](std::optional<std::string> a, std::optional<std::string>) {
        ++pre;
        lastPreOld = a;
    });
    v.OnValueChangedEvent.Subscribe([&](std::optional<std::string>) { ++changed; });
    v.SetValue(std::string("name"));
    EXPECT_EQ(lastPreOld, std::nullopt);
    // A separately built string with equal text counts as a repeat, so pre stays at 1.
    v.SetValue(std::string("na") + "me");
    EXPECT_EQ(pre, 1);
    v.SetValue(std::nullopt);
    v.SetValue(std::nullopt);
    // One event for the name and one for each nullopt write: unlike an equal string, a repeated
    // empty value raises again.
    EXPECT_EQ(pre, 3);
    EXPECT_EQ(changed, 3);
    EXPECT_EQ(v.Value(), std::nullopt);
}

TEST(ChangeableValue, SavedFormReadsBackAsAStoredValue) {
    ChangeableValue<int> v;
    SaveJsonWriter writer;
    writer.BeginObject();
    writer.Write("Counter", v);
    writer.EndObject();
    EXPECT_EQ(writer.Text(), R"({"Counter":{"HasValue":false,"Value":0}})");

    SaveValue root;
    std::string error;
    ASSERT_TRUE(SaveJsonReader::TryReadObject(writer.Text(), root, error)) << error;
    // The default 9 differs from the saved 0, so the checks below show that both the value and the
    // default were replaced by the read.
    ChangeableValue<int> restored(9);
    int calls = 0;
    restored.OnValueChangedEvent.Subscribe([&](int) { ++calls; });
    ASSERT_TRUE(TryConvertField(*root.Find("Counter"), restored));
    // The text says HasValue false, yet the restored object reports a stored value.
    EXPECT_TRUE(restored.HasValue());
    EXPECT_EQ(restored.Value(), 0);
    EXPECT_EQ(restored.Default(), 0);
    EXPECT_EQ(calls, 0) << "subscriptions do not carry over to the new instance";
}

} // namespace
