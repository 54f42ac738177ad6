/*
 * Tests how CombineChildren merges the props below a group into one child per material name. The
 * fixture owns an engine and an empty group; a test hangs props under it, adds the component last
 * and ticks once, so the whole tree stands before the merge runs. The combined children are then
 * picked out by name and their mesh, material and place checked. The props are checked too: one
 * with a single material loses its renderer, one with two keeps it.
 */
#include "game/effects/CombineChildren.h"

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshGenerator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Engine.h"

namespace {

struct Merge : ::testing::Test {
    engine::Engine engine;
    engine::GameObject& group = engine.world().createObject("Scenery");

    // The looks vector must hold at least one material, since its first entry builds the renderer
    // before the whole list replaces it. The position is local to the parent, not to the world.
    engine::GameObject& prop(const char* name, engine::Transform& parent, std::vector<std::shared_ptr<engine::Material>> looks,
                             glm::vec3 at) {
        auto& o = engine.world().createObject(name, &parent);
        o.transform().setLocalPosition(at);
        o.addComponent<engine::MeshFilter>(engine::MeshGenerator::box({1, 1, 1}));
        auto& r = o.addComponent<engine::MeshRenderer>(looks[0]);
        r.setSharedMaterials(looks);
        return o;
    }
    // Looks at direct children of the group only, so a merged child placed deeper would not be
    // counted. The result keeps child order, which the tests rely on when they take index 0 for
    // the first material met.
    std::vector<engine::GameObject*> combined() {
        std::vector<engine::GameObject*> out;
        for (engine::Transform* c : group.transform().children())
            if (c->gameObject().name() == CombineChildren::kCombinedName) out.push_back(&c->gameObject());
        return out;
    }
};

TEST_F(Merge, PropsMergeIntoADrawPerMaterialNameAndAMultiMaterialPropIsLeftAlone) {
    group.transform().setPosition({100, 0, 0});
    auto grey = std::make_shared<engine::Material>("Rock", engine::Color(0.5f, 0.5f, 0.5f));
    // A separate object with the same name shows that grouping goes by name, not by pointer or
    // colour.
    auto greyToo = std::make_shared<engine::Material>("Rock", engine::Color(0.9f, 0.1f, 0.1f));  // same name, other colour
    auto sand = std::make_shared<engine::Material>("Sand", engine::Color(0.8f, 0.7f, 0.5f));
    auto& a = prop("A", group.transform(), {grey}, {0, 0, 0});
    auto& holder = engine.world().createObject("Holder", &group.transform());
    prop("B", holder.transform(), {greyToo}, {5, 0, 0});  // deeper in the tree
    prop("C", group.transform(), {sand}, {0, 5, 0});
    auto& both = prop("Both", group.transform(), {grey, sand}, {0, 0, 5});
    group.addComponent<CombineChildren>();
    engine.tick();

    const auto merged = combined();
    ASSERT_EQ(merged.size(), 2u);
    const auto* rock = merged[0]->getComponent<engine::MeshRenderer>();
    EXPECT_EQ(rock->sharedMaterial(), grey) << "one mesh for the name, drawn with the first material met";
    const auto& mesh = merged[0]->getComponent<engine::MeshFilter>()->sharedMesh();
    // A and B give two boxes. Both also wears grey, but its box must not be added, or the count
    // would be three boxes.
    EXPECT_EQ(mesh->vertexCount(), 2 * engine::MeshGenerator::box({1, 1, 1})->vertexCount());
    // The second box sits 5 along x in the group's own space.
    float maxX = -1e9f;
    for (const glm::vec3& p : mesh->positions()) maxX = std::max(maxX, p.x);
    // B's centre at 5 plus half of its 1 m box gives 5.5. Had the group's world offset of 100 been
    // baked into the vertices, this would be about 105.5 and the group's transform would shift the
    // mesh twice.
    EXPECT_NEAR(maxX, 5.5f, 1e-4f);
    EXPECT_EQ(merged[0]->transform().position(), group.transform().position());

    EXPECT_EQ(a.getComponent<engine::MeshRenderer>(), nullptr) << "the source stops drawing";
    EXPECT_NE(a.getComponent<engine::MeshFilter>(), nullptr) << "its mesh filter stays";
    EXPECT_NE(both.getComponent<engine::MeshRenderer>(), nullptr) << "two materials: untouched";
    engine.tick();
    EXPECT_EQ(combined().size(), 2u) << "once only";
}

TEST_F(Merge, AMaterialSeenOnlyOnAMultiMaterialPropStillGetsItsCombinedChildButDrawsNothing) {
    auto rock = std::make_shared<engine::Material>("Rock", engine::Color(0.5f, 0.5f, 0.5f));
    auto moss = std::make_shared<engine::Material>("Moss", engine::Color(0.2f, 0.5f, 0.2f));
    prop("A", group.transform(), {rock}, {0, 0, 0});
    auto& both = prop("Both", group.transform(), {rock, moss}, {0, 0, 5});
    group.addComponent<CombineChildren>();
    engine.tick();

    const auto merged = combined();
    ASSERT_EQ(merged.size(), 2u) << "one child for every material name met, in the order met";
    EXPECT_EQ(merged[0]->getComponent<engine::MeshRenderer>()->sharedMaterial(), rock);
    EXPECT_EQ(merged[1]->getComponent<engine::MeshRenderer>()->sharedMaterial(), moss);
    // The mesh exists but holds no vertices, so code reading the filter of this child gets a valid
    // pointer.
    const auto& empty = merged[1]->getComponent<engine::MeshFilter>()->sharedMesh();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->vertexCount(), 0u) << "no single-material prop wore moss";
    EXPECT_EQ(merged[1]->transform().localPosition(), glm::vec3(0.0f));
    EXPECT_NE(both.getComponent<engine::MeshRenderer>(), nullptr);
}

}  // namespace
