// Content can author every generic value type of the framework: one template holding each,
// read from the core content pack, then copied (template copies go through the same codecs).
#include <gtest/gtest.h>

#include <functional>

#include "CoreContentFixture.h"
#include "audio/AudioSystemUnit.h"
#include "core/content/GameImpactInfo.h"
#include "core/math/curves/BezierData.h"
#include "core/math/curves/BezierDataInfo.h"
#include "core/math/collections/CustomList.h"
#include "core/math/curves/Float2Float.h"
#include "core/math/ranges/MinMaxDouble.h"
#include "core/math/ranges/MinMaxFloat.h"
#include "core/math/ranges/MinMaxInt.h"
#include "core/math/ranges/MinMaxVector3.h"
#include "core/math/MultiPlatformInfo.h"
#include "core/math/ranges/RandomData.h"
#include "core/math/collections/ValueContainer.h"
#include "core/pools/PoolPreloadInfo.h"
#include "core/state/GameState.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/Resources.h"
#include "platform/engine/basics/Log.h"
#include "platform/reflect/TypeBuilder.h"

using namespace qv;
using engine::Vector3;

// Holds the framework's value types side by side, so that one template exercises all their codecs.
// The members are public because the reflection table takes their addresses and the checks read
// them directly.
class ValueTypesHolder : public engine::Behaviour {
public:
    MinMaxFloat floatRange;
    MinMaxInt intRange;
    MinMaxDouble doubleRange;
    MinMaxVector3 vectorRange;
    Float2Float mapping;
    BezierData path;
    BezierDataInfo pathInfo;
    BezierDataHeightInfo height;
    CustomList<Vector3> vertices;
    MultiPlatformBoolInfo flag;
    MultiPlatformFloatInfo speed;
    MultiPlatformIntInfo count;
    MultiPlatformStringInfo storeId;
    // A range inside the per-platform wrapper checks that the wrapper passes its values on to the
    // codec of another type.
    MultiPlatformInfo<MinMaxInt> perPlatformRange;
    RandomData<RandomDataInfo> drops;
    RandomDataInfo dropInfo;
    ValueContainer<float, GameState> speeds;
    // Like dropInfo above, this is the entry type of a container held on its own, so it is also
    // read outside that container.
    ValueContainer<int, GameState>::StateInfo stateInfo;
    PoolPreloadInfo<engine::Transform> preload;
    GameImpactInfo impact;
};

// Content finds a member by the string given here, so each name must match the key used in the
// template. A new member needs a row here as well, or the file cannot fill it.
QV_REFLECT_TYPE(ValueTypesHolder, engine::Behaviour)
    .Field("floatRange", &ValueTypesHolder::floatRange)
    .Field("intRange", &ValueTypesHolder::intRange)
    .Field("doubleRange", &ValueTypesHolder::doubleRange)
    .Field("vectorRange", &ValueTypesHolder::vectorRange)
    .Field("mapping", &ValueTypesHolder::mapping)
    .Field("path", &ValueTypesHolder::path)
    .Field("pathInfo", &ValueTypesHolder::pathInfo)
    .Field("height", &ValueTypesHolder::height)
    .Field("vertices", &ValueTypesHolder::vertices)
    .Field("flag", &ValueTypesHolder::flag)
    .Field("speed", &ValueTypesHolder::speed)
    .Field("count", &ValueTypesHolder::count)
    .Field("storeId", &ValueTypesHolder::storeId)
    .Field("perPlatformRange", &ValueTypesHolder::perPlatformRange)
    .Field("drops", &ValueTypesHolder::drops)
    .Field("dropInfo", &ValueTypesHolder::dropInfo)
    .Field("speeds", &ValueTypesHolder::speeds)
    .Field("stateInfo", &ValueTypesHolder::stateInfo)
    .Field("preload", &ValueTypesHolder::preload)
    .Field("impact", &ValueTypesHolder::impact);

