/*
 * Fades an image's opacity by handing the work to a tween each time the component is enabled.
 * onEnable stops the previous fade, puts the image at its start opacity and starts a new tween,
 * which reports each value back to OnUpdateProcess by name. The start opacity and the tween's
 * first value both come from startAlpha, so the picture does not jump when the fade begins.
 */
#include "game/effects/FadeEffectHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Image.h"

// Returns an empty string on success and otherwise the reason for refusal, leaving m unchanged.
std::string engine::FieldTraits<FADETYPE>::write(FADETYPE& m, const FieldValue& v) {
    const int* n = std::get_if<int>(&v);
    if (!n) return "must be a whole number";
    if (*n != static_cast<int>(FADETYPE::FadeIn) && *n != static_cast<int>(FADETYPE::fadeOut))
        return "must be 0 (FadeIn) or 1 (fadeOut)";
    m = static_cast<FADETYPE>(*n);
    return {};
}

void FadeEffectHandler::onEnable() {
    // Without a picture there is nothing to fade; say so once, not every frame.
    if (!getComponent<engine::Image>()) {
        engine::Log::error("FadeEffectHandler: no image to fade on " + gameObject().name());
        return;
    }
    // Its own fade only: a pop-in or a move on the same object carries on.
    engine::Engine::current().tweens().stop(fade_);
    // Set now, so the first frame drawn already shows the start opacity.
    SetToDefaultValue();
    RequestToFadeFrom(fadeTime, fadeDelay, fadeAmount);
}

void FadeEffectHandler::SetToDefaultValue() { OnUpdateProcess(startAlpha()); }

// With FadeIn, a delay of 0.5, a time of 2 and an amount of 0.8, alpha stays 0 until 0.5 s,
// reaches 0.4 at 1.5 s and 0.8 at 2.5 s. It does not stop a running fade; onEnable does that
// before calling.
void FadeEffectHandler::RequestToFadeFrom(float _fd_time, float _fd_delay, float _fd_Amount) {
    engine::ValueTween fade;
    fade.from = startAlpha();
    fade.to = _fd_Amount;
    fade.delay = _fd_delay;
    fade.duration = _fd_time;
    fade.ease = engine::Ease::Linear;
    // Must match the name registered in methods().
    fade.onUpdate = "OnUpdateProcess";
    fade_ = engine::Engine::current().tweens().valueTo(gameObject(), fade);
}

void FadeEffectHandler::OnUpdateProcess(float _value) {
    if (auto* image = getComponent<engine::Image>()) image->color.a = _value;
}

const engine::MethodTable& FadeEffectHandler::methods() const {
    static const engine::MethodTable table = engine::MethodTable::of<FadeEffectHandler>()
                                                 .method("SetToDefaultValue", &FadeEffectHandler::SetToDefaultValue)
                                                 .method("OnUpdateProcess", &FadeEffectHandler::OnUpdateProcess);
    return table;
}

const engine::FieldTable& FadeEffectHandler::fieldTable() {
    static const engine::FieldTable table = engine::FieldTable::of<FadeEffectHandler>("FadeEffectHandler")
                                                .field("_fademode", &FadeEffectHandler::_fademode, "", 0, 1)
                                                .field("fadeAmount", &FadeEffectHandler::fadeAmount, "", 0, 1)
                                                .field("fadeTime", &FadeEffectHandler::fadeTime, "s", 0, 60)
                                                .field("fadeDelay", &FadeEffectHandler::fadeDelay, "s", 0, 60);
    return table;
}
