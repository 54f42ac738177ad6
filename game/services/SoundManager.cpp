#include "game/services/SoundManager.h"

#include "engine/core/FieldTable.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "game/core/StoredKeys.h"
#include "engine/ui/Image.h"

engine::Ref<SoundManager> SoundManager::instance;

bool SoundManager::isSoundOn() { return engine::Engine::current().settings().getInt(StoredKeys::Sound, 1) == 1; }

const engine::MethodTable& SoundManager::methods() const {
    static const engine::MethodTable table = engine::MethodTable::of<SoundManager>()
                                                 .method("playImpactSound", &SoundManager::playImpactSound)
                                                 .method("SoundBtnClick", &SoundManager::SoundBtnClick)
                                                 .method("playButtonClick", &SoundManager::playButtonClick)
                                                 .method("playBlastSound", &SoundManager::playBlastSound)
                                                 .method("startBackGoundMusic", &SoundManager::startBackGoundMusic);
    return table;
}

void SoundManager::awake() {
    instance = this;
    showButton(isSoundOn());
}

void SoundManager::onDestroy() {
    if (instance.get() == this) instance.reset();
}

void SoundManager::update() {
    // Whatever else muted or unmuted the music, the switch decides each frame.
    if (auto* music = BackGroundSource.get()) music->setMute(!isSoundOn());
}

void SoundManager::playIfOn(const engine::Ref<engine::AudioSource>& source) {
    if (!isSoundOn()) return;
    // play() starts a sound over when it is already playing.
    if (auto* s = source.get()) s->play();
}

void SoundManager::startBackGoundMusic(int index) {
    auto* music = BackGroundSource.get();
    if (!music) return;
    if (index < 0 || index >= static_cast<int>(Bg.size())) {
        engine::Log::error("SoundManager: no background track " + std::to_string(index) + " in this scene");
        return;
    }
    music->setClip(Bg[static_cast<size_t>(index)]);
    if (isSoundOn()) music->play();
}

void SoundManager::playLevelWinMusic() { playIfOn(LevelWinSource); }
void SoundManager::playLevelFailedMusic() { playIfOn(LevelFailedSource); }
void SoundManager::playAirForceMusic() { playIfOn(AirForceSource); }
void SoundManager::playBlastSound() { playIfOn(BlastSoundSource); }
void SoundManager::playButtonClick() { playIfOn(ButtonClickSource); }

void SoundManager::playMachinGun() {
    auto* gun = MachinGunSource.get();
    if (gun && !gun->isPlaying() && isSoundOn()) gun->play();
}

void SoundManager::stopMachineGun() {
    auto* gun = MachinGunSource.get();
    if (gun && gun->isPlaying()) gun->stop();
}

void SoundManager::playTimmer() {
    auto* tick = TimmerSource.get();
    if (tick && !tick->isPlaying() && isSoundOn()) tick->play();
}

engine::Coroutine SoundManager::playImpactSound(float waitTime) {
    co_await engine::seconds(waitTime);
    playIfOn(ImpactSource);
}

void SoundManager::SoundBtnClick() {
    auto& settings = engine::Engine::current().settings();
    auto* music = BackGroundSource.get();
    if (isSoundOn()) {
        settings.setInt(StoredKeys::Sound, 0);
        showButton(false);
        if (music) music->stop();
    } else {
        settings.setInt(StoredKeys::Sound, 1);
        showButton(true);
        if (music) music->play();
    }
}

void SoundManager::showButton(bool on) {
    buttonShowsOn_ = on;
    if (auto* button = SoundBtn.get())
        if (auto* picture = button->getComponent<engine::Image>()) picture->sprite = on ? SoundOnImg : SoundOffImg;
}

// The sources are the sound manager's own parts; the scene sets the music
// source, which lives under the music holder that the pause page switches off,
// and the sound button of its pause page.
const engine::FieldTable& SoundManager::fieldTable() {
    static const engine::FieldTable table = engine::FieldTable::of<SoundManager>("SoundManager")
                                                .field("BackGroundSource", &SoundManager::BackGroundSource)
                                                .field("SoundBtn", &SoundManager::SoundBtn);
    return table;
}
