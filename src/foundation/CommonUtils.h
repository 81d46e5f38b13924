#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "script/CSHelper.h"

namespace engine {
class Object;
class TextAsset;
class Transform;
}  // namespace engine

namespace foundation {

// The two-way map between plain package names and the scrambled names under which a build
// may ship them. The resource layer installs its reader into CommonUtils at start-up.
class PackageNameMap {
public:
    virtual ~PackageNameMap() = default;
    virtual bool IsObfuscateAsset() const = 0;
    virtual bool IsContainOriginalFile(const std::string& name) const = 0;
    virtual bool IsContainObuscateFile(const std::string& name) const = 0;
    // The scrambled (or plain) name for a known plain (or scrambled) one, else the name.
    virtual std::string GetObuscateFilePath(const std::string& name,
                                            bool appendStreamingAssetPath) const = 0;
    virtual std::string GetOriginalFliePath(const std::string& name,
                                            bool appendStreamingAssetPath) const = 0;
};

// Static helpers the whole client calls: the script-side log lines, the roots of the
// download folder and of the application package, the choice between them for a package,
// package names from asset paths, MD5 forms, the repeating-key XOR and enciphered text
// assets.
class CommonUtils {
public:
    // Deciphers the enciphered half of a text asset with its password; "" on failure (the
    // table cipher logs the cause). Installed at start-up by the table layer.
    using TextDecipher =
        std::function<std::string(const std::string& cipherText, const std::string& password)>;

    // "LUA▲▲▲" and the text, to the script layer's logger.
    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);

    // Creates the debug overlay (hidden) when there is none; otherwise shows or hides it.
    static void showLogWindow();
    // The object's hierarchy path: the names of its ancestors and its own, joined with "/",
    // stopping below an ancestor named "UI Root"; empty for none.
    static std::string PrintPath(const engine::Object* object);
    // Sets the layer of the transform's object, with `recursive` also of every descendant.
    static void SetLayer(int layer, engine::Transform* transform, bool recursive);
    // Activates or deactivates the object only when its own flag differs.
    static void SetEngineObjectActive(engine::Object* object, bool active);
    // The results of the script function moduleName.funcName, or none without scripts.
    static std::optional<script::ScriptArgs> CallMethod(const std::string& moduleName,
                                                        const std::string& funcName,
                                                        const script::ScriptArgs& args = {});

    // Releases what has no owner: free heap goes back to the system, then the engine drops
    // the loaded assets nothing references, then the script state collects its garbage.
    // The first two are the start-up hooks of the frame clock (TimeManager::hooks()).
    static void ClearMemory();

    // The path roots, taken from the engine's application roots on first use (initPaths()
    // takes them again). All but platformName may be replaced.
    static const std::string& platformName();
    static const std::string& persistentDataPath();
    static const std::string& persistentDataUrl();
    static const std::string& streamingDataPath1();
    static const std::string& streamingDataPath();
    static const std::string& streamingDataUrl();
    static const std::string& streamingDataPathNoPlatform();
    static const std::string& streamingDataUrlNoPlatform();
    static void setPersistentDataPath(std::string value);
    static void setPersistentDataUrl(std::string value);
    static void setStreamingDataPath1(std::string value);
    static void setStreamingDataPath(std::string value);
    static void setStreamingDataUrl(std::string value);
    static void setStreamingDataPathNoPlatform(std::string value);
    static void setStreamingDataUrlNoPlatform(std::string value);
    static void initPaths();

    // The file (or URL) from which a package is opened: the downloaded copy when one exists,
    // otherwise the one in the application package. Whether the download exists is asked
    // once per path and remembered until the cache entry is cleared.
    static std::string GetAssetPath(const std::string& name);
    static std::string GetAssetUrl(const std::string& name);
    // The package's path (URL) in the application package: in the platform folder under its
    // plain name, or, when it has a scrambled name, in the assets root under that name
    // (whether it is given by its plain or by its scrambled name).
    static std::string GetMixPathInStreaming(const std::string& name);
    static std::string GetMixPathUrlInStreaming(const std::string& name);
    // Whether the active name map knows the name as a scrambled one.
    static bool isScrambledName(const std::string& name);

    // Plain -> scrambled and scrambled -> plain package names; the name itself when not
    // mapped; none (and an error line) for an absent name while the map is active.
    static std::optional<std::string> getAssetNameMixName(const std::optional<std::string>& name);
    static std::optional<std::string> getRealAbName(const std::optional<std::string>& name);
    static void setPackageNameMap(std::shared_ptr<PackageNameMap> map);
    // Moves on whenever the package names an asset path gives may have changed: a name map
    // installed or changed (its owner calls packageNamesChanged), the roots made again.
    static std::uint64_t packageNamesStamp();
    static void packageNamesChanged();

    // Package names of asset paths ("!" for "/", lower case, then the scrambled form).
    static std::string ParseAssetBundleName(std::string_view assetPath);
    static std::string ParseAssetBundleName2(std::string_view path);
    static std::string ParseLevelBundleName(std::string_view scenePath);
    static std::string ParseAssetName(std::string_view assetPath);

    static void ClearFilePathCache();
    static bool PathIsCached(const std::string& fullPath);
    static void ClearPathCacheByAssetName(const std::string& name);

    // MD5 as 32 lower-case hexadecimal digits. md5file gives none when the file cannot be
    // read, with "md5file() fail, error:" and the cause in `error`. md5 and md5file keep no
    // state and may run on several threads at once.
    static std::string md5(std::string_view text);
    static std::string md5(const std::vector<std::uint8_t>& bytes);
    static std::optional<std::string> md5file(const std::string& path,
                                              std::string* error = nullptr);

    // Each UTF-16 code unit of the content combined by exclusive or with the key's unit at
    // the same position modulo the key's length; none for an empty key. Units that form no
    // character in the result come out as U+FFFD in the UTF-8 text.
    static std::optional<std::string> XorEncrypt(std::string_view content, std::string_view key);
    // The same on an array of UTF-16 code units, in place; the array, as text.
    static std::optional<std::string> XorDecrypt(std::u16string& units, std::string_view key);

    // A text asset's bytes: "password#cipher" with a nine-character password is deciphered,
    // anything else given as it is.
    static std::vector<std::uint8_t> GetAssetBundleByte(const std::string& assetText);
    // The same for a loaded text asset; nothing for none.
    static std::vector<std::uint8_t> GetAssetBundleByte(const engine::TextAsset* asset);
    static void setTextDecipher(TextDecipher decipher);
    static bool hasTextDecipher();

    // UTF-8 <-> UTF-16 with U+FFFD for what forms no character.
    static std::u16string toUtf16(std::string_view text);
    static std::string fromUtf16(std::u16string_view units);
};

}  // namespace foundation
