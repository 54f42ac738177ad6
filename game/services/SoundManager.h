#pragma once
// The one way the game's screens and weapons make sound: a fixed set of
// audio sources, one per kind of sound, and named operations that play them.
// It also owns the player's sound switch, stored as "Sound" (1 on, anything
// else off, absent on), read at the moment each sound plays.

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Sprite.h"

class SoundManager : public engine::Component {
public:
    // The most recently created sound manager.
    static engine::Ref<SoundManager> instance;

    // Background tracks by index; three slots unless the scene gives more.
    std::vector<std::shared_ptr<const engine::AudioClip>> Bg = std::vector<std::shared_ptr<const engine::AudioClip>>(3);
    engine::Ref<engine::AudioSource> BackGroundSource;
    engine::Ref<engine::AudioSource> LevelWinSource;
    engine::Ref<engine::AudioSource> LevelFailedSource;
    engine::Ref<engine::AudioSource> AirForceSource;
    engine::Ref<engine::AudioSource> BlastSoundSource;
    engine::Ref<engine::AudioSource> MachinGunSource;
    engine::Ref<engine::AudioSource> ButtonClickSource;
    engine::Ref<engine::AudioSource> TimmerSource;
    engine::Ref<engine::AudioSource> ImpactSource;
    engine::Ref<engine::AudioSource> dubkiSound;
    engine::Ref<engine::AudioSource> BubblesParticleSound;
    // The level's beds and sonar; a scene without them leaves them unset.
    engine::Ref<engine::AudioSource> EngineSource;    // the boat's engine hum, a loop
    engine::Ref<engine::AudioSource> AmbienceSource;  // the sea around the boat, a loop held while game time stands still
    engine::Ref<engine::AudioSource> SonarPingSource;
    // 3D sources that explosions borrow in turn, each moved to its blast.
    std::vector<engine::Ref<engine::AudioSource>> BlastVoices;
    float ambienceVolume = 0.5f;  // 0 to 1, reached over the fade-in as it starts
    float sonarPingEvery = 0.0f;  // seconds of game time between pings; 0 for none
    std::shared_ptr<engine::Sprite> SoundOnImg;   // the button's picture while sound is on
    std::shared_ptr<engine::Sprite> SoundOffImg;  // and while it is off
    engine::Ref<engine::GameObject> SoundBtn;     // may be absent

    // Is the stored switch on? Read from the store every time.
    static bool isSoundOn();

    void awake() override;
    void update() override;
    void onDestroy() override;
    const engine::MethodTable& methods() const override;
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }

    void startBackGoundMusic(int index);
    void playLevelWinMusic();
    void playLevelFailedMusic();
    void playAirForceMusic();
    void playBlastSound();
    void playMachinGun();
    void stopMachineGun();
    void playButtonClick();
    // An explosion heard from where it is: faded by distance and panned.
    // Without 3D voices it is the plain blast. A second blast asked for within
    // kSameBlastWithin metres of one in the same frame is the same explosion.
    void playBlastSoundAt(glm::vec3 where);
    static constexpr float kSameBlastWithin = 2.0f;
    void playSonarPing();
    // The engine's thrust, 0 (idle) to 1 (flat out), given each physics step
    // while the boat runs. The hum follows it smoothly and fades out when no
    // thrust has come for kEngineOffAfter seconds (the boat is gone or paused),
    // and at once when a level's result page opens.
    void setEngineThrust(float thrust);
    static constexpr float kEngineOffAfter = 0.25f;  // seconds, unscaled
    // The hum's playback rate and volume at a thrust (clamped to 0 to 1):
    // both rise with it, from a low idle rumble to a higher, louder drone.
    static float engineHumPitch(float thrust);
    static float engineHumVolume(float thrust);
    // The thrust the hum plays at now, after smoothing.
    float engineThrust() const { return thrust_; }
    void playTimmer();
    engine::Coroutine playImpactSound(float waitTime);
    void SoundBtnClick();
    // Whether the sound button shows its "on" picture.
    bool buttonShowsOn() const { return buttonShowsOn_; }

private:
    void playIfOn(const engine::Ref<engine::AudioSource>& source);
    void showButton(bool on);

    void updateAmbience(bool on);
    void updateEngine(bool on);

    bool buttonShowsOn_ = true;
    float thrust_ = 0.0f;         // smoothed
    float thrustTarget_ = 0.0f;
    double lastThrustAt_ = -1.0;  // unscaled seconds; below 0 before any
    float engineLevel_ = 0.0f;    // 0 off to 1 running, for the fade in and out
    float ambienceLevel_ = 0.0f;  // 0 to 1 over the fade-in
    float ambienceRunning_ = 1.0f;  // 1 in play, down to 0 as the game pauses
    float pingClock_ = 0.0f;
    size_t nextBlastVoice_ = 0;
    long lastBlastFrame_ = -1;
    std::vector<glm::vec3> blastsThisFrame_;  // where the blasts of lastBlastFrame_ were
};
