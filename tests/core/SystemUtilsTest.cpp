// Cancellation sources ended in one call, and same-named public values copied between objects
// of registered classes, also of different classes of one family.
#include <gtest/gtest.h>

#include "core/content/SystemUtils.h"
#include "platform/engine/basics/Math.h"
#include "platform/reflect/TypeBuilder.h"

using namespace qv;

namespace {

// The virtual destructor makes the class polymorphic, so the runtime class can be found through a
// base pointer. Its members cover the kinds of value a copy meets: plain fields, a container, a
// field not marked public, a static and a property.
struct CopySource {
    virtual ~CopySource() = default;
    int level = 0;
    std::string name;
    std::vector<int> scores;
    float hidden = 0;  // registered without the editor mark: not public
    static int Shared; // public class-wide
    int Doubled() const { return _doubled; }
    // The setter doubles what it gets while the getter returns the stored number. A copy made
    // through the property thus differs visibly from a raw copy of the field.
    void SetDoubled(int v) { _doubled = v * 2; }
    int _doubled = 0;
};
int CopySource::Shared = 0;

struct CopyTarget : CopySource {
    double level2 = 0;
    std::string title;
};

struct Shape {
    virtual ~Shape() = default;
};
struct RoundShape : Shape {
    int level = 0;
    std::string name;
};
struct SquareShape : Shape {
    int level = 0;
    float name = 0; // same name, another type: left alone
};

} // namespace

// _doubled is not registered itself, so a copy can reach it only through the Doubled property.
QV_REFLECT_RECORD(CopySource)
    .Field("level", &CopySource::level)
    .Field("name", &CopySource::name)
    .Field("scores", &CopySource::scores)
    .Field("hidden", &CopySource::hidden, engine::FieldNone)
    .StaticField("Shared", &CopySource::Shared, engine::FieldPublic)
    .Property("Doubled", &CopySource::Doubled, &CopySource::SetDoubled);
// Only the class's own fields are listed; level, name and scores come from the registered base.
QV_REFLECT_TYPE(CopyTarget, CopySource).Field("level2", &CopyTarget::level2).Field("title", &CopyTarget::title);
QV_REFLECT_RECORD(Shape);
// The two shapes share no fields through Shape. Values can pass between them only by matching name
// and type, which holds for level but not for name.
QV_REFLECT_TYPE(RoundShape, Shape).Field("level", &RoundShape::level).Field("name", &RoundShape::name);
QV_REFLECT_TYPE(SquareShape, Shape).Field("level", &SquareShape::level).Field("name", &SquareShape::name);

namespace {

TEST(SystemUtils, FullClearCancelsOnceThenReleases) {
    CancellationTokenSource source;
    // Taken before the clear, because the token must still report the cancellation after its
    // source is released.
    CancellationToken token = source.Token();
    int calls = 0;
    source.Register([&] { ++calls; });
    SystemUtils::FullClear(&source);
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_TRUE(source.IsReleased());
    EXPECT_EQ(calls, 1);
    // Neither this late callback nor the first one may run again, whether through Cancel or
    // through a second FullClear.
    source.Register([&] { ++calls; });
    source.Cancel();
    SystemUtils::FullClear(&source);
    EXPECT_EQ(calls, 1) << "a released source runs nothing more";
    SystemUtils::FullClear(static_cast<CancellationTokenSource*>(nullptr));
    EXPECT_FALSE(CancellationToken().IsCancellationRequested());
}

TEST(SystemUtils, CopyValuesFromTakesSameNamedPublicValuesOfTheRuntimeClasses) {
    CopyTarget from;
    from.level = 7;
    from.name = "Ada";
    from.scores = {1, 2};
    from.hidden = 3.5f;
    from.level2 = 2.5;
    from.title = "Captain";
    from.SetDoubled(5); // 10
    CopyTarget to;
    // Both objects are handed over as their base, so copying level2 and title proves that the
    // runtime classes are looked up.
    CopySource* toBase = &to;
    const CopySource* fromBase = &from;
    EXPECT_EQ(SystemUtils::CopyValuesFrom(toBase, fromBase, false), toBase);
    EXPECT_EQ(to.level, 7);
    EXPECT_EQ(to.name, "Ada");
    EXPECT_EQ(to.scores, (std::vector<int>{1, 2}));
    EXPECT_EQ(to.level2, 2.5) << "fields of the runtime class count, not only the declared one's";
    EXPECT_EQ(to.title, "Captain");
    EXPECT_EQ(to.hidden, 0.f) << "not public";
    EXPECT_EQ(to.Doubled(), 0) << "properties only when asked";
    // The source holds 10 after SetDoubled(5). The getter reads 10 and the target's setter stores
    // 20.
    SystemUtils::CopyValuesFrom(toBase, fromBase, true);
    EXPECT_EQ(to.Doubled(), 20) << "read through the source's getter, written through the target's setter";

    RoundShape round;
    round.level = 3;
    round.name = "circle";
    SquareShape square;
    square.name = 1.5f;
    Shape* target = &square;
    // The template argument is written out because the two pointers have different static types.
    SystemUtils::CopyValuesFrom<Shape>(target, &round, true);
    EXPECT_EQ(square.level, 3);
    EXPECT_EQ(square.name, 1.5f);
    EXPECT_EQ(SystemUtils::CopyValuesFrom<Shape>(nullptr, &round, true), nullptr);
}

} // namespace
