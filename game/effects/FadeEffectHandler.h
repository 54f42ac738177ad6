#pragma once
// A fade for menus and pictures: each time it is enabled, the image on its
// object starts transparent (FadeIn) or opaque (fadeOut), waits fadeDelay
// seconds, then moves evenly to fadeAmount opacity (0 to 1) over fadeTime
// seconds of game time. Only the image's alpha changes; its red, green and
// blue stay as the scene set them. The object needs an engine::Image.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/tween/Tweener.h"

enum class FADETYPE : int { FadeIn = 0, fadeOut = 1 };

class FadeEffectHandler : public engine::Component {
public:
    FADETYPE _fademode = FADETYPE::FadeIn;
    float fadeAmount = 1.0f;  // opacity at the end, 0 to 1
    float fadeTime = 1.0f;    // seconds of fading
    float fadeDelay = 0.0f;   // seconds at the start opacity first

    void onEnable() override;
    // Puts the image at its start opacity: 0 for FadeIn, 1 for fadeOut.
    void SetToDefaultValue();
    // Fades from the start opacity to _fd_Amount over _fd_time seconds after _fd_delay seconds.
    void RequestToFadeFrom(float _fd_time, float _fd_delay, float _fd_Amount);
    // The fade's value callback: the image's alpha becomes _value.
    void OnUpdateProcess(float _value);

    const engine::MethodTable& methods() const override;
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }

private:
    float startAlpha() const { return _fademode == FADETYPE::FadeIn ? 0.0f : 1.0f; }
    engine::TweenId fade_ = 0;  // its own fade; other tweens on the object are not its business
};

namespace engine {
// The fade's direction is set from a level file as its number, 0 or 1.
template <>
struct FieldTraits<FADETYPE> {
    static constexpr FieldKind kind = FieldKind::Int;
    static FieldValue read(const FADETYPE& m) { return static_cast<int>(m); }
    static std::string write(FADETYPE& m, const FieldValue& v);
};
}  // namespace engine
