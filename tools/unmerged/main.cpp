// kelvadra_unmerged: the kelvadra program with every level's static scenery
// left as separate props, for measuring what merging the "Scenery" group
// saves (bench/draw_calls.py runs it beside the game with --stats). The props
// take the group's layer, so every camera that would draw the merged scenery
// draws them instead. A tool for measuring, never shipped.

#include <string>
#include <vector>

#include "app/Program.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Engine.h"
#include "game/core/SceneNames.h"

namespace {

// Puts the group's props on its own layer when the level starts, as the merge
// puts the meshes it makes, so that the chart camera draws them too.
class SceneryOnItsLayer : public engine::Component {
public:
    void start() override { spread(transform()); }

private:
    void spread(engine::Transform& node) {
        node.gameObject().setLayer(gameObject().layer());
        for (engine::Transform* child : node.children()) spread(*child);
    }
};

void leaveSceneryUnmerged(engine::Engine& engine) {
    engine.templates().add("Scenery", [](engine::GameObject& root) {
        root.setLayer(engine::Layers::nameToLayer(SceneNames::Layer::Terrain));
        root.addComponent<SceneryOnItsLayer>();
    });
}

}  // namespace

int main(int argc, char** argv) {
    return app::runProgram(std::vector<std::string>(argv + 1, argv + argc), leaveSceneryUnmerged);
}
