/*
 * Checks that a resource-backed singleton is created by cloning a template from the fixture
 * content. The content must be open before the first Instance() call, because that call loads the
 * template.
 */
#include <gtest/gtest.h>

#include "core/singletons/Singleton.h"
#include "platform/assets/Content.h"
#include "platform/reflect/TypeBuilder.h"
#include "support/EngineFixture.h"

using namespace qv;

namespace {

class TemplatedService : public SingletonComponentResource<TemplatedService> {
public:
    int level = 0;
};
// Registering the field by name lets the template's data fill it in.
QV_REFLECT_TYPE(TemplatedService, engine::Behaviour).Field("level", &TemplatedService::level);

class SingletonTemplates : public qvtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        std::string error;
        ASSERT_TRUE(engine::Content::Open(std::string(QV_FIXTURES_DIR) + "/content", error)) << error;
    }
    void TearDown() override {
        // The engine goes down before the content is closed, the reverse of the set-up order.
        EngineFixture::TearDown();
        engine::Content::Close();
    }
};

} // namespace

TEST_F(SingletonTemplates, ResourceSingletonComesFromItsTemplateUnderPrefabs) {
    TemplatedService* service = TemplatedService::Instance();
    ASSERT_NE(service, nullptr);
    // The class default is 0, so 7 can only have come from the template.
    EXPECT_EQ(service->level, 7);
    EXPECT_EQ(service->gameObject()->GetName(), "TemplatedService(Clone)");
    EXPECT_EQ(service->gameObject()->scene(), engine->Scenes().DontDestroyOnLoadScene());
    EXPECT_EQ(TemplatedService::Instance(), service);
}
