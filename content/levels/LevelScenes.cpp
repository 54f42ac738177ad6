#include "content/levels/LevelScenes.h"

#include <map>
#include <memory>

#include "content/common/ContentFolders.h"
#include "content/levels/LevelFile.h"
#include "content/templates/LevelTemplates.h"
#include "engine/core/FieldTable.h"
#include "engine/runtime/Engine.h"
#include "game/core/SceneNames.h"

namespace content {

std::string levelSceneName(int level) { return SceneNames::Scene::level(level); }

namespace {
std::map<int, std::string>& titles() {
    static std::map<int, std::string> byLevel;
    return byLevel;
}
}  // namespace

const std::string& levelTitle(int level) {
    static const std::string none;
    auto found = titles().find(level);
    return found == titles().end() ? none : found->second;
}

const engine::FieldCatalog& levelFields() {
    static const engine::FieldCatalog catalog = [] {
        engine::FieldCatalog c;
        registerLevelFields(c);
        return c;
    }();
    return catalog;
}

void registerLevelScenes(engine::Engine& engine) {
    registerLevelTemplates(engine.templates());
    const LevelVocabulary vocabulary{&engine.templates(), &levelFields()};
    const auto folders = ContentFolders::search();
    const std::vector<int> numbers = LevelFile::levelNumbers(folders);
    for (int n = 1; n <= kShippedLevelCount; ++n)
        if (!std::binary_search(numbers.begin(), numbers.end(), n))
            throw LevelFileError((ContentFolders::shipped() / LevelFile::levelPath(n)).string(), "the file", "-",
                                 "is missing: the game has levels 1 to " + std::to_string(kShippedLevelCount));
    for (int n : numbers) {
        auto plan = std::make_shared<const LevelPlan>(LevelFile::load(folders, n, vocabulary));
        titles()[n] = plan->title;
        engine.registerScene(levelSceneName(n),
                             [plan](engine::Engine& e) { LevelFile::build(*plan, e.world(), e.templates()); });
    }
}

}  // namespace content
