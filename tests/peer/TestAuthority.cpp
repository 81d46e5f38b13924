#include "peer/TestAuthority.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace peer {
namespace {
namespace fs = std::filesystem;

bool run(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}
}  // namespace

TestAuthority::TestAuthority() {
    static std::atomic<int> made{0};
    const fs::path dir = fs::temp_directory_path() /
                         ("gc-ca-" + std::to_string(::getpid()) + "-" + std::to_string(made++));
    fs::create_directories(dir);
    dir_ = dir.string();
    const std::string caKey = (dir / "ca.key").string();
    caFile_ = (dir / "ca.pem").string();
    keyFile_ = (dir / "server.key").string();
    certFile_ = (dir / "server.pem").string();
    strangerKey_ = (dir / "stranger.key").string();
    strangerCert_ = (dir / "stranger.pem").string();
    const std::string csr = (dir / "server.csr").string();
    const std::string ext = (dir / "server.ext").string();
    {
        std::ofstream e(ext);
        e << "subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n";
    }
    ok_ = run("openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=gc-test-ca "
              "-addext basicConstraints=critical,CA:TRUE "
              "-addext keyUsage=critical,keyCertSign,cRLSign -keyout " +
              caKey + " -out " + caFile_) &&
          run("openssl req -newkey rsa:2048 -nodes -subj /CN=127.0.0.1 -keyout " + keyFile_ +
              " -out " + csr) &&
          run("openssl x509 -req -in " + csr + " -CA " + caFile_ + " -CAkey " + caKey +
              " -CAcreateserial -days 1 -extfile " + ext + " -out " + certFile_) &&
          run("openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
              "-addext subjectAltName=IP:127.0.0.1 -keyout " +
              strangerKey_ + " -out " + strangerCert_);
}

TestAuthority::~TestAuthority() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

}  // namespace peer
