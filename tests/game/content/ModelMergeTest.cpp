// Folding a model's fixed parts into few renderers: the parts drawn the same
// way share one mesh placed exactly where they were, and everything the game
// turns, switches or looks up by name is left standing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/common/ModelMerge.h"
#include "content/common/Shapes.h"
#include "content/templates/LevelTemplates.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshGenerator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Engine.h"

namespace {

using engine::Color;
using engine::GameObject;
using MG = engine::MeshGenerator;

glm::vec3 worldVertex(const GameObject& o, size_t i) {
    const auto& mesh = *o.getComponent<engine::MeshFilter>()->sharedMesh();
    return glm::vec3(o.transform().localToWorldMatrix() * glm::vec4(mesh.positions()[i], 1.0f));
}

size_t triangles(const GameObject& o) { return o.getComponent<engine::MeshFilter>()->sharedMesh()->triangleCount(); }

void expectNear(glm::vec3 a, glm::vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(ModelMerge, FoldsPlainPartsPerLookInPlaceAndLeavesTheRest) {
    engine::Engine engine;
    engine::World& world = engine.world();
    // A model somewhere in a moved, turned and scaled tree: the merged mesh
    // must land where the parts were, not where the world's origin is.
    GameObject& holder = world.createObject("Holder");
    holder.transform().setLocalPosition({5, 2, -3});
    holder.transform().setLocalEulerAngles({0, 30, 0});
    holder.transform().setLocalScale({2, 2, 2});
    GameObject& root = world.createObject("Boat", &holder.transform());
    root.transform().setLocalPosition({1, 0, 0});
    root.transform().setLocalEulerAngles({10, 0, 0});
    engine::Transform& t = root.transform();

    GameObject& hull = content::shape(world, "Hull", t, MG::box({1, 2, 3}), Color(0.8f, 0.1f, 0.1f), {0, 1, 0});
    GameObject& bow = content::shape(world, "Bow", t, MG::cone(0.5f, 1.0f, 6), Color(0.1f, 0.2f, 0.9f), {0, 0, 2}, {90, 0, 0});
    GameObject& lampA = content::shape(world, "LampA", t, MG::sphere(0.2f, 6, 4), Color(1, 1, 0.5f), {0, 3, 0});
    GameObject& lampB = content::shape(world, "LampB", t, MG::sphere(0.3f, 6, 4), Color(2, 0.5f, 0.5f), {0, 3, 1});
    for (GameObject* lamp : {&lampA, &lampB}) lamp->getComponent<engine::MeshRenderer>()->sharedMaterial()->setUnlit(true);

    // What must stay: a pivot with a part of its own, a tagged part, a part
    // switched off, a blended one and one that carries more than its looks.
    GameObject& pivot = world.createObject("GunPivot", &t);
    content::shape(world, "Turret", pivot.transform(), MG::box({1, 1, 1}), Color(0.8f, 0.1f, 0.1f), {0, 0, 0});
    GameObject& tower = content::shape(world, "Tower", t, MG::box({1, 1, 1}), Color(0.8f, 0.1f, 0.1f), {0, 2, 0});
    content::shape(world, "Barrel", tower.transform(), MG::box({0.1f, 0.1f, 1}), Color(0.8f, 0.1f, 0.1f), {0, 0, 1});
    GameObject& tagged = content::shape(world, "Flag", t, MG::box({1, 1, 1}), Color(0.8f, 0.1f, 0.1f), {0, 4, 0});
    tagged.setTag("Player");
    GameObject& hidden = content::shape(world, "Spare", t, MG::box({1, 1, 1}), Color(0.8f, 0.1f, 0.1f), {0, 5, 0});
    hidden.setActive(false);
    GameObject& glass = content::shape(world, "Glass", t, MG::box({1, 1, 1}), Color(0.8f, 0.1f, 0.1f, 0.5f), {0, 6, 0});
    glass.getComponent<engine::MeshRenderer>()->sharedMaterial()->setBlendMode(engine::BlendMode::Transparent);
    GameObject& beacon = content::shape(world, "Beacon", t, MG::box({1, 1, 1}), Color(0.8f, 0.1f, 0.1f), {0, 7, 0});
    beacon.addComponent<engine::Light>();

    const size_t hullVerts = hull.getComponent<engine::MeshFilter>()->sharedMesh()->vertexCount();
    const size_t lampVerts = lampA.getComponent<engine::MeshFilter>()->sharedMesh()->vertexCount();
    const glm::vec3 hullFirst = worldVertex(hull, 0), bowFirst = worldVertex(bow, 0), lampBFirst = worldVertex(lampB, 0);
    const size_t plainTriangles = triangles(hull) + triangles(bow), lampTriangles = triangles(lampA) + triangles(lampB);

    const std::vector<GameObject*> merged = content::ModelMerge::merge(root, "Patrol");
    ASSERT_EQ(merged.size(), 2u);
    GameObject& body = *merged[0];
    GameObject& lamps = *merged[1];
    EXPECT_EQ(body.name(), "Patrol body 1");
    EXPECT_EQ(lamps.name(), "Patrol body 2");
    for (GameObject* m : merged) {
        EXPECT_EQ(m->transform().parent(), &t);
        expectNear(m->transform().localPosition(), glm::vec3(0));
        expectNear(m->transform().localScale(), glm::vec3(1));
    }

    EXPECT_EQ(triangles(body), plainTriangles);
    EXPECT_EQ(triangles(lamps), lampTriangles);
    expectNear(worldVertex(body, 0), hullFirst);
    expectNear(worldVertex(body, hullVerts), bowFirst);
    expectNear(worldVertex(lamps, lampVerts), lampBFirst);

    // Colours ride on the vertices (clamped as drawn); the materials are white
    // and keep their flags.
    const auto& colours = body.getComponent<engine::MeshFilter>()->sharedMesh()->colors();
    const auto& lampColours = lamps.getComponent<engine::MeshFilter>()->sharedMesh()->colors();
    EXPECT_EQ(colours[0], glm::vec4(0.8f, 0.1f, 0.1f, 1));
    EXPECT_EQ(colours[hullVerts], glm::vec4(0.1f, 0.2f, 0.9f, 1));
    EXPECT_EQ(lampColours[lampVerts], glm::vec4(1, 0.5f, 0.5f, 1));
    const auto bodyLook = body.getComponent<engine::MeshRenderer>()->sharedMaterial();
    const auto lampLook = lamps.getComponent<engine::MeshRenderer>()->sharedMaterial();
    EXPECT_EQ(bodyLook->color(), Color::white());
    EXPECT_FALSE(bodyLook->unlit());
    EXPECT_TRUE(lampLook->unlit());

    // The replaced parts stop drawing at once and are gone after the frame.
    for (GameObject* part : {&hull, &bow, &lampA, &lampB}) EXPECT_FALSE(part->activeSelf()) << part->name();
    engine.runFrames(1);
    for (const char* gone : {"Hull", "Bow", "LampA", "LampB"}) EXPECT_EQ(t.find(gone), nullptr) << gone;
    for (const char* kept : {"GunPivot/Turret", "Tower/Barrel", "Flag", "Spare", "Glass", "Beacon"})
        EXPECT_NE(t.find(kept), nullptr) << kept;
    EXPECT_FALSE(hidden.activeSelf());

    // Nothing left to fold: a second pass adds nothing.
    EXPECT_TRUE(content::ModelMerge::merge(root).empty());
}

// The shipped models as their templates build them.
struct ModelCase {
    const char* templateName;
    size_t renderers;  // every mesh renderer in the tree, switched off or not
    std::vector<const char*> parts;  // what the game's code finds, switches or turns
};

class ShippedModels : public ::testing::TestWithParam<ModelCase> {
protected:
    engine::AudioSystem audio{std::make_unique<engine::HeadlessAudioBackend>()};
    engine::PhysicsWorld physics;
    engine::Engine engine;

    void SetUp() override {
        engine.addModule(physics);
        engine.addModule(audio);
        content::registerLevelTemplates(engine.templates());
    }
};

TEST_P(ShippedModels, DrawInFewRenderersWithTheirTrianglesAndKeepTheirNamedParts) {
    const ModelCase& c = GetParam();
    GameObject* root = engine.instantiate(c.templateName, {0, 29, 0});
    ASSERT_NE(root, nullptr);

    // Until the frame ends the parts a body replaced are still in the tree,
    // switched off: together they have exactly the body's triangles.
    size_t bodies = 0;
    for (auto* renderer : root->getComponentsInChildren<engine::MeshRenderer>(true)) {
        GameObject& body = renderer->gameObject();
        if (body.isDestroying() || body.name().find(" body ") == std::string::npos) continue;
        ++bodies;
        size_t replaced = 0;
        for (engine::Transform* sibling : body.transform().parent()->children())
            if (sibling->gameObject().isDestroying()) replaced += triangles(sibling->gameObject());
        EXPECT_EQ(triangles(body), replaced) << body.name();
    }
    EXPECT_GT(bodies, 0u);

    engine.runFrames(1);
    EXPECT_EQ(root->getComponentsInChildren<engine::MeshRenderer>(true).size(), c.renderers);
    for (const char* part : c.parts) EXPECT_NE(root->transform().find(part), nullptr) << part;
}

const std::vector<const char*> kSubmarineParts = {"MainGun", "MainGun/BarrelOut", "MainGun/SmallGunOut", "JetStart1",
                                                  "JetStart2", "JetStart3", "Head1", "Head2", "Smoke", "Explode",
                                                  "Propeller"};
const std::vector<const char*> kShipParts = {"Model", "GunPivot", "GunPivot/Muzzle", "Wreck", "Wreck/BurntHull",
                                             "Smoke"};

// A submarine: its hull, its propeller and its deck gun. A ship: the hull
// afloat, its turret and the wreck kept for sinking. A gun tower: its column,
// its gallery and its turret.
INSTANTIATE_TEST_SUITE_P(Templates, ShippedModels,
                         ::testing::Values(ModelCase{"Submarine1", 3, kSubmarineParts},
                                           ModelCase{"Submarine3", 3, kSubmarineParts},
                                           ModelCase{"Submarine6", 3, kSubmarineParts},
                                           ModelCase{"PatrolBoat", 3, kShipParts},
                                           ModelCase{"Destroyer", 3, kShipParts},
                                           ModelCase{"GunTower", 3, {"GunPivot", "GunPivot/Muzzle"}}),
                         [](const auto& info) { return std::string(info.param.templateName); });

}  // namespace
