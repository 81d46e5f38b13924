#pragma once

#include <string>

namespace engine {

// The application's three roots, as the engine reports them: the persistent data folder
// (settings, downloaded packages), the application package / streaming folder (packages
// shipped with the application) and the temporary folder. Each run sets them (the client's
// --data and --app options; tests point them at their own folders). Paths carry no
// trailing "/".
class AppPaths {
public:
    AppPaths();

    const std::string& persistentDataPath() const { return persistentDataPath_; }
    const std::string& streamingAssetsPath() const { return streamingAssetsPath_; }
    const std::string& temporaryCachePath() const { return temporaryCachePath_; }

    void setPersistentDataPath(std::string path);
    void setStreamingAssetsPath(std::string path);
    void setTemporaryCachePath(std::string path);

    // The roots of this run (the runtime's, or the process's when no runtime exists).
    static AppPaths& current();

private:
    std::string persistentDataPath_;
    std::string streamingAssetsPath_;
    std::string temporaryCachePath_;
};

}  // namespace engine
