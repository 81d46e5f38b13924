/*
 * Loads a name map once and answers lookups between plain and scrambled file names in both
 * directions. The constructor finds the map file through the platform configuration, and
 * readMapText unscrambles it and fills both tables. The lookups test the on/off flag and a table
 * first, and hand the name back when there is no match. Instance keeps the one shared reader and
 * registers it with CommonUtils, so Init has to run before names are resolved there.
 */
#include "res/ObfuscateAssetsReader.h"

#include "boot/IPlatform.h"
#include "engine/AppPaths.h"
#include "engine/Files.h"
#include "engine/Runtime.h"
#include "foundation/CommonUtils.h"

namespace {

// The fallback serves twice: it is the answer when no platform is installed, and the default the
// platform is given for the key.
std::string config(const std::string& key, const std::string& fallback) {
    auto& slot = PlatformSlot::current();
    if (!slot.platform) return fallback;
    return slot.platform->GetConfigValue(key, fallback);
}

}  // namespace

// When XorEncrypt yields no result the text passes through unchanged.
std::string ObfuscateAssetsReader::Xor(const std::string& utf8, const std::string& key) {
    return foundation::CommonUtils::XorEncrypt(utf8, key).value_or(utf8);
}

ObfuscateAssetsReader& ObfuscateAssetsReader::Instance() {
    // Shared with CommonUtils, which consults it for every package name from then on.
    struct Slot {
        std::shared_ptr<ObfuscateAssetsReader> reader;
    };
    Slot& slot = engine::Runtime::current().singleton<Slot>();
    if (!slot.reader) {
        slot.reader = std::make_shared<ObfuscateAssetsReader>();
        // Installed after construction, so the packageNamesChanged call inside readMapText comes
        // before CommonUtils holds this reader.
        foundation::CommonUtils::setPackageNameMap(slot.reader);
    }
    return *slot.reader;
}

void ObfuscateAssetsReader::Init() {
    Instance();
}

ObfuscateAssetsReader::ObfuscateAssetsReader() {
    isObfuscateAsset = true;
    streamingAssetPath = engine::AppPaths::current().streamingAssetsPath();
    const std::string path = streamingAssetPath + config("resourceInfo", "");
    // The root and the configured value are joined without a separator. With no value the path is
    // the root itself, which the directory test turns into "no map".
    if (!engine::Files::exists(path) || engine::Files::isDirectory(path)) {
        isObfuscateAsset = false;
        return;
    }
    const auto text = engine::Files::readAllText(path);
    // A file that cannot be read counts as empty text: the tables stay empty, yet readMapText
    // still sets the flag.
    readMapText(text ? *text : std::string(), config("abmixkey", kFallbackKey));
}

void ObfuscateAssetsReader::readMapText(const std::string& fileText, const std::string& key) {
    const std::string plain = Xor(fileText, key);
    std::size_t start = 0;
    // With "a$b\n" (size 4) the first pass ends at 3 and sets start to 4; the second finds an
    // empty line and sets start to 5, which ends the loop.
    while (start <= plain.size()) {
        auto end = plain.find('\n', start);
        if (end == std::string::npos) end = plain.size();
        const std::string line = plain.substr(start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        // A line without "$" maps the name to the empty text; later lines win.
        const auto dollar = line.find('$');
        const std::string original = line.substr(0, dollar);
        const std::string scrambled =
            dollar == std::string::npos ? std::string() : line.substr(dollar + 1);
        const auto second = scrambled.find('$');
        // Anything after a second "$" is dropped: "a$b$c" maps a to b.
        const std::string scrambledName = scrambled.substr(0, second);
        dicOriginal_Obuscate[original] = scrambledName;
        // After "x$s" and "y$s" both plain names give s, but s gives only y.
        dicObuscate_Original[scrambledName] = original;
    }
    isObfuscateAsset = true;
    foundation::CommonUtils::packageNamesChanged();
}

bool ObfuscateAssetsReader::IsContainFile(const std::string& name) const {
    return IsContainOriginalFile(name) || IsContainObuscateFile(name);
}

bool ObfuscateAssetsReader::IsContainOriginalFile(const std::string& name) const {
    return isObfuscateAsset && dicOriginal_Obuscate.count(name) > 0;
}

bool ObfuscateAssetsReader::IsContainObuscateFile(const std::string& name) const {
    return isObfuscateAsset && dicObuscate_Original.count(name) > 0;
}

std::string ObfuscateAssetsReader::GetOriginalFliePath(const std::string& name,
                                                       bool appendStreamingAssetPath) const {
    std::string r = name;
    if (IsContainObuscateFile(name)) r = dicObuscate_Original.at(name);
    return appendStreamingAssetPath ? streamingAssetPath + "/" + r : r;
}

std::string ObfuscateAssetsReader::GetObuscateFilePath(const std::string& name,
                                                       bool appendStreamingAssetPath) const {
    std::string r = name;
    if (IsContainOriginalFile(name)) r = dicOriginal_Obuscate.at(name);
    return appendStreamingAssetPath ? streamingAssetPath + "/" + r : r;
}

std::string ObfuscateAssetsReader::GetFilePath(const std::string& name,
                                               bool appendStreamingAssetPath) const {
    // With scrambling off the root is not added even when asked for, unlike in the two methods
    // above.
    if (!isObfuscateAsset) return name;
    std::string r = name;
    if (IsContainOriginalFile(name)) r = dicOriginal_Obuscate.at(name);
    // Both tests look at the name passed in, and this one wins. With "a$b" and "b$c", "b" first
    // gives c and then ends as a.
    if (IsContainObuscateFile(name)) r = dicObuscate_Original.at(name);
    return appendStreamingAssetPath ? streamingAssetPath + "/" + r : r;
}
