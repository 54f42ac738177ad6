#pragma once
// A source of input events (window events, a scripted timeline) that the engine
// polls once a frame, after Input::beginFrame and before game code runs.

namespace engine {

class Input;

class InputBackend {
public:
    virtual ~InputBackend() = default;
    // Feeds every event that happened up to unscaledSeconds (seconds of unscaled
    // time since the game started) and not yet fed.
    virtual void poll(Input& input, double unscaledSeconds) = 0;
};

}  // namespace engine
