#pragma once

#include <atomic>
#include <charconv>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/HandlerList.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"

// One entry of a resource file list.
struct ResPackage {
    std::string MD5;
    std::string name;  // file name relative to the platform folder
    std::int32_t size = 0;
};

enum class ResourceState { OTA = 0, Local = 1, APP = 2, Package = 3, Obsolete = 4 };

struct ResourceStateObj {
    std::string name;
    std::string md5;
    ResourceState state = ResourceState::OTA;
    ResPackage pkg;
};

// A parsed resource file list.
struct VersionInfo {
    std::string curVersion;
    std::string minVersion;
    std::string appCheckVersion;
    std::string gameCheckVersion;
    // The entries by name, and their names in the order of the list's lines.
    std::map<std::string, ResPackage> files;
    std::vector<std::string> order;
};

// The version check and resource update: the file lists ("files.txt") of the application
// package, the cache and the resource server, the local version in force, the MD5 tables of
// the cache and the package, and the SDK configuration document ("sdkConfig.json") with the
// addresses it sets. Class-wide; the values live in the current runtime.
//
// The lists the asset package manager (res, below boot) reads and writes stay inline: a slot
// in the runtime that the version check fills. The routines and the documents are boot's.
class VersionManager {
public:
    // The file list inside the application package.
    static std::optional<VersionInfo>& appVersionInfo() { return lists().app; }
    // The download cache's own file list, once the local resource list has been built.
    static std::optional<VersionInfo>& coverCheckVersionInfo() { return lists().cover; }
    // The resource server's file list once it has been fetched.
    static std::optional<VersionInfo>& serverVersion() { return lists().server; }
    // Package name -> its state; empty until the version check has compared the lists. Shared
    // with the check's and the downloader's threads: hold resourceStateLock() for every use,
    // and take no other lock while holding it.
    static std::map<std::string, ResourceStateObj>& resourceStateList() { return lists().states; }
    static std::mutex& resourceStateLock() { return lists().stateLock; }
    // The resource version in force.
    static std::string& curVersion() { return lists().curVersion; }

    // The resource check's progress, published by its worker thread and read every frame by
    // the loading screen: whether a check runs, the files examined so far and the files of
    // the server list.
    static std::atomic<bool>& isProcessing() { return lists().isProcessing; }
    static std::atomic<std::int32_t>& processCnt() { return lists().processCnt; }
    static std::atomic<std::int32_t>& processMaxNum() { return lists().processMaxNum; }

    // --- File lists ---
    // A parsed list: the header (two fields: a four-part version a.b.c.d; three or more: the
    // older form whose second field's third part is the resource version), then one
    // "MD5|name|size" line per file. None for a header of fewer than two fields. A line of
    // fewer than three fields, a name listed twice and a name that is not a safe relative
    // path inside the cache (no "..", no leading "/", no "\", no drive, no control
    // character) are logged and left out.
    static std::optional<VersionInfo> LoadResPackageList(std::string_view text);
    // Whether a listed name stays inside the folder it is taken relative to.
    static bool isSafeListedName(std::string_view name);
    // The local version in force and the application package's list.
    static std::optional<VersionInfo>& localVersion();
    static std::optional<VersionInfo>& packageVersion();
    static std::string& curAppCheckVersion();
    // Name -> MD5 of the files present in the cache and in the application package.
    static std::map<std::string, std::string>& localResourceMD5List();
    static std::map<std::string, std::string>& appResourceMD5List();
    // The application package's list, its bytes; none when it is missing or unreadable.
    static std::optional<std::string> GetLocalFilesTxtBytes();
    // The cache's list, its bytes; none when there is none.
    static std::optional<std::string> GetCacheFilesTxtBytes();

    // Routines, one step per frame on the frame clock.
    // Chooses the local version: the cache's list when its resource version is at least the
    // package's, else the package's.
    static engine::Routine LoadLocalVersion();
    // The cache MD5 table of the chosen list, or of the cache's own list (then kept as
    // coverCheckVersionInfo); the loading screen follows the entries.
    static engine::Routine CreateLocalResourceMD5List(std::optional<VersionInfo> chosen);
    // The application MD5 table of the package's list (kept as appVersionInfo), after putting
    // the first loading picture on the loading screen.
    static engine::Routine CreateAppResourceMD5List();

    // --- The SDK configuration document ---
    // Reads "sdkConfig.json" of the application package: the login service address, the
    // built-in server list and the addresses of Global. A document that cannot be read (or is
    // empty, or no JSON object) is asked about in the native dialogue: OK reads it again within
    // the routine, Cancel quits.
    static engine::Routine LoadLocalSDKConfig();
    // Copies the document's addresses into Global ("/Test" appended in resource test mode).
    static void InitJObject(std::string_view documentJson);
    // The server entries as a JSON array of objects of the nine entry keys, in order.
    static std::string ServerInfoToJson(std::string_view entriesJson);
    static const std::string& GetServerList();
    // The login service address; logs "----not find authUrl----" when there is none.
    static const std::string& GetAuthUrl();
    // The local document's field as text; the default for an empty value, an unknown key or
    // no document.
    static std::string GetConfigValue(const std::string& key, const std::string& defaultValue);

    // Called with the name of each progress step; start-up attaches the step reports.
    static engine::HandlerList<void(const std::string&)>& StepDelegate();
    static void callStepDelegate(const std::string& stepName);

    // Compares dotted versions part by part as integers (a part that does not parse counts
    // as 0; the shorter is padded with 0): 1, -1 or 0.
    static int CompareVersion(const std::string& ver1, const std::string& ver2) {
        std::string_view a = ver1, b = ver2;
        while (!a.empty() || !b.empty()) {
            const long long x = nextPart(a), y = nextPart(b);
            if (x > y) return 1;
            if (x < y) return -1;
        }
        return 0;
    }

private:
    struct Lists {
        std::optional<VersionInfo> app;
        std::optional<VersionInfo> cover;
        std::optional<VersionInfo> server;
        std::map<std::string, ResourceStateObj> states;
        std::string curVersion;
        std::atomic<bool> isProcessing{false};
        std::atomic<std::int32_t> processCnt{0};
        std::atomic<std::int32_t> processMaxNum{0};
        std::mutex stateLock;
    };
    static Lists& lists() { return engine::Runtime::current().singleton<Lists>(); }

    // The number of the first dotted part of `rest` (0 when it does not parse or when `rest`
    // is used up), and `rest` moved past it and its dot.
    static long long nextPart(std::string_view& rest) {
        const auto dot = rest.find('.');
        const std::string_view part = rest.substr(0, dot);
        rest = dot == std::string_view::npos ? std::string_view() : rest.substr(dot + 1);
        long long n = 0;
        auto [p, ec] = std::from_chars(part.data(), part.data() + part.size(), n);
        if (ec != std::errc() || p != part.data() + part.size()) return 0;
        return n;
    }
};
