// libFuzzer harness for the level loader: any bytes as a level file (the
// shared rig of the shipped game before it). Reading may refuse them with a
// LevelFileError and nothing else; what reads must build, or be refused the
// same way. A crash, a hang, another exception or a sanitizer report is a
// fault.

#include <cstddef>
#include <cstdint>
#include <string>

#include "content/common/ContentFile.h"
#include "content/common/ContentFolders.h"
#include "content/levels/LevelFile.h"
#include "content/levels/LevelScenes.h"
#include "content/templates/LevelTemplates.h"
#include "engine/runtime/Engine.h"

namespace {

struct Harness {
    Harness() {
        content::registerLevelTemplates(engine.templates());
        base = content::readContentFile(content::ContentFolders::shipped() / "levels" / "base.json",
                                        content::LevelFile::kMaxFileBytes);
    }
    engine::Engine engine;
    std::string base;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Harness harness;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const content::LevelVocabulary vocabulary{&harness.engine.templates(), &content::levelFields()};
    try {
        content::LevelPlan plan = content::LevelFile::parse(harness.base, "base.json", text, "Level1.json", 1, vocabulary);
        harness.engine.world().clear();
        {
            auto scope = harness.engine.world().construct();
            content::LevelFile::build(plan, harness.engine.world(), harness.engine.templates());
        }
        harness.engine.world().clear();
    } catch (const content::LevelFileError&) {
        harness.engine.world().clear();
    }
    return 0;
}
