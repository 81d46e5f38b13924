#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// How the device reaches the network.
enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

// The application as the platform sees it: quitting, opening addresses in the system's
// browser, the network's reachability, the memory figure and the asset and collection
// requests. Headless there is no browser and no managed heap: what is asked is recorded so
// tests can read it back. One per run (the runtime's, or the process's without one).
class Application {
public:
    // A local network unless a test says otherwise.
    NetworkReachability internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;

    static Application& current();

    // Ends the run once the running frame has ended: the headless loop stops and the program
    // exits with `exitCode`.
    static void Quit(int exitCode = 0);
    bool quitRequested() const { return quitRequests_ > 0; }
    int exitCode() const { return exitCode_; }

    // Asks the system to open the address in its browser. Recorded, in order; the address may
    // carry private query data, so it is not written to the log.
    static void OpenURL(std::string url);
    const std::vector<std::string>& openedURLs() const { return openedURLs_; }

    // Bytes of the program's heap in use now.
    static std::int64_t totalAllocatedMemory();

    // Releases the loaded assets nothing refers to any more, and collects garbage. Headless
    // both are counted only: loaded assets live in the packages and the resource manager,
    // which free them themselves.
    static void UnloadUnusedAssets();
    static void CollectGarbage();
    int unloadUnusedAssetsCount() const { return unloadCount_; }
    int garbageCollectionCount() const { return gcCount_; }

private:
    int quitRequests_ = 0;
    int exitCode_ = 0;
    std::vector<std::string> openedURLs_;
    int unloadCount_ = 0;
    int gcCount_ = 0;
};

}  // namespace engine
