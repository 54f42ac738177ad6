#include "app/GameModules.h"

namespace app {

void GameModules::attach(engine::Engine& engine) {
    engine.addModule(physics);
    engine.addModule(navigation);
    engine.addModule(audio);
}

}  // namespace app
