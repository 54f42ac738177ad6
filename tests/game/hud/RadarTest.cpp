/*
 * Runs a radar in a live engine world and checks where its blips and edge markers lie and which of
 * them can be seen. The fixture puts a radar at (100, 0, 100) with a switch distance of 10; tests
 * list or tag objects, make blips with CreateRadarObjects, then run frames so the radar sorts them
 * by distance. Results are read from radarObjects and borderObjects, where one index stands for
 * the same tracked object in both, and from layers: a hidden object sits on the Invisible layer.
 */
#include "game/hud/Radar.h"

#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Engine.h"
#include "game/core/SceneNames.h"

namespace {

struct RadarFixture : ::testing::Test {
    engine::Engine engine;
    Radar* radar = nullptr;
    int shown = 0, hidden = 0;

    void SetUp() override {
        // The layer table is static and outlasts this engine, so TearDown resets it for the next
        // test.
        engine::Layers::define(10, SceneNames::Layer::RadarLayer);
        engine::Layers::define(11, SceneNames::Layer::Invisible);
        shown = engine::Layers::nameToLayer(SceneNames::Layer::RadarLayer);
        hidden = engine::Layers::nameToLayer(SceneNames::Layer::Invisible);
        // A blip whose picture is a child, as a template may build it.
        engine.templates().add("Blip", [this](engine::GameObject& root) {
            engine.world().createObject("Picture", &root.transform());
        });
        auto& o = engine.world().createObject("Radar");
        o.transform().setPosition({100, 0, 100});
        radar = &o.addComponent<Radar>();
        radar->radarMoldpiece = "Blip";
        radar->switchDistance = 10;
        auto& pivot = engine.world().createObject("Pivot", &o.transform());
        radar->helpTransform = &pivot;
    }
    void TearDown() override { engine::Layers::resetToEngineLayers(); }

    // Appends to the radar's list, so the order of calls gives the index used later in
    // radarObjects and borderObjects.
    engine::GameObject& tracked(glm::vec3 at) {
        auto& o = engine.world().createObject("Ship");
        o.transform().setPosition(at);
        radar->trackedObjects.emplace_back(&o);
        return o;
    }
    static void expectNear(glm::vec3 got, glm::vec3 want) {
        EXPECT_NEAR(got.x, want.x, 1e-4f);
        EXPECT_NEAR(got.y, want.y, 1e-4f);
        EXPECT_NEAR(got.z, want.z, 1e-4f);
    }
    // Needs at least one child. The template's picture is a child, so a layer set on the root
    // alone would leave the picture on its old one.
    static int childLayer(const engine::GameObject& o) { return o.transform().child(0)->gameObject().layer(); }
};

TEST_F(RadarFixture, NothingHappensUntilTheBlipsAreMade) {
    tracked({105, 0, 100});
    engine.runFrames(3);
    EXPECT_TRUE(radar->radarObjects.empty());
    EXPECT_TRUE(radar->borderObjects.empty());
    EXPECT_EQ(engine.world().find("Blip(Clone)"), nullptr);
}

TEST_F(RadarFixture, BlipsWithinTheCircleShowAndThoseBeyondGiveWayToAMarkerOnItsEdge) {
    engine::GameObject& near = tracked({105, 0, 100});
    tracked({100, 0, 130});
    // The offset is (-8, -6) and its length sqrt(64 + 36) = 10, which equals switchDistance: the
    // switch to a marker takes a distance above it.
    tracked({92, 0, 94});  // exactly 10 away: still within
    ASSERT_TRUE(radar->call("CreateRadarObjects"));
    engine.tick();
    ASSERT_EQ(radar->radarObjects.size(), 3u);
    ASSERT_EQ(radar->borderObjects.size(), 3u);
    struct Want {
        int blipLayer, borderLayer;
    };
    const Want want[] = {{shown, hidden}, {hidden, shown}, {shown, hidden}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const engine::GameObject& blip = *radar->radarObjects[i].get();
        const engine::GameObject& border = *radar->borderObjects[i].get();
        EXPECT_EQ(blip.layer(), want[i].blipLayer);
        EXPECT_EQ(childLayer(blip), want[i].blipLayer);
        EXPECT_EQ(border.layer(), want[i].borderLayer);
        EXPECT_EQ(childLayer(border), want[i].borderLayer);
    }
    expectNear(radar->radarObjects[1]->transform().position(), {100, 0, 130});
    // The marker lies switchDistance from the radar towards the blip: the blip is 30 away along z,
    // so the marker is at 100 + 10 = 110.
    expectNear(radar->borderObjects[1]->transform().position(), {100, 0, 110});

    // The blips mark where the objects were when they were made.
    near.transform().setPosition({200, 0, 100});
    engine.tick();
    expectNear(radar->radarObjects[0]->transform().position(), {105, 0, 100});
    EXPECT_EQ(radar->radarObjects[0]->layer(), shown);
}

TEST_F(RadarFixture, AMarkerFollowsItsBlipRoundTheCircleWhenTheRadarMoves) {
    tracked({100, 0, 130});
    radar->CreateRadarObjects();
    // From x = 130 the marker sits 10 towards x = 100, at 120.
    radar->transform().setPosition({130, 0, 130});  // the blip is now 30 to the west
    engine.tick();
    expectNear(radar->borderObjects[0]->transform().position(), {120, 0, 130});
    radar->transform().setPosition({100, 0, 125});  // within 10 again
    engine.tick();
    EXPECT_EQ(radar->borderObjects[0]->layer(), hidden);
    EXPECT_EQ(radar->radarObjects[0]->layer(), shown);
}

TEST_F(RadarFixture, WithNothingListedEachPingTracksTheTaggedObjectsAndClearsTheLastPing) {
    radar->trackedTags = "Enemy";
    auto& boat = engine.world().createObject("Boat");
    boat.setTag("Enemy");
    boat.transform().setPosition({104, 0, 100});
    radar->CreateRadarObjects();
    ASSERT_EQ(radar->radarObjects.size(), 1u);
    // Kept for comparing addresses, not for use: its object is gone after the next ping.
    engine::GameObject* firstBlip = radar->radarObjects[0].get();

    auto& second = engine.world().createObject("Boat");
    second.setTag("Enemy");
    second.transform().setPosition({100, 0, 140});
    engine.world().destroy(boat);
    engine.tick();
    radar->CreateRadarObjects();
    engine.tick();
    ASSERT_EQ(radar->radarObjects.size(), 1u) << "the sunk boat dropped out, the new one came in";
    expectNear(radar->radarObjects[0]->transform().position(), {100, 0, 140});
    int blips = 0;
    // One tracked object gives a blip and a marker, both cloned from the same template; leftovers
    // of the first ping would raise the count to 4.
    for (engine::GameObject* o : engine.world().allObjects()) blips += o->name() == "Blip(Clone)";
    EXPECT_EQ(blips, 2) << "the last ping's blip and marker are gone";
    EXPECT_NE(radar->radarObjects[0].get(), firstBlip);

    // A list the scene gives is kept: tags are only for a radar with none.
    Radar& listed = engine.world().createObject("Listed").addComponent<Radar>();
    listed.radarMoldpiece = "Blip";
    listed.trackedTags = "Enemy";
    listed.trackedObjects.emplace_back(&second);
    // A second tagged object: had the tags been used as well, the radar would hold more than one
    // blip.
    auto& extra = engine.world().createObject("Extra");
    extra.setTag("Enemy");
    listed.CreateRadarObjects();
    EXPECT_EQ(listed.radarObjects.size(), 1u);
}

}  // namespace
