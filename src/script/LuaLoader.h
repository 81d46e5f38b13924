#pragma once

#include <memory>
#include <optional>
#include <string>

#include "script/lua/LuaState.h"

namespace engine {
class Package;
}

namespace script {

// The script host's file reader: script files come out of the script packages (or, in a
// development run inside the editor, from loose files on the search paths). Creating one
// makes it the binding layer's current reader.
class LuaLoader : public lua::FileReader {
public:
    LuaLoader();

    // Adds a loaded package to the map under its name (nothing for none).
    void AddBundle(const std::string& bundleName, std::shared_ptr<engine::Package> bundle);
    // The bytes of a script file (a path below the script root, ".lua" optional), or none.
    std::optional<std::string> ReadFile(const std::string& fileName) override;
    // Reads the file out of its script package, opening the package file on first use.
    std::optional<std::string> ReadZipFile(const std::string& fileName);

    // How many package files this loader opened itself (tests).
    int packageFilesOpened() const { return packageFilesOpened_; }

private:
    int packageFilesOpened_ = 0;
};

// True when the engine runs inside its editor (development runs only).
bool runsInsideEditor();

}  // namespace script
