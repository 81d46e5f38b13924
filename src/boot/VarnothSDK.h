#pragma once

#include <string>

// The publisher SDK facade. Only the question the asset package manager asks is here so far.
class VarnothSDK {
public:
    static VarnothSDK& getInstance();

    // Whether the application package holds a file, named by its path relative to the
    // package's assets folder (the streaming-assets root here).
    bool CheckFileExistInAsset(const std::string& fileName) const;
};
