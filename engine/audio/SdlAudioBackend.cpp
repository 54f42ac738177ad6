#include "engine/audio/SdlAudioBackend.h"

#include <mutex>
#include <stdexcept>

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

// What the main thread and the audio callback share. Each side keeps its own
// working lists and swaps them with these under `lock`, so the lock is held
// for a few pointer swaps and the callback never waits on game code.
struct SdlAudioBackend::Exchange {
    std::mutex lock;
    // Main thread → audio thread.
    std::vector<VoiceMixer::Command> commands;
    std::vector<VoiceState> states;
    bool statesFresh = false;
    // Audio thread → main thread.
    std::vector<VoiceId> released;

    // Audio thread only.
    VoiceMixer mixer;
    std::vector<VoiceMixer::Command> workCommands;
    std::vector<VoiceState> workStates;
};

namespace {

void audioCallback(void* userdata, Uint8* stream, int length) {
    auto& x = *static_cast<SdlAudioBackend::Exchange*>(userdata);
    bool haveStates = false;
    {
        std::lock_guard<std::mutex> guard(x.lock);
        x.commands.swap(x.workCommands);
        if (x.statesFresh) {
            x.states.swap(x.workStates);
            x.statesFresh = false;
            haveStates = true;
        }
    }
    for (const auto& command : x.workCommands) x.mixer.apply(command);
    x.workCommands.clear();
    if (haveStates) x.mixer.applyStates(x.workStates);

    x.mixer.mix(reinterpret_cast<float*>(stream), static_cast<size_t>(length) / (2 * sizeof(float)));

    auto& released = x.mixer.released();
    if (!released.empty()) {
        std::lock_guard<std::mutex> guard(x.lock);
        x.released.insert(x.released.end(), released.begin(), released.end());
    }
    released.clear();
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open(const Options& options) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        throw std::runtime_error(std::string("SDL audio cannot start: ") + SDL_GetError());

    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    backend->exchange_ = std::make_unique<Exchange>();
    backend->exchange_->commands.reserve(256);
    backend->exchange_->workCommands.reserve(256);
    backend->exchange_->released.reserve(256);

    SDL_AudioSpec want{};
    want.freq = options.frequency;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = static_cast<Uint16>(options.bufferFrames);
    want.callback = audioCallback;
    want.userdata = backend->exchange_.get();
    SDL_AudioSpec have{};
    // The mixer resamples every voice anyway, so any device rate will do; the
    // sample format and channel count stay ours and SDL converts if it must.
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                                   SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (device == 0) {
        // The audio subsystem stays up: shutting it down joins SDL's ALSA
        // device-watch thread, which sleeps in 100 ms steps, and that wait
        // would come straight out of the time to the first frame on a machine
        // without sound. It goes with the process.
        std::string why = SDL_GetError();
        throw std::runtime_error("no sound device could be opened: " + why);
    }
    backend->device_ = device;
    backend->frequency_ = have.freq;
    backend->bufferFrames_ = have.samples;
    const char* driver = SDL_GetCurrentAudioDriver();
    backend->driver_ = driver ? driver : "";
    // The device starts paused, so the callback cannot run before this is set.
    backend->exchange_->mixer.setOutputFrequency(have.freq);
    SDL_PauseAudioDevice(device, 0);
    Log::info("Audio: SDL driver '" + backend->driver_ + "', " + std::to_string(have.freq) + " Hz stereo, " +
              std::to_string(have.samples) + "-frame buffer");
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (device_ != 0) {
        // Closing waits for a running callback to return; after that the held
        // clips can go safely.
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioBackend::startVoice(const VoiceStart& start) {
    if (!start.clip) return;
    held_[start.id] = start.clip;
    VoiceMixer::Command command;
    command.kind = VoiceMixer::Command::Kind::Start;
    command.state.id = start.id;
    command.state.pitch = start.pitch;
    command.state.loop = start.loop;
    command.clip = start.clip.get();
    staged_.push_back(command);
}

void SdlAudioBackend::stopVoice(const VoiceStop& stop) {
    if (!held_.count(stop.id)) return;
    VoiceMixer::Command command;
    // A clip that ran out by the game's clock is left to sound its last
    // samples on the device's clock, which started it a little later.
    command.kind = stop.reason == StopReason::Ended ? VoiceMixer::Command::Kind::Finish
                                                    : VoiceMixer::Command::Kind::Stop;
    command.state.id = stop.id;
    staged_.push_back(command);
}

void SdlAudioBackend::mix(std::span<const VoiceState> voices) {
    // A voice started this frame begins at this frame's gains rather than
    // ramping up from silence, which would soften its attack.
    for (auto& command : staged_) {
        if (command.kind != VoiceMixer::Command::Kind::Start) continue;
        for (const VoiceState& v : voices)
            if (v.id == command.state.id) command.state = v;
    }
    // Everything that may allocate happens outside the lock; inside it the
    // lists only change hands (the callback's earlier lists come back empty,
    // with their capacity, for reuse next frame).
    pendingStates_.assign(voices.begin(), voices.end());
    {
        std::lock_guard<std::mutex> guard(exchange_->lock);
        if (exchange_->commands.empty()) {
            exchange_->commands.swap(staged_);
        } else {
            // The callback has not run since the last frame.
            exchange_->commands.insert(exchange_->commands.end(), staged_.begin(), staged_.end());
        }
        exchange_->states.swap(pendingStates_);
        exchange_->statesFresh = true;
        exchange_->released.swap(releasedHere_);
    }
    staged_.clear();
    for (VoiceId id : releasedHere_) held_.erase(id);
    releasedHere_.clear();
}

}  // namespace engine