namespace {

class ValueTypesContent : public coretest::CoreContentFixture {};

// Compares a holder with the values written in the Prefabs/ValueTypes template, so the numbers
// here and in that file must change together. It runs for the template and again for its copy, and
// root is the object that owns h. A failed ASSERT leaves only this helper, so the caller still
// goes on to its next step.
void ExpectAuthored(const ValueTypesHolder& h, const engine::GameObject& root) {
    EXPECT_EQ(h.floatRange.Min, 0.5f);
    EXPECT_EQ(h.floatRange.Max, 1.5f);
    EXPECT_EQ(h.intRange.Min, -2);
    EXPECT_EQ(h.intRange.Max, 7);
    EXPECT_EQ(h.doubleRange.Max, 2e12);
    EXPECT_EQ(h.vectorRange.Z.Max, 6.f);
    EXPECT_EQ(h.mapping.Value(5), 150.f);
    // Both points must be children of the root passed in. For the copy this proves that the
    // references now lead to its own children and no longer into the template.
    EXPECT_EQ(h.path.Point1.Get(), root.transform()->GetChild(0));
    EXPECT_EQ(h.path.Point2.Get(), root.transform()->GetChild(1));
    EXPECT_FALSE(h.path.Point3);
    EXPECT_EQ(h.path.Amount, 12);
    EXPECT_EQ(h.pathInfo.Point3, Vector3(7, 8, 9));
    EXPECT_EQ(h.pathInfo.Amount, 20);
    EXPECT_EQ(h.height.Type, BezierMiddlePointHeightType::AddYToStart);
    EXPECT_EQ(h.height.Height, 1.5f);
    // The index below needs two items, hence the ASSERT. Count is 2 and Capacity is 4, so the
    // spare room has to survive reading and copying too.
    ASSERT_EQ(h.vertices.Count(), 2);
    EXPECT_EQ(h.vertices.Capacity(), 4);
    EXPECT_EQ(h.vertices[1], Vector3(0, 1, 0));
    EXPECT_TRUE(h.flag.AndroidValue());
    EXPECT_FALSE(h.flag.IosValue());
    EXPECT_EQ(h.speed.IosValue(), 3.5f);
    EXPECT_EQ(h.count.Value(), 4);
    EXPECT_EQ(h.storeId.IosValue(), "ios.item");
    EXPECT_EQ(h.perPlatformRange.IosValue().Max, 4);
    ASSERT_EQ(h.drops.Infos().size(), 2u);
    EXPECT_EQ(h.drops._summ, 4.f);
    // Comparing addresses shows that RandomInfo returns the element stored in the list and not a
    // copy of it.
    EXPECT_EQ(h.drops.RandomInfo(0.5f), &h.drops.Infos()[1]);
    EXPECT_EQ(h.dropInfo.ChancePercent, 50.f);
    EXPECT_EQ(h.speeds.GetValue(GameState::Game), 1.25f);
    EXPECT_EQ(h.speeds.GetValue(GameState::Finish), 0.5f);
    EXPECT_EQ(h.stateInfo.State, GameState::Menu);
    EXPECT_EQ(h.stateInfo.Value, 9);
    // The next line follows this reference to another object, so a null has to end the helper
    // here.
    ASSERT_NE(h.preload.PoolObject, nullptr);
    EXPECT_EQ(h.preload.PoolObject->gameObject()->GetName(), "GameContainer");
    EXPECT_EQ(h.preload.Config.PreloadType, PoolPreloadType::CountCheck);
    EXPECT_EQ(h.preload.Config.PoolInitializeCount, 3);
    EXPECT_EQ(h.impact.Taptic(), ImpactFeedback::Heavy);
    ASSERT_NE(h.impact.SfxUnit(), nullptr) << "an authored impact has its sound";
    EXPECT_EQ(h.impact.SfxUnit()->Volume, 0.5f);
    EXPECT_EQ(h.impact.Multicall().Key, "hit");
}

TEST_F(ValueTypesContent, TemplateAuthorsEveryValueTypeAndItsCopyKeepsThem) {
    // The capture must exist before Load, because it collects the errors logged while the template
    // is read. Each of them becomes a failure of its own, which names the bad field instead of
    // leaving only a wrong value further down.
    engine::LogCapture capture;
    auto root = engine::Resources::Load<engine::GameObject>("Prefabs/ValueTypes");
    ASSERT_NE(root, nullptr);
    for (const std::string& error : capture.Messages(engine::LogLevel::Error)) ADD_FAILURE() << error;
    const auto* holder = root->GetComponent<ValueTypesHolder>();
    ASSERT_NE(holder, nullptr);
    {
        // The label tells which of the two runs failed. Its block ends before the copy is made, so
        // the labels do not stack.
        SCOPED_TRACE("template");
        ExpectAuthored(*holder, *root);
    }
    engine::GameObject* copy = engine::Instantiate(root);
    ASSERT_NE(copy, nullptr);
    SCOPED_TRACE("copy");
    ExpectAuthored(*copy->GetComponent<ValueTypesHolder>(), *copy);
}

// A broken value names its JSON path and the reason, and leaves what it could not read alone.
TEST(ValueTypesFile, BrokenValuesAreReportedWithTheirPath) {
    using nlohmann::json;
    // One broken input: read runs the codec and may check what is left in its target, text is the
    // JSON, and message must be part of the first reported error.
    struct Case {
        const char* name;
        std::function<void(const json&, engine::ReadContext&)> read;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"list longer than its items",
         [](const json& j, engine::ReadContext& c) {
             // The text claims 5 items but holds one, so the count must end at 1, the number
             // really present.
             CustomList<int> list(2);
             engine::ReadValue(j, list, c);
             EXPECT_EQ(list.Count(), 1);
         },
         R"({"_items": [4], "_size": 5})", "_size is larger than _items"},
        {"wrong type inside a per-platform range",
         [](const json& j, engine::ReadContext& c) {
             // The reported path has to name both levels, the platform field and the range member
             // inside it.
             MultiPlatformInfo<MinMaxInt> range;
             engine::ReadValue(j, range, c);
         },
         R"({"_android": {"Min": "x"}})", "$._android.Min"},
        {"weighted list that is not a list",
         [](const json& j, engine::ReadContext& c) {
             RandomData<RandomDataInfo> drops;
             engine::ReadValue(j, drops, c);
             EXPECT_TRUE(drops.Infos().empty());
         },
         R"({"_infos": 3})", "$._infos"},
        {"unknown member of a state entry",
         [](const json& j, engine::ReadContext& c) {
             // State and Value are well formed here, so the surplus Extra alone has to raise the
             // error. That way a misspelt field name does not pass unnoticed.
             ValueContainer<float, GameState> table;
             engine::ReadValue(j, table, c);
         },
         R"({"_infos": [{"State": 1, "Value": 2, "Extra": 1}]})", "unknown field 'Extra' of StateInfo"},
        {"preload that is not an object",
         [](const json& j, engine::ReadContext& c) {
             PoolPreloadInfo<engine::Transform> preload;
             engine::ReadValue(j, preload, c);
             // The bare string is refused as a whole, so the config keeps the count of the
             // default.
             EXPECT_EQ(preload.Config.PoolInitializeCount, PoolPreloadConfig::Default.PoolInitializeCount);
         },
         R"("Prefabs/Coin")", "expected an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        // A fresh context per case keeps the errors of one case out of the count of the next.
        engine::ReadContext context("Values.asset.json");
        // The parsed document is a temporary that lives until this call returns, so nothing may
        // keep pointers into it afterwards.
        c.read(json::parse(c.text), context);
        // One broken value may report several errors, so the count is only a lower bound, but the
        // expected text must be in the first one.
        EXPECT_GE(context.ErrorCount(), 1);
        EXPECT_NE(context.FirstError().find(c.message), std::string::npos) << context.FirstError();
    }
}

} // namespace
