#pragma once

#include <map>
#include <string>

#include "foundation/CommonUtils.h"

// The two-way map between the plain names the program uses and the scrambled names under
// which a build may ship its files, read once from the map file named by the platform
// configuration value "resourceInfo" and unscrambled with the value "abmixkey". Without a
// map file scrambling is off and every lookup gives its input back.
class ObfuscateAssetsReader : public foundation::PackageNameMap {
public:
    static ObfuscateAssetsReader& Instance();
    // Builds the reader when it does not exist yet and installs it as the package-name map
    // of CommonUtils.
    static void Init();

    bool IsObfuscateAsset() const override { return isObfuscateAsset; }
    bool IsContainFile(const std::string& name) const;
    bool IsContainOriginalFile(const std::string& name) const override;
    bool IsContainObuscateFile(const std::string& name) const override;
    std::string GetOriginalFliePath(const std::string& name,
                                    bool appendStreamingAssetPath) const override;
    std::string GetObuscateFilePath(const std::string& name,
                                    bool appendStreamingAssetPath) const override;
    std::string GetFilePath(const std::string& name, bool appendStreamingAssetPath) const;

    // The unscrambling of the map file: each UTF-16 code unit of the text combined by
    // exclusive or with the key's unit at the same position modulo the key's length. Its
    // own inverse. An empty key gives the text unchanged.
    static std::string Xor(const std::string& utf8, const std::string& key);

    ObfuscateAssetsReader();

    std::string streamingAssetPath;
    std::map<std::string, std::string> dicOriginal_Obuscate;
    std::map<std::string, std::string> dicObuscate_Original;
    bool isObfuscateAsset = false;

    // The key used when the configuration gives none. The shipped builds' key is set
    // through the configuration value "abmixkey"; this default only keeps the map readable
    // when that value is missing.
    static constexpr const char* kFallbackKey = "1357924680";
};
