/*
 * Keeps the minimap's indicators in step with the world once a frame. After the first frame in
 * play has settled the enemy list, each frame turns the submarine's indicator, tops up the pool
 * and then hands its slots out in list order to the enemies in range. A slot belongs to no
 * particular enemy, so the one that shows a given ship can change from frame to frame.
 */
#include "game/hud/MiniMapHandler.h"

#include <glm/geometric.hpp>

#include "engine/core/MethodTable.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/runtime/Engine.h"
#include "game/core/GameManger.h"
#include "game/core/SceneNames.h"
#include "game/hud/TagList.h"

const engine::MethodTable& MiniMapHandler::methods() const {
    static const engine::MethodTable table =
        engine::MethodTable::of<MiniMapHandler>()
            .method("UpdateMinimapPositionBasedOnDistanceBetweenEnemyAndPlayer",
                    &MiniMapHandler::UpdateMinimapPositionBasedOnDistanceBetweenEnemyAndPlayer)
            .method("CheckforTotalEnemies", &MiniMapHandler::CheckforTotalEnemies);
    return table;
}

void MiniMapHandler::start() { mg_Player = world().findWithTag(SceneNames::Tag::Player); }

void MiniMapHandler::lateUpdate() {
    // A scene without a level controller has nothing that pauses the map.
    if (const GameManger* level = GameManger::instance.get())
        if (level->buttonClick != GameState::ingameState) return;
    // Reached only in play, so the tags are read once the level runs; enemies that appear later
    // are not added here. A list already filled wins over the tags.
    if (!listChecked_) {
        listChecked_ = true;
        if (_EnemyArray.empty())
            for (const std::string& tag : hud::splitTags(enemyTags))
                for (engine::GameObject* o : world().findAllWithTag(tag)) _EnemyArray.emplace_back(o);
    }
    UpdateMinimapPositionBasedOnDistanceBetweenEnemyAndPlayer();
}

void MiniMapHandler::UpdateMinimapPositionBasedOnDistanceBetweenEnemyAndPlayer() {
    const engine::GameObject* sub = mg_Player.get();
    // With no submarine there is no centre to measure from, so the indicators stay where they
    // were.
    if (!sub) return;
    const glm::vec3 p = sub->transform().position();
    if (engine::GameObject* own = mg_PlayerIndicator.get())
        own->transform().setLocalEulerAngles({0.0f, 0.0f, 10.0f - sub->transform().localEulerAngles().y});

    // Must come before the pool is dereferenced below, since the first call creates it. The count
    // includes destroyed entries, which are never removed from the list.
    CheckforTotalEnemies(static_cast<int>(_EnemyArray.size()));
    std::vector<engine::Ref<engine::GameObject>>& pool = *_arrEnemyIndicator;
    const float D = mf_MiniMapDistance;
    size_t k = 0;
    for (const auto& entry : _EnemyArray) {
        const engine::GameObject* e = entry.get();
        if (!e) continue;
        const glm::vec3 at = e->transform().position();
        // The range is measured in three dimensions but drawn flat, so a height difference alone
        // can put an enemy off the map. With D = 20, an enemy 10 east and 5 north lands at (0.5,
        // 0.25).
        if (glm::distance(at, p) <= D && k < pool.size()) {
            if (engine::GameObject* dot = pool[k].get())
                dot->transform().setLocalPosition({(at.x - p.x) / D, (at.z - p.z) / D, kIndicatorDepth});
            ++k;
        }
    }
    // Clears the slots left over from enemies that have moved out of range or gone.
    for (; k < pool.size(); ++k)
        if (engine::GameObject* dot = pool[k].get()) dot->transform().setLocalPosition(kParked);
}

void MiniMapHandler::CheckforTotalEnemies(int iTotalEnemies) {
    if (!_arrEnemyIndicator) {
        _arrEnemyIndicator.emplace();
        for (int i = 0; i < iTotalEnemies; ++i) addIndicator();
        return;
    }
    // Both the counter and the pool grow, so this adds half the shortfall.
    for (int i = 0; i < iTotalEnemies - static_cast<int>(_arrEnemyIndicator->size()); ++i) addIndicator();
}

void MiniMapHandler::addIndicator() {
    if (mg_EnemyIndicator.empty()) return;
    engine::GameObject* dot = engine::Engine::current().instantiate(mg_EnemyIndicator);
    if (!dot) return;
    // Parented first, so that the local position below is measured in the map's space.
    if (engine::GameObject* map = mg_MapBase.get()) dot->transform().setParent(&map->transform(), true);
    dot->transform().setLocalPosition({0.0f, 0.0f, 1.0f});
    _arrEnemyIndicator->emplace_back(dot);
}

// The range's lower bound stays above zero because positions are divided by it.
const engine::FieldTable& MiniMapHandler::fieldTable() {
    static const engine::FieldTable table =
        engine::FieldTable::of<MiniMapHandler>("MiniMapHandler")
            .field("mf_MiniMapDistance", &MiniMapHandler::mf_MiniMapDistance, "world units", 0.001, 100000)
            .field("_EnemyArray", &MiniMapHandler::_EnemyArray)
            .field("mg_MapBase", &MiniMapHandler::mg_MapBase)
            .required()
            .field("mg_PlayerIndicator", &MiniMapHandler::mg_PlayerIndicator)
            .field("mg_EnemyIndicator", &MiniMapHandler::mg_EnemyIndicator)
            .required()
            .field("enemyTags", &MiniMapHandler::enemyTags);
    return table;
}
