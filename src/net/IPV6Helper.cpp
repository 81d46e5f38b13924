#include "net/IPV6Helper.h"

#include <sys/socket.h>

#include <string_view>
#include <vector>

#include "engine/Log.h"

namespace net {

std::string IPV6Helper::GetIPv6(const std::string& host, const std::string& /*port*/) {
    return host + "&&ipv4";
}

std::string IPV6Helper::getIPType(const std::string& host, const std::string& port, int& family) {
    family = AF_INET;
    const std::string tagged = GetIPv6(host, port);
    engine::Log::info("Connect IPV6------{}", tagged);
    if (tagged.empty()) return host;
    std::vector<std::string_view> parts;
    std::string_view rest = tagged;
    for (std::size_t at; (at = rest.find("&&")) != std::string_view::npos;) {
        parts.push_back(rest.substr(0, at));
        rest.remove_prefix(at + 2);
    }
    parts.push_back(rest);
    if (parts.size() >= 2 && parts[1] == "ipv6") {
        family = AF_INET6;
        return std::string(parts[0]);
    }
    return host;
}

}  // namespace net
