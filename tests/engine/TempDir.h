/*
 * Creates a uniquely named folder under the system's temporary directory on construction and
 * deletes it on destruction, so files placed through it live as long as the object.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace testing_support {

// A fresh folder for one test, removed with everything in it afterwards.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gc-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        // mkdtemp has replaced the six X characters inside the buffer, so the name is final only
        // from here on.
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        // The overload taking an error code does not throw when removal fails, which matters
        // inside a destructor.
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

}  // namespace testing_support
