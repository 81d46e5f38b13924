#pragma once

#include <map>
#include <memory>
#include <string>

#include "foundation/CommonUtils.h"

// The two-way map between the plain names the program uses and the scrambled names under
// which a build may ship its files, read once from the map file named by the platform
// configuration value "resourceInfo" and unscrambled with the value "abmixkey". Without a
// map file scrambling is off and every lookup gives its input back.
class ObfuscateAssetsReader : public foundation::PackageNameMap {
public:
    // The reader of the run, built on first use, which also installs it as the package-name
    // map of CommonUtils (the resource paths are readied through Init before their first
    // lookup, ResPaths).
    static ObfuscateAssetsReader& Instance();
    // Builds the reader when it does not exist yet.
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

    // Reads the map file named by the configuration, when there is one.
    ObfuscateAssetsReader();

    // Takes the map from the map file's text, unscrambled with `key`, and turns scrambling
    // on: lines ("\n", empty ones skipped) of "plain$scrambled", nothing trimmed.
    void readMapText(const std::string& fileText, const std::string& key);

    std::string streamingAssetPath;
    std::map<std::string, std::string> dicOriginal_Obuscate;
    std::map<std::string, std::string> dicObuscate_Original;
    bool isObfuscateAsset = false;

    // The key used when the configuration gives none. The shipped builds' key is set
    // through the configuration value "abmixkey"; this default only keeps the map readable
    // when that value is missing.
    static constexpr const char* kFallbackKey = "1357924680";
};
