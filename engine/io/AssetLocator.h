#pragma once
// Where the game's read-only files are: the assets folder (sounds/) and the
// content folder (levels/). Each is the first of these that is a folder:
//  1. the folder named for the run: --assets-dir (setAssetsFolder) or the
//     KELVADRA_ASSET_DIR variable for the assets, KELVADRA_CONTENT_DIR for the
//     content;
//  2. the installed layout, <the program's folder>/../share/kelvadra/assets
//     and .../content, wherever the prefix was installed or moved to;
//  3. in a development build only, the source tree named by the marker file
//     that the build writes beside its programs (kSourceTreeMarker); an
//     installed copy has none, so it never reads the source tree;
//  4. else the bare names "assets" and "content", which on Android are
//     looked up inside the application package.
// Files in them are read through AssetFile.

#include <filesystem>
#include <string>

namespace engine {

class AssetLocator {
public:
    static constexpr const char* kInstalledFolder = "share/kelvadra";  // under the install prefix
    static constexpr const char* kSourceTreeMarker = "kelvadra-source-tree";

    struct Root {
        std::filesystem::path folder;
        std::string from;  // how it was found, for the log: "KELVADRA_ASSET_DIR", "installed", ...
    };
    struct Roots {
        Root assets;
        Root content;
    };
    struct Inputs {
        std::filesystem::path assetsFolder;  // named for the run; empty: none
        std::string assetsNamedBy;           // the option or variable that named it
        std::filesystem::path contentFolder;
        std::string contentNamedBy;
        std::filesystem::path programFolder;  // the executable's folder; empty: unknown
    };

    // The roots those inputs lead to, as the list above says.
    static Roots locate(const Inputs& inputs);

    // This process's roots, found on first use from the folder set here, the
    // variables and the executable's location, and logged (debug) once.
    static const Roots& roots();
    static const std::filesystem::path& assets() { return roots().assets.folder; }
    static const std::filesystem::path& content() { return roots().content.folder; }
    // The assets folder given on the command line (empty: none); found anew on next use.
    static void setAssetsFolder(std::filesystem::path folder);
};

}  // namespace engine
