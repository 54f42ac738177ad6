#pragma once
// A small menu scene for the menu components' tests: the progress store, a
// sound manager named "SoundManager" with its music playing under it, and the
// back key pressed by the test and seen in the next frame.

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/input/InputBackend.h"
#include "engine/input/Key.h"
#include "engine/runtime/Engine.h"
#include "game/core/GameEnums.h"
#include "game/core/GameManager.h"
#include "game/core/SceneNames.h"
#include "game/menus/MenuTankScript.h"
#include "game/services/SoundManager.h"

namespace menutest {

struct BackKey : engine::InputBackend {
    bool pressed = false;
    void poll(engine::Input& input, double) override {
        if (!pressed) return;
        input.keyEvent(engine::Key::Escape, true);
        input.keyEvent(engine::Key::Escape, false);
        pressed = false;
    }
};

class MenuFixture {
protected:
    // The audio module outlives the engine, whose sources stop through it.
    engine::AudioSystem audio{std::make_unique<engine::HeadlessAudioBackend>()};
    engine::Engine engine;
    engine::HeadlessAudioBackend& recorder = *audio.headless();
    BackKey* back = nullptr;
    SoundManager* sound = nullptr;
    engine::GameObject* soundObject = nullptr;

    MenuFixture() {
        GameEnums::resetRunValues();
        MenuTankScript::stopTank = false;
        engine.addModule(audio);
        auto keys = std::make_unique<BackKey>();
        back = keys.get();
        engine.setInputBackend(std::move(keys));
        engine::World& world = engine.world();
        world.createObject("GameManager").addComponent<GameManager>();
        soundObject = &world.createObject(SceneNames::Object::SoundManager);
        sound = &soundObject->addComponent<SoundManager>();
        sound->Bg = {clip("music_menu"), clip("music_level"), clip("dive2"), clip("bubbles")};
        sound->BackGroundSource = &source("Music", "music_level", true);
        sound->ButtonClickSource = &source("Click", "click");
        sound->BlastSoundSource = &source("Blast", "blast");
        sound->ImpactSource = &source("Impact", "impact");
    }

    std::shared_ptr<const engine::AudioClip> clip(const char* name) { return audio.clips().get(name); }

    engine::AudioSource& source(const char* name, const char* clipName, bool loop = false) {
        auto& s = engine.world().createObject(name, &soundObject->transform()).addComponent<engine::AudioSource>();
        s.setClip(clip(clipName));
        s.setLoop(loop);
        return s;
    }

    // The background track the sound manager has on, by its index in Bg.
    int musicTrack() const {
        const auto& playing = sound->BackGroundSource->clip();
        for (size_t i = 0; i < sound->Bg.size(); ++i)
            if (sound->Bg[i] == playing) return static_cast<int>(i);
        return -1;
    }
};

}  // namespace menutest
