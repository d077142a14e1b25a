/*
 * Registers small record, enum and class families with the reflection macros, then checks how
 * values travel between C++ objects, JSON and the type registry. Registration runs at namespace
 * scope, so the tests find their types already in the shared TypeRegistry. The serializer tests
 * fill an object from JSON and read the outcome from two places: the error count in a ReadContext
 * and the text caught by a LogCapture. The saved-field test bypasses the Serializer and calls the
 * read and write functions of the enumerated fields itself. Names given at registration are the
 * JSON keys, so renaming one changes the expected texts below.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "platform/engine/basics/Log.h"
#include "platform/reflect/Serializer.h"
#include "platform/reflect/TypeBuilder.h"

using namespace engine;
using nlohmann::json;

namespace reflecttest {

// The gap between 0 and 3 matters: the round trip expects 3 in the JSON, which an index into the
// value list (1 for Angry) could not give.
enum class Mood { Calm = 0, Angry = 3 };

// The defaulted comparison lets the round trip compare a whole record, and a vector of them, in a
// single expectation.
struct Inner {
    int a = 1;
    std::string s = "x";
    bool operator==(const Inner&) const = default;
};

// The virtual destructor makes the family polymorphic, which the dynamic_cast checks need, and
// lets the registry test delete a LevelCondition through a Condition pointer.
struct Condition {
    virtual ~Condition() = default;
    int weight = 1;
};
struct LevelCondition : Condition {
    int level = 0;
};
struct TimeCondition : Condition {
    float seconds = 0;
};

// Holds one member for each shape of value the serializer is tested on: scalars, text, enum, math
// types, nested record, lists, maps with text and number keys, optional, polymorphic pointers and
// a class reference. It has no operator==, so a new member needs its own registration, its own
// input value and its own comparison in the round trip.
struct AllKinds {
    bool b = false;
    int i = 0;
    long long l = 0;
    unsigned u = 0;
    float f = 0;
    double d = 0;
    std::string s;
    Mood mood = Mood::Calm;
    Vector2 v2{0};
    Vector3 v3{0};
    Vector4 v4{0};
    Vector2Int vi2{0};
    Vector3Int vi3{0};
    Quaternion q{1, 0, 0, 0};
    Color color;
    Rect rect;
    Inner inner;
    std::vector<int> ints;
    std::vector<Inner> inners;
    std::map<std::string, int> byName;
    std::map<int, std::string> byNumber;
    std::optional<int> maybe;
    std::vector<std::shared_ptr<Condition>> conditions;
    ClassRef screen;
};

// Save-field enumeration: class-wide saved public fields of the class itself first, then
// saved instance fields from the class to its bases; a name already taken is skipped.
struct SaveBase {
    int shared = 0;
    int baseOnly = 0;
    // Registered under the name "Count", not "count", so that it collides with the static Count of
    // SaveDerived.
    int count = 0;
    int notSaved = 0;
    static int BaseStatic;
};
// Redeclares shared, so an object carries two separate ints of that name; the base one is reached
// only as SaveBase::shared.
struct SaveDerived : SaveBase {
    int own = 0;
    int shared = 0;
    static int Version;
    static int Count;
    static int Hidden;
};
// Static members that are not inline need one definition outside the class, or taking their
// addresses in the registrations below would not link.
int SaveBase::BaseStatic = 0;
int SaveDerived::Version = 0;
int SaveDerived::Count = 0;
int SaveDerived::Hidden = 0;

// The texts name the enumerators for the registry; the serializer still writes the number.
QV_REFLECT_ENUM(Mood).Value("Calm", Mood::Calm).Value("Angry", Mood::Angry);
QV_REFLECT_RECORD(Inner).Field("a", &Inner::a).Field("s", &Inner::s);
QV_REFLECT_RECORD(Condition).Field("weight", &Condition::weight);
QV_REFLECT_TYPE(LevelCondition, Condition).Field("level", &LevelCondition::level);
QV_REFLECT_TYPE(TimeCondition, Condition).Field("seconds", &TimeCondition::seconds);
QV_REFLECT_RECORD(AllKinds)
    .Field("b", &AllKinds::b)
    .Field("i", &AllKinds::i)
    .Field("l", &AllKinds::l)
    .Field("u", &AllKinds::u)
    .Field("f", &AllKinds::f)
    .Field("d", &AllKinds::d)
    .Field("s", &AllKinds::s)
    .Field("mood", &AllKinds::mood)
    .Field("v2", &AllKinds::v2)
    .Field("v3", &AllKinds::v3)
    .Field("v4", &AllKinds::v4)
    .Field("vi2", &AllKinds::vi2)
    .Field("vi3", &AllKinds::vi3)
    .Field("q", &AllKinds::q)
    .Field("color", &AllKinds::color)
    .Field("rect", &AllKinds::rect)
    .Field("inner", &AllKinds::inner)
    .Field("ints", &AllKinds::ints)
    .Field("inners", &AllKinds::inners)
    .Field("byName", &AllKinds::byName)
    .Field("byNumber", &AllKinds::byNumber)
    .Field("maybe", &AllKinds::maybe)
    .Field("conditions", &AllKinds::conditions)
    .Field("screen", &AllKinds::screen);
// The instance fields marked FieldSaved are candidates for saving; notSaved carries no mark and
// must stay out of the list.
QV_REFLECT_RECORD(SaveBase)
    .StaticField("BaseStatic", &SaveBase::BaseStatic)
    .Field("shared", &SaveBase::shared, FieldSaved)
    .Field("baseOnly", &SaveBase::baseOnly, FieldSaved)
    .Field("Count", &SaveBase::count, FieldSaved)
    .Field("notSaved", &SaveBase::notSaved);
// For class-wide fields the mark works differently from instance fields: Version and Count are
// registered without FieldSaved and are expected in the saved list, while Hidden carries it and is
// expected to be absent.
QV_REFLECT_TYPE(SaveDerived, SaveBase)
    .StaticField("Version", &SaveDerived::Version)
    .StaticField("Count", &SaveDerived::Count)
    .StaticField("Hidden", &SaveDerived::Hidden, FieldSaved)
    .Field("own", &SaveDerived::own, FieldSaved)
    .Field("shared", &SaveDerived::shared, FieldSaved);

} // namespace reflecttest

using namespace reflecttest;

// Gives each member a value, writes the object, reads it into a fresh AllKinds and compares member
// by member, so a kind that is lost or altered shows up under its own name.
TEST(Reflection, EveryFieldKindSurvivesARoundTrip) {
    AllKinds in;
    in.b = true;
    in.i = -42;
    // 2 to the 40th is 1099511627776, so passing through a 32-bit integer would lose it.
    in.l = 1LL << 40;
    // Above the largest signed 32-bit value, 2147483647, so reading it through a plain int would
    // fail.
    in.u = 4000000000u;
    in.f = 1.25f;
    // 0.1 has no exact binary form; the exact comparison later holds only if the text carries
    // enough digits to give back the same double.
    in.d = 0.1;
    // The quotes must be escaped in the JSON text and the accented letter takes more than one byte
    // in UTF-8.
    in.s = "héllo \"world\"";
    in.mood = Mood::Angry;
    in.v2 = {1, 2};
    in.v3 = {1, 2, 3};
    in.v4 = {1, 2, 3, 4};
    in.vi2 = {-1, 5};
    in.vi3 = {7, 8, 9};
    in.q = math::Euler(10, 20, 30);
    in.color = {0.5f, 0.25f, 1, 0.75f};
    in.rect = {1, 2, 30, 40};
    in.inner = {7, "seven"};
    in.ints = {3, 1, 2};
    in.inners = {{1, "a"}, {2, "b"}};
    in.byName = {{"gold", 5}, {"gems", 2}};
    // Keys of a JSON object are text, so number keys have to be converted on the way back to int.
    in.byNumber = {{1, "one"}, {10, "ten"}};
    in.maybe = 9;
    auto level = std::make_shared<LevelCondition>();
    level->level = 4;
    level->weight = 2;
    auto time = std::make_shared<TimeCondition>();
    time->seconds = 1.5f;
    // The null entry at the end checks that an empty pointer keeps its place instead of being
    // dropped from the list.
    in.conditions = {level, time, nullptr};
    in.screen = ClassRef("LevelCondition");

    const json written = Serializer::ToJson(in);
    // Reparse from text so the round trip goes through what a file would hold.
    const json text = json::parse(written.dump());
    EXPECT_EQ(text["mood"], 3);
    // The tag records the concrete class; without it the reader could not tell a LevelCondition
    // from a plain Condition.
    EXPECT_EQ(text["conditions"][0]["type"], "LevelCondition");
    EXPECT_EQ(text["screen"], "LevelCondition");

    LogCapture log;
    AllKinds out;
    ReadContext context("test.json");
    // The target is an existing object that is filled in place, and problems are counted in the
    // context.
    Serializer::FromJson(text, out, context);
    EXPECT_EQ(context.ErrorCount(), 0) << context.FirstError();
    EXPECT_EQ(out.b, in.b);
    EXPECT_EQ(out.i, in.i);
    EXPECT_EQ(out.l, in.l);
    EXPECT_EQ(out.u, in.u);
    EXPECT_EQ(out.f, in.f);
    EXPECT_EQ(out.d, in.d);
    EXPECT_EQ(out.s, in.s);
    EXPECT_EQ(out.mood, in.mood);
    EXPECT_EQ(out.v2, in.v2);
    EXPECT_EQ(out.v3, in.v3);
    EXPECT_EQ(out.v4, in.v4);
    EXPECT_EQ(out.vi2, in.vi2);
    EXPECT_EQ(out.vi3, in.vi3);
    EXPECT_EQ(out.q, in.q);
    EXPECT_EQ(out.color, in.color);
    EXPECT_EQ(out.rect, in.rect);
    EXPECT_EQ(out.inner, in.inner);
    EXPECT_EQ(out.ints, in.ints);
    EXPECT_EQ(out.inners, in.inners);
    EXPECT_EQ(out.byName, in.byName);
    EXPECT_EQ(out.byNumber, in.byNumber);
    EXPECT_EQ(out.maybe, in.maybe);
    // An assertion and not an expectation, because the lines below index the list up to 2.
    ASSERT_EQ(out.conditions.size(), 3u);
    // The cast succeeds only if the reader built the concrete class named by the tag, not just the
    // element type of the list.
    auto* outLevel = dynamic_cast<LevelCondition*>(out.conditions[0].get());
    ASSERT_NE(outLevel, nullptr);
    EXPECT_EQ(outLevel->level, 4);
    // weight is registered on Condition, so this shows that reading a derived record also covers
    // the fields of its base.
    EXPECT_EQ(outLevel->weight, 2);
    auto* outTime = dynamic_cast<TimeCondition*>(out.conditions[1].get());
    ASSERT_NE(outTime, nullptr);
    EXPECT_EQ(outTime->seconds, 1.5f);
    EXPECT_EQ(out.conditions[2], nullptr);
    // Is asks whether the named class is of a kind: LevelCondition is a Condition but not its
    // sibling TimeCondition.
    EXPECT_TRUE(out.screen.Is<Condition>());
    EXPECT_FALSE(out.screen.Is<TimeCondition>());
}

// A record family whose members hand out shared references to themselves.
struct SharingStep : std::enable_shared_from_this<SharingStep> {
    virtual ~SharingStep() = default;
    // shared_from_this works only once a shared_ptr that knows the type owns the object; otherwise
    // it throws std::bad_weak_ptr.
    std::shared_ptr<SharingStep> Self() { return shared_from_this(); }
};
struct DelayStep : SharingStep {
    float seconds = 0;
};
struct StepList {
    std::vector<std::shared_ptr<SharingStep>> steps;
};
QV_REFLECT_RECORD(SharingStep);
QV_REFLECT_TYPE(DelayStep, SharingStep).Field("seconds", &DelayStep::seconds);
QV_REFLECT_RECORD(StepList).Field("steps", &StepList::steps);

// Guards the way the reader creates list elements: the owning shared_ptr must be made from a typed
// pointer, since one made from a void pointer would leave the self reference unset and Self()
// would throw.
TEST(Reflection, PolymorphicRecordsReadFromJsonCanShareThemselves) {
    StepList out;
    ReadContext context("steps.json");
    Serializer::FromJson(json::parse(R"({"steps": [{"type": "DelayStep", "seconds": 2}]})"), out, context);
    ASSERT_EQ(context.ErrorCount(), 0);
    ASSERT_EQ(out.steps.size(), 1u);
    std::shared_ptr<SharingStep> self = out.steps[0]->Self();
    EXPECT_EQ(self, out.steps[0]);
    EXPECT_EQ(dynamic_cast<DelayStep*>(self.get())->seconds, 2.f);
}

// A vector may come as a list or as an object with some of its components. Components left out
// keep what the target held: {9, 9, 9} read with y = 5 becomes {9, 5, 9}.
TEST(Reflection, VectorsAcceptListsAndPartialObjects) {
    AllKinds out;
    out.v3 = {9, 9, 9};
    ReadContext context("short.json");
    Serializer::FromJson(json::parse(R"({"v2": [3, 4], "v3": {"y": 5}})"), out, context);
    EXPECT_EQ(context.ErrorCount(), 0);
    EXPECT_EQ(out.v2, Vector2(3, 4));
    EXPECT_EQ(out.v3, Vector3(9, 5, 9));
}

// Feeds one faulty document at a time and expects one error that names the path of the value, with
// the target left as it was.
TEST(Reflection, BadValuesAreReportedWithFileAndPathAndKeepTheDefault) {
    struct Case {
        const char* json;
        // Part of the message to look for in the log; an empty text marks input that must be
        // accepted.
        const char* pathInMessage;
    };
    // The limits come from the target type: 3000000000 is an integer but exceeds the int maximum
    // of 2147483647, and 1e300 fits a double but not a float, which ends near 3.4e38. Numbers with
    // a fraction, or outside 64 bits, are reported as not being integers at all.
    const Case cases[] = {
        {R"({"i": "ten"})", "bad.json: $.i: expected an integer, found a string"},
        {R"({"i": 3000000000})", "$.i: number 3000000000 is out of range"},
        {R"({"b": 1})", "$.b: expected true or false"},
        {R"({"i": 1e300})", "$.i: expected an integer, found a number"},
        {R"({"i": 2.5})", "$.i: expected an integer, found a number"},
        {R"({"f": 1e300})", "$.f: number 1e+300 is out of range"},
        // One past the largest 64-bit value, written as a decimal: converting it is undefined.
        {R"({"l": 9223372036854775808.0})", "$.l: expected an integer, found a number"},
        {R"({"l": -9223372036854775809.0e3})", "$.l: expected an integer, found a number"},
        {R"({"u": -1.0})", "$.u: expected an integer, found a number"},
        {R"({"nope": 1})", "$.nope: unknown field 'nope' of AllKinds"},
        {R"({"inners": [{"a": 1}, {"a": false}]})", "$.inners[1].a: expected an integer"},
        {R"({"v3": [1, 2]})", "$.v3: expected 3 numbers"},
        {R"({"conditions": [{"type": "Inner"}]})", "$.conditions[0].type: class 'Inner' is not a kind of Condition"},
        {R"({"conditions": [{"type": "Nothing"}]})", "unknown class 'Nothing'"},
        {R"({"conditions": [{"weight": 3}]})", ""},
        {R"({"screen": "NoSuchScreen"})", "$.screen: unknown class 'NoSuchScreen'"},
        {R"({"byNumber": {"x": "a"}})", "$.byNumber.x: expected an integer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        LogCapture log;
        AllKinds out;
        // These differ from the member defaults of 0 and false, so a reader that resets a field on
        // failure is told apart from one that leaves it alone.
        out.i = 5;
        out.b = true;
        out.inner.a = 8;
        ReadContext context("bad.json");
        Serializer::FromJson(json::parse(c.json), out, context);
        if (c.pathInMessage[0] == 0) {
            // An untagged element of a concrete base is that base.
            EXPECT_EQ(context.ErrorCount(), 0);
            continue;
        }
        // Exactly one, so a single bad value must not set off follow-up errors.
        EXPECT_EQ(context.ErrorCount(), 1);
        EXPECT_TRUE(log.Contains(c.pathInMessage)) << context.FirstError();
        EXPECT_EQ(out.i, 5);
        EXPECT_TRUE(out.b);
        EXPECT_EQ(out.screen.Name(), "");
    }
}

// Checks the order and shadowing of the saved fields, then uses the same list to write and read an
// object.
TEST(Reflection, SavedFieldsFollowDeclarationOrderAndTheNearestNameWins) {
    const TypeInfo* derived = TypeRegistry::Get().Find("SaveDerived");
    ASSERT_NE(derived, nullptr);
    std::vector<std::string> names;
    for (const FieldInfo* f : derived->SavedFields()) names.push_back(f->name);
    // The class-wide "Count" of the derived class hides the base's instance "Count"; the
    // derived "shared" hides the base's; base class-wide and non-public class-wide fields
    // are left out.
    EXPECT_EQ(names, (std::vector<std::string>{"Version", "Count", "own", "shared", "baseOnly"}));
    const auto fields = derived->SavedFields();
    EXPECT_TRUE(fields[1]->isStatic);
    // Index 3 is "shared"; its owner shows that the derived member was picked.
    EXPECT_EQ(fields[3]->owner, derived);

    // Reading and writing through the enumerated fields reaches the right members.
    SaveDerived data;
    // The two members get different values, 1 and 2, so the file shows which was written.
    data.SaveBase::shared = 1;
    data.shared = 2;
    SaveDerived::Version = 7;
    WriteContext write;
    json file = json::object();
    // A field works on the class that declares it, so the object pointer is first converted to
    // that owner; for baseOnly that is the SaveBase part.
    for (const FieldInfo* f : fields) file[f->name] = f->write(derived->Upcast(&data, f->owner), write);
    EXPECT_EQ(file["shared"], 2);
    EXPECT_EQ(file["Version"], 7);

    ReadContext read("save.json");
    SaveDerived loaded;
    // Replaces the 0 just written, so the check on loaded.baseOnly proves that the read did
    // something.
    file["baseOnly"] = 11;
    for (const FieldInfo* f : fields) f->read(derived->Upcast(&loaded, f->owner), file[f->name], read);
    EXPECT_EQ(loaded.baseOnly, 11);
    EXPECT_EQ(loaded.shared, 2);
    // The hidden base member is not in the list, so nothing touches it and it keeps its 0.
    EXPECT_EQ(loaded.SaveBase::shared, 0);
}

TEST(Reflection, RegistryKnowsNamesBasesAndFactories) {
    auto& registry = TypeRegistry::Get();
    const TypeInfo* level = registry.Find("LevelCondition");
    const TypeInfo* condition = registry.Find<Condition>();
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->IsA(condition));
    EXPECT_FALSE(condition->IsA(level));
    EXPECT_EQ(level->fullName, "reflecttest.LevelCondition");
    // The factory returns a void pointer, which is cast straight to Condition, the type asked for,
    // and not to LevelCondition. The caller owns the object and has to delete it.
    void* made = registry.CreateAs("LevelCondition", condition);
    ASSERT_NE(made, nullptr);
    delete static_cast<Condition*>(made);
    LogCapture log;
    // Asking for a class outside the requested family gives null and a log message.
    EXPECT_EQ(registry.CreateAs("Inner", condition), nullptr);
    EXPECT_TRUE(log.Contains("is not a Condition"));
    // Condition itself counts along with LevelCondition and TimeCondition; registering another
    // kind of Condition changes this number.
    EXPECT_EQ(registry.DerivedFrom(condition).size(), 3u);
    EXPECT_NE(registry.Find("Transform"), nullptr);
    EXPECT_EQ(registry.Find("Mood")->enumValues.size(), 2u);
}
