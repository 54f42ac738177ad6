#include <cmath>

#include "content/common/Icons.h"
#include "content/templates/LevelTemplates.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Layers.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraShaker.h"
#include "engine/runtime/Engine.h"
#include "game/core/GameManager.h"
#include "game/core/GameManger.h"
#include "game/core/SceneNames.h"
#include "game/effects/CombineChildren.h"
#include "game/hud/Orbit.h"
#include "game/services/SoundManager.h"

namespace content {

namespace {

using engine::GameObject;

const engine::Color kDeepWater(0.03f, 0.16f, 0.24f, 1.0f);

std::shared_ptr<const engine::AudioClip> clip(const char* name) {
    auto* audio = engine::Engine::current().module<engine::AudioSystem>();
    return audio ? audio->clips().get(name) : nullptr;
}

engine::AudioSource& source(GameObject& parent, const char* name, const char* clipName, bool loop = false,
                            float volume = 1.0f) {
    auto& s = parent.world().createObject(name, &parent.transform()).addComponent<engine::AudioSource>();
    s.setClip(clip(clipName));
    s.setLoop(loop);
    s.setVolume(volume);
    return s;
}

// One source a kind of sound; the level file hands it the music source.
void soundManager(GameObject& root) {
    auto& sound = root.addComponent<SoundManager>();
    sound.Bg = {clip("music_menu"), clip("music_level"), clip("music_garage")};
    sound.LevelWinSource = &source(root, "LevelWinSource", "win");
    sound.LevelFailedSource = &source(root, "LevelFailedSource", "fail");
    sound.AirForceSource = &source(root, "AirForceSource", "airstrike");
    sound.BlastSoundSource = &source(root, "BlastSoundSource", "blast");
    sound.MachinGunSource = &source(root, "MachinGunSource", "machinegun", true, 0.7f);
    sound.ButtonClickSource = &source(root, "ButtonClickSource", "click");
    sound.TimmerSource = &source(root, "TimmerSource", "tick");
    sound.ImpactSource = &source(root, "ImpactSource", "impact");
    sound.dubkiSound = &source(root, "dubkiSound", "dive");
    sound.BubblesParticleSound = &source(root, "BubblesParticleSound", "bubbles");
    // The level's beds start silent and come up as the manager fades them in.
    sound.EngineSource = &source(root, "EngineSource", "engine", true, 0.0f);
    sound.AmbienceSource = &source(root, "AmbienceSource", "ambience", true, 0.0f);
    sound.SonarPingSource = &source(root, "SonarPingSource", "sonar", false, 0.35f);
    sound.sonarPingEvery = 12.0f;
    // Blasts far off are heard far off: full within 20 m, half at 40 m.
    for (int k = 0; k < 4; ++k) {
        auto& voice = source(root, "BlastVoice", "blast");
        voice.setSpatialBlend(1.0f);
        voice.setMinDistance(20.0f);
        voice.setMaxDistance(400.0f);
        sound.BlastVoices.emplace_back(&voice);
    }
    sound.SoundOnImg = icons::soundOn();
    sound.SoundOffImg = icons::soundOff();
}

// The holder of the level's music, which the pause page switches off.
void levelMusic(GameObject& root) {
    auto& music = source(root, "LevelMusic", "music_level", true, 0.5f);
    music.setPlayOnAwake(true);
}

// Metres per unit of the follow camera's distance and heights: 3.5 units
// behind and 1 up is about 11 m behind and 3 m up, clear of the longest stern.
constexpr float kFollowScale = 3.2f;

// The main camera trails the submarine the level wakes and swings round it
// when the player swipes; it leaves the radar's blips and hidden markers to
// the minimap camera. The binocular camera rides on it, off until the
// binoculars are used: it sits a few metres beyond the bow, level with the
// main camera, and looks level, so the lens shows the water ahead, not the
// hull. Level with it, not down the line of sight, which would take it under
// the surface of a surfaced boat: the water's look (sky or murk, haze or fog)
// follows the main camera, and from below the surface the lens would show
// the sky over a dry seabed.
void mainCamera(GameObject& root) {
    root.setTag(engine::Camera::kMainCameraTag);
    auto& camera = root.addComponent<engine::Camera>();
    camera.backgroundColor = kDeepWater;
    camera.fieldOfView = 60.0f;
    camera.cullingMask &= ~engine::Layers::mask({SceneNames::Layer::RadarLayer, SceneNames::Layer::Invisible});
    root.addComponent<engine::AudioListener>();
    root.addComponent<engine::CameraShaker>();
    auto& follow = root.addComponent<Orbit>();
    follow.playerTag = SceneNames::Tag::Player;
    follow.scale = kFollowScale;

    GameObject& bino = root.world().createObject("BinocularCamera", &root.transform());
    bino.setTag(SceneNames::Tag::BinocularCamera);
    const float pitch = std::atan2(1.0f, 3.5f);      // the follow camera looks down at the submarine by this
    const float ahead = kFollowScale * 3.5f + 7.0f;  // metres ahead of the camera, along the level
    bino.transform().setLocalPosition({0.0f, ahead * std::sin(pitch), ahead * std::cos(pitch)});
    bino.transform().setLocalEulerAngles({-glm::degrees(pitch), 0.0f, 0.0f});
    auto& zoom = bino.addComponent<engine::Camera>();
    zoom.fieldOfView = 18.0f;
    zoom.depth = 1.0f;
    zoom.clearFlags = engine::ClearFlags::DepthOnly;
    zoom.cullingMask = camera.cullingMask;
}

}  // namespace

void registerRigTemplates(engine::TemplateRegistry& templates) {
    templates.add("ProgressStore", [](GameObject& root) { root.addComponent<GameManager>(); });
    templates.add("SoundManager", soundManager);
    templates.add("LevelMusic", levelMusic);
    templates.add("MainCamera", mainCamera);
    templates.add("LevelController", [](GameObject& root) { root.addComponent<GameManger>(); });
    // An empty holder, as the enemy group that the level wakes at its start.
    templates.add("Group", [](GameObject&) {});
    // The level's static scenery: merged into a draw per look when the level
    // starts, on the terrain layer that the chart camera draws as well.
    templates.add("Scenery", [](GameObject& root) {
        root.setLayer(engine::Layers::nameToLayer(SceneNames::Layer::Terrain));
        root.addComponent<CombineChildren>();
    });
}

}  // namespace content
