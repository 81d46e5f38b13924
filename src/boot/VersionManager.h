#pragma once

#include <atomic>
#include <charconv>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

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
    std::map<std::string, ResPackage> files;
};

// The version check and resource update. Only the class-wide lists that the asset package
// manager reads and writes are here so far; their values live in the current runtime. The
// asset package manager (res, below boot) reads these lists, so they stay inline: a slot in
// the runtime that the version check fills.
class VersionManager {
public:
    // The file list inside the application package.
    static std::optional<VersionInfo>& appVersionInfo() { return lists().app; }
    // The download cache's own file list, once the local resource list has been built.
    static std::optional<VersionInfo>& coverCheckVersionInfo() { return lists().cover; }
    // The resource server's file list once it has been fetched.
    static std::optional<VersionInfo>& serverVersion() { return lists().server; }
    // Package name -> its state; empty until the version check has compared the lists.
    static std::map<std::string, ResourceStateObj>& resourceStateList() { return lists().states; }
    // The resource version in force.
    static std::string& curVersion() { return lists().curVersion; }

    // The resource check's progress, published by its worker thread and read every frame by
    // the loading screen: whether a check runs, the files examined so far and the files of
    // the server list.
    static std::atomic<bool>& isProcessing() { return lists().isProcessing; }
    static std::atomic<std::int32_t>& processCnt() { return lists().processCnt; }
    static std::atomic<std::int32_t>& processMaxNum() { return lists().processMaxNum; }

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
