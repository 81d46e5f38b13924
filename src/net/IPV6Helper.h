#pragma once

#include <string>

namespace net {

// Chooses the address family for the server address.
class IPV6Helper {
public:
    // The host tagged with its address family: the host followed by "&&ipv4".
    static std::string GetIPv6(const std::string& host, const std::string& port);
    // The host to connect to, and its family (AF_INET or AF_INET6) in `family`.
    static std::string getIPType(const std::string& host, const std::string& port, int& family);
};

}  // namespace net
