/*
 * Checks how AssetLocator::locate picks the assets and content folders from the program's folder
 * and optional named folders. Most tests build a throwaway directory tree through Layout, fill in
 * an Inputs, and look at the chosen folder, the `from` text that says why it was chosen, or both.
 * The order under test is a named folder, then the installed share folder, then the source tree a
 * marker points to, then bare relative names. The last test calls AssetLocator::roots() instead,
 * which takes no inputs and so depends on the marker beside the test program itself.
 */
#include "engine/io/AssetLocator.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/engine/core/Recorder.h"
#include "tests/engine/io/IoTestFolder.h"

namespace engine {
namespace {

using test::IoTestFolder;

// A prefix as `cmake --install` lays it out, a source tree, and a build
// folder beside them; each case builds the parts it needs.
struct Layout {
    // Has to stay the first member: the paths below are built from root.path() in their
    // initialisers, and members are initialised in declaration order.
    IoTestFolder root;
    std::filesystem::path prefix = root.path() / "opt" / "kelvadra";
    std::filesystem::path installedBin = prefix / "bin";
    std::filesystem::path source = root.path() / "src";
    std::filesystem::path buildDir = source / "build";
    std::filesystem::path mine = root.path() / "mine";

    void install() {
        std::filesystem::create_directories(installedBin);
        // With an absolute test root, prefix is absolute too, and joining an absolute path onto
        // another gives the absolute one. So write puts the file exactly here instead of nesting
        // it under the root a second time.
        root.write(prefix / "share/kelvadra/assets/sounds/click.wav", "w");
        root.write(prefix / "share/kelvadra/content/levels/base.json", "{}");
    }
    void sourceTree() {
        root.write(source / "assets/sounds/click.wav", "w");
        root.write(source / "content/levels/base.json", "{}");
    }
    // The marker is a text file whose one line is the source folder's path, ending in a newline
    // that must not become part of the path.
    void marker(const std::filesystem::path& at, const std::filesystem::path& names) {
        root.write(at / AssetLocator::kSourceTreeMarker, names.string() + "\n");
    }
};

TEST(AssetLocatorTest, TheInstalledLayoutWinsOverTheSourceTreeAndANamedFolderWinsOverBoth) {
    struct Case {
        const char* name;
        bool installed, sourceTree, markerBesideInstalled, named;
        std::string assetsFrom, contentFrom;
    };
    const std::string bare = "not found beside the program: looked up in the package or the working folder";
    const std::string source = "the source tree of this development build";
    for (const Case& c : {
             Case{"installed", true, false, false, false, "installed", "installed"},
             // A stray marker does not pull an installed program into a source tree.
             Case{"installed with a marker", true, true, true, false, "installed", "installed"},
             Case{"named before installed", true, false, false, true, "--assets-dir", "installed"},
             Case{"named before the source tree", false, true, true, true, "--assets-dir", source},
             Case{"a development build", false, true, true, false, source, source},
             // Without its marker a copy of the build's program knows no source tree.
             Case{"no marker", false, true, false, false, bare, bare},
         }) {
        // A new Layout for each row starts from an empty tree, so an install made for one case
        // can't satisfy the next.
        Layout layout;
        if (c.installed) layout.install();
        if (c.sourceTree) layout.sourceTree();
        const std::filesystem::path program = c.installed ? layout.installedBin : layout.buildDir;
        std::filesystem::create_directories(program);
        if (c.markerBesideInstalled) layout.marker(program, layout.source);
        std::filesystem::create_directories(layout.mine);

        AssetLocator::Inputs inputs;
        inputs.programFolder = program;
        // Only assets gets a named folder, so content in the same call still has to fall through
        // to the installed or source layout: the two roots are chosen separately.
        if (c.named) {
            inputs.assetsFolder = layout.mine;
            inputs.assetsNamedBy = "--assets-dir";
        }
        const AssetLocator::Roots roots = AssetLocator::locate(inputs);
        EXPECT_EQ(roots.assets.from, c.assetsFrom) << c.name;
        EXPECT_EQ(roots.content.from, c.contentFrom) << c.name;
        // Turns the reason text back into the folder it implies. The last return is a bare
        // relative name such as "assets", which resolves against the working folder.
        auto expected = [&](const std::string& from, const char* what) {
            if (from == "installed") return layout.prefix / "share" / "kelvadra" / what;
            if (from == source) return layout.source / what;
            if (from == "--assets-dir") return layout.mine;
            return std::filesystem::path(what);
        };
        EXPECT_EQ(roots.assets.folder, expected(c.assetsFrom, "assets")) << c.name;
        EXPECT_EQ(roots.content.folder, expected(c.contentFrom, "content")) << c.name;
    }
}

// A moved prefix is found where it now is: nothing remembers where it was installed.
TEST(AssetLocatorTest, AMovedPrefixIsFoundWhereItNowIs) {
    Layout layout;
    layout.install();
    const auto moved = layout.root.path() / "elsewhere";
    std::filesystem::rename(layout.prefix, moved);
    AssetLocator::Inputs inputs;
    inputs.programFolder = moved / "bin";
    const auto roots = AssetLocator::locate(inputs);
    EXPECT_EQ(roots.assets.folder, moved / "share" / "kelvadra" / "assets");
    EXPECT_EQ(roots.content.folder, moved / "share" / "kelvadra" / "content");
}

TEST(AssetLocatorTest, ANamedFolderThatIsNotOneIsPassedOverWithAWarning) {
    Layout layout;
    layout.install();
    testing_support::LogCapture log;
    AssetLocator::Inputs inputs;
    inputs.programFolder = layout.installedBin;
    // Two ways of not being a folder: assets names an existing regular file, content a path that
    // doesn't exist. Both must fall back to the installed folders.
    inputs.assetsFolder = layout.root.write("not-a-folder", "x");
    inputs.assetsNamedBy = "KELVADRA_ASSET_DIR";
    inputs.contentFolder = layout.root.path() / "absent";
    inputs.contentNamedBy = "KELVADRA_CONTENT_DIR";
    const auto roots = AssetLocator::locate(inputs);
    EXPECT_EQ(roots.assets.from, "installed");
    EXPECT_EQ(roots.content.from, "installed");
    EXPECT_TRUE(log->contains(LogLevel::Warning, "KELVADRA_ASSET_DIR names '" + inputs.assetsFolder.string() +
                                                     "', which is not a folder"));
    EXPECT_TRUE(log->contains(LogLevel::Warning, "KELVADRA_CONTENT_DIR names"));
}

// The test programs are development builds: they find the source tree's
// files through the marker the build writes beside them.
TEST(AssetLocatorTest, ThisBuildsProgramsFindTheSourceTreesFiles) {
    const auto& roots = AssetLocator::roots();
    EXPECT_EQ(roots.assets.from, "the source tree of this development build");
    EXPECT_TRUE(std::filesystem::is_regular_file(AssetLocator::assets() / "sounds" / "click.wav"));
    EXPECT_TRUE(std::filesystem::is_regular_file(AssetLocator::content() / "levels" / "base.json"));
}

}  // namespace
}  // namespace engine
