#pragma once

#include <string>

namespace peer {

// A certificate authority made for one test run, in a temporary folder: its certificate,
// a server certificate it signed for 127.0.0.1, and a self-signed certificate for the same
// address that nobody trusts. Made with the openssl tool; ok() tells whether that worked.
class TestAuthority {
public:
    TestAuthority();
    ~TestAuthority();
    TestAuthority(const TestAuthority&) = delete;
    TestAuthority& operator=(const TestAuthority&) = delete;

    bool ok() const { return ok_; }
    // The authority's certificate (PEM), to trust.
    const std::string& caFile() const { return caFile_; }
    // The server certificate it signed and its key.
    const std::string& certFile() const { return certFile_; }
    const std::string& keyFile() const { return keyFile_; }
    // A self-signed certificate and key for 127.0.0.1.
    const std::string& strangerCertFile() const { return strangerCert_; }
    const std::string& strangerKeyFile() const { return strangerKey_; }

private:
    std::string dir_, caFile_, certFile_, keyFile_, strangerCert_, strangerKey_;
    bool ok_ = false;
};

}  // namespace peer
