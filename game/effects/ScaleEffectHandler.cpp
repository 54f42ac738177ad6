#include "game/effects/ScaleEffectHandler.h"

#include "engine/core/FieldTable.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/Tweener.h"

void ScaleEffectHandler::onEnable() {
    // The animator would fight the tween for the pop-up's pose.
    if (engine::Animator* animator = myAnimator.get()) animator->setEnabled(false);
    engine::Tweener& tweens = engine::Engine::current().tweens();
    // Reopened halfway through its pop-in, the pop-up starts over from
    // nothing. Only the pop-in stops: a fade or a move on the same pop-up
    // carries on.
    tweens.stop(popIn_);
    transform().setLocalScale(glm::vec3(1.0f));
    engine::VectorTween pop;
    pop.value = glm::vec3(0.0f);
    pop.delay = scaleDelay;
    pop.duration = scaleTime;
    pop.onComplete = "GlidexComplete";
    pop.ignoreTimeScale = ignoreTimeScale;
    popIn_ = tweens.scaleFrom(gameObject(), pop);
}

void ScaleEffectHandler::GlidexComplete() {
    // The animator is turned on here even if it was off before the pop-in began.
    if (engine::Animator* animator = myAnimator.get()) animator->setEnabled(true);
}

const engine::MethodTable& ScaleEffectHandler::methods() const {
    static const engine::MethodTable table =
        engine::MethodTable::of<ScaleEffectHandler>().method("GlidexComplete", &ScaleEffectHandler::GlidexComplete);
    return table;
}

const engine::FieldTable& ScaleEffectHandler::fieldTable() {
    static const engine::FieldTable table = engine::FieldTable::of<ScaleEffectHandler>("ScaleEffectHandler")
                                                .field("myAnimator", &ScaleEffectHandler::myAnimator)
                                                .field("scaleTime", &ScaleEffectHandler::scaleTime, "s", 0, 60)
                                                .field("scaleDelay", &ScaleEffectHandler::scaleDelay, "s", 0, 60)
                                                .field("myVector", &ScaleEffectHandler::myVector)
                                                .field("ignoreTimeScale", &ScaleEffectHandler::ignoreTimeScale);
    return table;
}
