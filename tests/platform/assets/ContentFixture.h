#pragma once
// A headless engine over the test content pack (tests/fixtures/content), with the small
// components and configuration asset that its files use.

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "platform/assets/Asset.h"
#include "platform/assets/Content.h"
#include "platform/engine/objects/Transform.h"
#include "support/EngineFixture.h"

namespace assettest {

class DoorConfig : public engine::ScriptableObject {
public:
    int strength = 1;
    std::vector<std::string> names;
};

// Assets that refer to each other: another configuration asset, a template.
class LinkConfig : public engine::ScriptableObject {
public:
    int strength = 0;
    std::shared_ptr<LinkConfig> next;
    std::shared_ptr<engine::GameObject> door; // a template
};

class LinkHolder : public engine::Behaviour {
public:
    std::shared_ptr<LinkConfig> link;
};

class Lock;

// A transform of a derived kind, as rect transforms are.
class PanelTransform : public engine::Transform {
public:
    float width = 0;
};

class Door : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> hinge;
    engine::Ref<Lock> lock;
    engine::Ref<engine::GameObject> self;
    engine::Ref<engine::GameObject> spawn;
    std::shared_ptr<DoorConfig> config;
    float speed = 1;
    int awakeCalls = 0;
    float speedAtAwake = 0;
    void Awake() override {
        ++awakeCalls;
        speedAtAwake = speed;
    }
};

class Lock : public engine::Behaviour {
public:
    engine::Ref<Door> door;
};

class ContentFixture : public qvtest::EngineFixture {
protected:
    void SetUp() override {
        qvtest::EngineFixture::SetUp();
        std::string error;
        ASSERT_TRUE(engine::Content::Open(std::string(QV_FIXTURES_DIR) + "/content", error)) << error;
    }
    void TearDown() override {
        qvtest::EngineFixture::TearDown();
        engine::Content::Close();
    }
};

} // namespace assettest
