#include "boot/VersionManager.h"

#include <charconv>
#include <vector>

#include "engine/Runtime.h"

namespace {

struct VersionLists {
    std::optional<VersionInfo> app;
    std::optional<VersionInfo> cover;
    std::optional<VersionInfo> server;
    std::map<std::string, ResourceStateObj> states;
};

VersionLists& lists() {
    return engine::Runtime::current().singleton<VersionLists>();
}

std::vector<std::string> parts(const std::string& v) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const auto dot = v.find('.', start);
        out.push_back(v.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return out;
}

long long number(const std::string& s) {
    long long n = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    if (ec != std::errc() || p != s.data() + s.size()) return 0;
    return n;
}

}  // namespace

std::optional<VersionInfo>& VersionManager::appVersionInfo() {
    return lists().app;
}
std::optional<VersionInfo>& VersionManager::coverCheckVersionInfo() {
    return lists().cover;
}
std::optional<VersionInfo>& VersionManager::serverVersion() {
    return lists().server;
}
std::map<std::string, ResourceStateObj>& VersionManager::resourceStateList() {
    return lists().states;
}

int VersionManager::CompareVersion(const std::string& ver1, const std::string& ver2) {
    auto a = parts(ver1), b = parts(ver2);
    while (a.size() < b.size()) a.push_back("0");
    while (b.size() < a.size()) b.push_back("0");
    for (std::size_t i = 0; i < a.size(); ++i) {
        const long long x = number(a[i]), y = number(b[i]);
        if (x > y) return 1;
        if (x < y) return -1;
    }
    return 0;
}
