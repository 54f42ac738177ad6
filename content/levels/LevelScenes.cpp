/*
 * Reads and checks level files once at registration, then builds scenes from the plans kept in
 * memory. Registration fills two maps of titles and briefs that the lookups read, so before it
 * runs they return empty text. The scene name helpers convert between a level number and its
 * scene's name.
 */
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
std::map<int, std::string>& briefs() {
    static std::map<int, std::string> byLevel;
    return byLevel;
}
// Uses find, so asking for an unknown level adds no entry; the shared static empty string keeps
// the returned reference valid after the call.
const std::string& lookUp(const std::map<int, std::string>& byLevel, int level) {
    static const std::string none;
    auto found = byLevel.find(level);
    return found == byLevel.end() ? none : found->second;
}
}  // namespace

const std::string& levelTitle(int level) { return lookUp(titles(), level); }
const std::string& levelBrief(int level) { return lookUp(briefs(), level); }

int levelOfScene(const std::string& sceneName) {
    const std::string prefix = SceneNames::Scene::LevelPrefix;
    if (sceneName.size() <= prefix.size() || sceneName.compare(0, prefix.size(), prefix) != 0) return 0;
    // Plain decimal without leading zeros, as the level selection writes it.
    if (sceneName[prefix.size()] == '0' || sceneName.size() > prefix.size() + 6) return 0;
    // At most six digits get here, so n peaks at 999999 and cannot overflow. "Level12" goes 1,
    // then 1 * 10 + 2 = 12; "Level3b" gives 0.
    int n = 0;
    for (size_t i = prefix.size(); i < sceneName.size(); ++i) {
        if (sceneName[i] < '0' || sceneName[i] > '9') return 0;
        n = n * 10 + (sceneName[i] - '0');
    }
    return n;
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
    const auto folders = ContentFolders::search();
    const LookFile looks = LevelFile::readLooks(folders);
    // Holds pointers, so looks must outlive the loads below; a look file without a name is passed
    // as null.
    const LevelVocabulary vocabulary{&engine.templates(), &levelFields(), looks.name.empty() ? nullptr : &looks};
    const std::vector<int> numbers = LevelFile::levelNumbers(folders);
    // The binary search needs the numbers in ascending order. Numbers above the shipped count pass
    // and are registered too.
    for (int n = 1; n <= kShippedLevelCount; ++n)
        if (!std::binary_search(numbers.begin(), numbers.end(), n))
            throw LevelFileError((ContentFolders::shipped() / LevelFile::levelPath(n)).string(), "the file", "-",
                                 "is missing: the game has levels 1 to " + std::to_string(kShippedLevelCount));
    for (int n : numbers) {
        auto plan = std::make_shared<const LevelPlan>(LevelFile::load(folders, n, vocabulary));
        titles()[n] = plan->title;
        briefs()[n] = plan->brief;
        // The lambda shares ownership of the plan, which must outlive this function; the goal
        // check needs the world already built.
        engine.registerScene(levelSceneName(n),
                             [plan](engine::Engine& e) {
                                 LevelFile::build(*plan, e.world(), e.templates());
                                 LevelFile::checkHasGoal(*plan, e.world());
                             });
    }
}

}  // namespace content
