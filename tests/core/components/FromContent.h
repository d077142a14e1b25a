#pragma once
// Builds a hierarchy from a content-file object inside a test, the way scenes and templates
// are read, so components are authored by their declared field names.

#include <gtest/gtest.h>

#include <string>

#include "platform/assets/HierarchyReader.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/HierarchyBuild.h"

namespace coretest {

inline engine::GameObject* FromContent(engine::Engine& engine, engine::Scene* scene, const char* json) {
    // The reader keeps pointers into the document until its fields are read.
    const nlohmann::json document = nlohmann::json::parse(json);
    engine::ReadContext context("test.prefab.json");
    engine::HierarchyBuild build;
    engine::HierarchyReader reader(scene, context);
    engine::GameObject* root = reader.CreateObject(document, "");
    reader.ReadFields();
    if (root) build.AddRoot(root);
    build.Commit();
    EXPECT_EQ(context.ErrorCount(), 0) << context.FirstError();
    return root;
}

} // namespace coretest
