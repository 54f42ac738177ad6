#pragma once
// The one way the game's screens and weapons make sound: a fixed set of
// audio sources, one per kind of sound, and named operations that play them.
// It also owns the player's sound switch, stored as "Sound" (1 on, anything
// else off, absent on), read at the moment each sound plays.

#include <memory>
#include <vector>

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
    void playTimmer();
    engine::Coroutine playImpactSound(float waitTime);
    void SoundBtnClick();
    // Whether the sound button shows its "on" picture.
    bool buttonShowsOn() const { return buttonShowsOn_; }

private:
    void playIfOn(const engine::Ref<engine::AudioSource>& source);
    void showButton(bool on);

    bool buttonShowsOn_ = true;
};
