#include "game/services/SoundManager.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/FieldTable.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Engine.h"
#include "game/core/GameManger.h"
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

namespace {
// The revs answer the throttle within about a third of a second, as a heavy
// shaft would, and the hum fades in and out over a fifth of a second so it
// neither starts nor stops with a step.
constexpr float kEngineLag = 0.3f;
constexpr float kEngineFade = 0.2f;
// The sea comes up slowly as a level opens.
constexpr float kAmbienceFadeIn = 1.5f;
}  // namespace

float SoundManager::engineHumPitch(float thrust) { return 0.75f + 0.5f * std::clamp(thrust, 0.0f, 1.0f); }
float SoundManager::engineHumVolume(float thrust) { return 0.2f + 0.35f * std::clamp(thrust, 0.0f, 1.0f); }

void SoundManager::update() {
    const bool on = isSoundOn();
    // Whatever else muted or unmuted the music, the switch decides each frame.
    if (auto* music = BackGroundSource.get()) music->setMute(!on);
    updateAmbience(on);
    updateEngine(on);
    if (sonarPingEvery > 0.0f && SonarPingSource.get()) {
        pingClock_ += world().time().deltaTime();
        if (pingClock_ >= sonarPingEvery) playSonarPing();
    }
}

// The sea plays on under the switch's mute, so turning sound back on finds
// it mid-swell rather than starting over; it only starts while the switch is on.
// With game time stopped (the pause page) it fades out as the hum does and
// holds where it was, to go on from there and fade back in on resume.
void SoundManager::updateAmbience(bool on) {
    auto* sea = AmbienceSource.get();
    if (!sea) return;
    const float dt = world().time().unscaledDeltaTime();
    const bool paused = world().time().timeScale() == 0.0f;
    ambienceRunning_ = std::clamp(ambienceRunning_ + (paused ? -dt : dt) / kEngineFade, 0.0f, 1.0f);
    if (paused && ambienceRunning_ <= 0.0f) {
        if (sea->isPlaying()) sea->pause();
        return;
    }
    if (sea->isPaused()) sea->unPause();
    if (on && !paused && !sea->isPlaying()) {
        ambienceLevel_ = 0.0f;
        sea->play();
    }
    ambienceLevel_ = std::min(1.0f, ambienceLevel_ + dt / kAmbienceFadeIn);
    sea->setVolume(ambienceVolume * ambienceLevel_ * ambienceRunning_);
    sea->setMute(!on);
}

void SoundManager::setEngineThrust(float thrust) {
    thrustTarget_ = std::isnan(thrust) ? 0.0f : std::clamp(thrust, 0.0f, 1.0f);
    lastThrustAt_ = world().time().unscaledTime();
}

void SoundManager::updateEngine(bool on) {
    auto* hum = EngineSource.get();
    if (!hum) return;
    const engine::Time& time = world().time();
    const float dt = time.unscaledDeltaTime();
    // Under a result page the boat's part is over, whatever the stick still says.
    const GameManger* level = GameManger::instance.get();
    const bool running = lastThrustAt_ >= 0.0 && time.unscaledTime() - lastThrustAt_ <= kEngineOffAfter &&
                         !(level && level->resultPageOpen());
    thrust_ += (thrustTarget_ - thrust_) * (1.0f - std::exp(-dt / kEngineLag));
    engineLevel_ = std::clamp(engineLevel_ + (running ? dt : -dt) / kEngineFade, 0.0f, 1.0f);
    if (engineLevel_ <= 0.0f) {
        if (hum->isPlaying()) hum->stop();
        return;
    }
    hum->setPitch(engineHumPitch(thrust_));
    hum->setVolume(engineHumVolume(thrust_) * engineLevel_);
    hum->setMute(!on);
    if (on && !hum->isPlaying()) hum->play();
}

void SoundManager::playSonarPing() {
    pingClock_ = 0.0f;
    playIfOn(SonarPingSource);
}

void SoundManager::playBlastSoundAt(glm::vec3 where) {
    if (BlastVoices.empty()) {
        playBlastSound();
        return;
    }
    if (!isSoundOn()) return;
    // Two blasts at one spot in one frame (the air strike's, and the kill it
    // made) are heard as one.
    const long frame = world().time().frameCount();
    if (frame == lastBlastFrame_)
        for (const glm::vec3& p : blastsThisFrame_)
            if (glm::distance(p, where) < kSameBlastWithin) return;
    if (frame != lastBlastFrame_) blastsThisFrame_.clear();
    lastBlastFrame_ = frame;
    blastsThisFrame_.push_back(where);
    // A voice that has finished, else the one used longest ago: a burst of
    // blasts cuts off the oldest rather than the newest.
    const size_t n = BlastVoices.size();
    engine::AudioSource* voice = nullptr;
    for (size_t k = 0; k < n && !voice; ++k) {
        const size_t at = (nextBlastVoice_ + k) % n;
        engine::AudioSource* s = BlastVoices[at].get();
        if (s && !s->isPlaying()) voice = s, nextBlastVoice_ = (at + 1) % n;
    }
    if (!voice) {
        voice = BlastVoices[nextBlastVoice_].get();
        nextBlastVoice_ = (nextBlastVoice_ + 1) % n;
    }
    if (!voice) {
        playBlastSound();
        return;
    }
    voice->transform().setPosition(where);
    voice->play();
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
