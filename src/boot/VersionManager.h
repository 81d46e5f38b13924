#pragma once

#include <atomic>
#include <charconv>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "boot/Downloader.h"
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
    // Every digest the list holds (two files of the same content are both listed).
    std::set<std::string> digests;
};

// What one resource check found to download before play: the files in the order of the
// server list and their total size in bytes. Each caller of the check owns one.
struct DownloadCommon {
    float updateTotalSize = 0.0f;
    std::deque<ResPackage> updateQueue;
};

// One server entry of the configuration and server list documents.
struct ServerJsonInfo {
    std::int32_t id = 0;
    std::string name;
    std::int32_t port = 0;
    std::string ip;
    std::int32_t state = 2;
    std::int32_t orders = 0;
    std::int32_t isRecommend = 0;
    std::int64_t openTime = 0;
    std::string servicesUrl;
};

// A configuration or server list document as read: its top-level texts by key and its two
// server lists (serversList absent when the document has none).
struct ServerJsonData {
    std::map<std::string, std::string> texts;
    std::optional<std::vector<ServerJsonInfo>> serversList;
    std::vector<ServerJsonInfo> checkerversList;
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
    // The longest server list document taken: far above any list of servers.
    static constexpr std::int64_t kMaxServerListBytes = std::int64_t{4} << 20;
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
    // Whether the last check ended early on a failure; its results are then incomplete.
    // Published before isProcessing is cleared.
    static std::atomic<bool>& checkFailed() { return lists().checkFailed; }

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
    // The file of a listed name under the cache root; none for a name that would leave it.
    static std::optional<std::string> cachePathOf(std::string_view name);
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

    // Parses the server's list into serverVersion (none when it is no list).
    static void LoadServerVersion(std::string_view text);
    // Drops the local and the server version records.
    static void Release();
    // Pads `parts` with "0" up to `length`; a longer list is left alone.
    static void CheckArrayLength(std::vector<std::string>& parts, std::size_t length);
    // Writes a file under the cache root, replacing an old one whole (never a part of it on
    // the disk); refuses a name that leaves the cache. False, logged, on a failure.
    static bool CreateFile(const std::string& fileName, std::string_view bytes);
    // The server packages whose names are keys of `wanted`, by name, and their total size;
    // 0 and nothing without a server version.
    static std::int64_t GetResPackageInfo(const std::map<std::string, int>& wanted,
                                          std::map<std::string, ResPackage>& out);

    // --- The resource check ---
    // Starts the check of the server list on a thread of its own, filling `results`; sets
    // isProcessing first. One check at a time; `results` must outlive it.
    static void CheckUpdate(DownloadCommon& results);
    // The check itself: each server file's state (cache, application package, download
    // now, or a split package for later), the files to fetch now and their size. Clears
    // isProcessing when it ends; a failure sets checkFailed. True when it ran to its end.
    static bool CheckUpdateInThread(std::deque<ResPackage>& updateQueue, float& updateTotalSize);
    // The files in state Package, for the background download, and their download jobs.
    static std::deque<ResPackage>& bgUpdateQueue();
    static std::vector<Downloader::DownloadUnit>& bgUpdatelist();
    // Turns the background queue into download jobs under the split-package address.
    static engine::Routine CheckBGQueue();
    // Stores a downloaded file under the cache root and marks it Local. False when nothing
    // was stored (no bytes, a refused name or a write failure).
    static bool OnSaveResPackage(std::string_view bytes, const std::string& name);

    // --- The extra resource update, asked for by the scripts ---
    // The extra server's list as text, written as the cache list once its files are stored.
    static std::string& extraServerFilesStr();
    // What the extra update's check found to fetch.
    static DownloadCommon& downloadComObj();
    // Starts UpdateExtraResource on the frame clock.
    static void RequestUpdateExtraResource();
    // Fetches the extra list ("{extraResourceURL}/{platform}/files.txt") and checks the
    // device's files against it. Nothing to fetch: the loading screen hides and the scripts
    // hear GameManager.OnExtraResourceUpdateFinish with nothing unloaded. Otherwise
    // DownloadExtraResource follows. A list that cannot be fetched or read, or a check that
    // fails, ends in a dialogue; the game stays as it was. One extra update at a time.
    static engine::Routine UpdateExtraResource();
    // Unloads the views, the scene and the asset packages, fetches the files (each stored
    // only when it is the listed file whole), stores the extra list as the cache list,
    // rebuilds the game context, restarts the scripts' game and opens the server selection
    // again. A failed file asks to start over from the list, or to quit.
    static engine::Routine DownloadExtraResource();
    // Rebuilds the game context after an extra update: the manifest, the common preload, the
    // tables, the skill data (reloaded), the views' script bundles, the views' script side
    // and preload, the scene data.
    static engine::Routine initGameContext();

    // Routines, one step per frame on the frame clock.
    // Chooses the local version: the cache's list when its resource version is at least the
    // package's, else the package's.
    static engine::Routine LoadLocalVersion();
    // Deletes the files of the cache's list (only inside the cache root) and the list itself;
    // the package's list becomes the local version.
    static engine::Routine ClearCache();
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
    // Text values the run puts over the local document's as it is read (the program's
    // options: the login service's address).
    static std::map<std::string, std::string>& localDocumentOverrides();
    // Copies the document's addresses into Global ("/Test" appended in resource test mode).
    static void InitJObject(std::string_view documentJson);
    // The server entries as a JSON array of objects of the nine entry keys, in order.
    static std::string ServerInfoToJson(std::string_view entriesJson);
    static const std::string& GetServerList();
    // Fetches the server list document from the web server ("serverList" + channel +
    // ".json?" + a random number): sets the addresses, the server list text and Res. A
    // failed request, a document that does not read or one without servers is reported
    // and shown; the earlier list stays.
    static engine::Routine LoadServerSDKConfig();
    // Reads a document; none when it is no JSON object or a server entry's id, port or
    // opening time is not an integer.
    static std::optional<ServerJsonData> parseServerJson(std::string_view text);
    // Builds Res's servers and groups from the server list text: the recommended group,
    // then pages of ten by opening time, newest first. False, Res unchanged, without servers.
    static bool SetServerList();
    // Replaces the server list text (the web server's document, or the built-in list).
    static void setServerListText(std::string text);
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
        std::atomic<bool> checkFailed{false};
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
