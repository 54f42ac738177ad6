#pragma once
// A fresh folder for one test under $KELVADRA_TEST_TMP (or the system temp
// folder), named after the test and the process, removed when the test is done.
// The audio and settings tests' folders are this one under their own prefix.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace engine::test {

class IoTestFolder {
public:
    explicit IoTestFolder(std::string_view prefix = "io") {
        const char* root = std::getenv("KELVADRA_TEST_TMP");
        const std::filesystem::path base =
            root && *root ? std::filesystem::path(root) : std::filesystem::temp_directory_path();
        static std::atomic<int> counter{0};
        std::string name(prefix);
        if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info())
            name += std::string("-") + info->test_suite_name() + "-" + info->name();
        for (char& c : name)
            if (c == '/' || c == ' ') c = '_';
        path_ = base / (name + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~IoTestFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    IoTestFolder(const IoTestFolder&) = delete;
    IoTestFolder& operator=(const IoTestFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Writes `bytes` to a file under the folder (making its folders) and returns its path.
    std::filesystem::path write(const std::filesystem::path& relative, const std::string& bytes) const {
        const auto file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

private:
    std::filesystem::path path_;
};

}  // namespace engine::test
