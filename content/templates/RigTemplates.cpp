#include "content/common/Icons.h"
#include "content/templates/LevelTemplates.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraShaker.h"
#include "engine/render/SmoothFollow.h"
#include "engine/runtime/Engine.h"
#include "game/core/GameManager.h"
#include "game/core/GameManger.h"
#include "game/core/SceneNames.h"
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
    sound.SoundOnImg = icons::soundOn();
    sound.SoundOffImg = icons::soundOff();
}

// The holder of the level's music, which the pause page switches off.
void levelMusic(GameObject& root) {
    auto& music = source(root, "LevelMusic", "music_level", true, 0.5f);
    music.setPlayOnAwake(true);
}

// The main camera trails the submarine the level wakes; the binocular camera
// rides on it, off until the binoculars are used.
void mainCamera(GameObject& root) {
    root.setTag(engine::Camera::kMainCameraTag);
    auto& camera = root.addComponent<engine::Camera>();
    camera.backgroundColor = kDeepWater;
    camera.fieldOfView = 60.0f;
    root.addComponent<engine::AudioListener>();
    root.addComponent<engine::CameraShaker>();
    auto& follow = root.addComponent<engine::SmoothFollow>();
    follow.targetTag = SceneNames::Tag::Player;
    follow.distance = 12.0f;
    follow.height = 4.0f;

    GameObject& bino = root.world().createObject("BinocularCamera", &root.transform());
    bino.setTag(SceneNames::Tag::BinocularCamera);
    auto& zoom = bino.addComponent<engine::Camera>();
    zoom.fieldOfView = 15.0f;
    zoom.depth = 1.0f;
    zoom.clearFlags = engine::ClearFlags::DepthOnly;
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
}

}  // namespace content
