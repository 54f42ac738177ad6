/*
 * Checks reading whole files through AssetFile, on real files, folders, links and a pipe made in a
 * scratch folder that goes away with the test. Contents must come back unchanged, while anything
 * but a regular file within the size limit must raise an AssetFileError. The existence check gives
 * a plain yes or no instead.
 */
#include "engine/io/AssetFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "tests/engine/io/IoTestFolder.h"

namespace engine {
namespace {

using test::IoTestFolder;

// The length 13 is passed because the literal contains a NUL; without it the string would end
// after "RIFF". An empty file is a valid read with an empty result, not an error.
TEST(AssetFileTest, ReadsEveryByteOfAFileAsBytesOrText) {
    IoTestFolder folder;
    // Bytes a text read could mangle: a NUL, a lone CR, a high byte, no final newline.
    const std::string bytes("RIFF\0\r\n\xff\x80tail", 13);
    const auto file = folder.write("sounds/odd.bin", bytes);
    const std::vector<uint8_t> read = AssetFile::read(file);
    EXPECT_EQ(std::string(read.begin(), read.end()), bytes);
    EXPECT_EQ(AssetFile::readText(file), bytes);
    EXPECT_TRUE(AssetFile::read(folder.write("empty.json", "")).empty());
    // Exactly at the limit is allowed.
    EXPECT_EQ(AssetFile::readText(file, bytes.size()), bytes);
}

TEST(AssetFileTest, RefusesWhatIsNotAWholeFileNamingTheFileAndTheProblem) {
    IoTestFolder folder;
    const auto big = folder.write("big.json", std::string(11, 'x'));
    std::filesystem::create_directories(folder.path() / "levels");
    const auto fifo = folder.path() / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto loop = folder.path() / "loop.json";
    // Link targets are relative to the folder holding the link, so this one points at itself.
    std::filesystem::create_symlink("loop.json", loop);
    const auto dangling = folder.path() / "gone.json";
    std::filesystem::create_symlink("elsewhere.json", dangling);
    struct Case {
        std::filesystem::path file;
        // Size limit in bytes for the read. It matters for big.json, where 11 bytes meet a limit
        // of 10.
        size_t limit;
        std::string problem;
    };
    // A FIFO must be refused before it is opened, or the read would wait for a writer forever.
    for (const Case& c : {Case{folder.path() / "absent.wav", 100, "does not exist"},
                          Case{folder.path() / "levels", 100, "is not a regular file"},
                          Case{fifo, 100, "is not a regular file"},
                          Case{"/dev/zero", 100, "is not a regular file"},
                          Case{big, 10, "is 11 bytes, more than the 10 allowed"},
                          Case{loop, 100, "is a symlink loop"},
                          Case{dangling, 100, "is a link to nothing ('elsewhere.json')"}}) {
        try {
            AssetFile::read(c.file, c.limit);
            ADD_FAILURE() << c.file << " was read";
        } catch (const AssetFileError& e) {
            EXPECT_EQ(e.problem(), c.problem) << c.file;
            EXPECT_EQ(e.file(), c.file);
            // The full message is the quoted path, a space and the problem, so problem() itself
            // must not name the file.
            EXPECT_EQ(std::string(e.what()), "'" + c.file.string() + "' " + c.problem);
        }
    }
}

// Writing base.json also creates the "levels" folder, which the next check relies on: it is there,
// yet does not count as a file.
TEST(AssetFileTest, OnlyARegularFileExists) {
    IoTestFolder folder;
    EXPECT_TRUE(AssetFile::exists(folder.write("levels/base.json", "{}")));
    EXPECT_FALSE(AssetFile::exists(folder.path() / "levels"));
    EXPECT_FALSE(AssetFile::exists(folder.path() / "levels" / "Level99.json"));
}

}  // namespace
}  // namespace engine
