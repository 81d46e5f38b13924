/*
 * Maps each message id to a maker function and a direction flag, in a table held per run.
 * Registration fills the table; lookups by id then run the maker, or answer null or false for an
 * unknown id.
 */
#include "net/QVMessageFactory.h"

#include <stdexcept>
#include <string>

#include "engine/PerRun.h"

namespace net {
namespace {
struct Entry {
    QVMessageFactory::Maker maker;
    bool clientToServer = false;
};
struct Registry {
    std::unordered_map<int16_t, Entry> idToTypeDict;
};
Registry& registry() {
    return engine::perRun<Registry>();
}
}  // namespace

void QVMessageFactory::addMessage(int16_t id, Maker maker, bool clientToServer) {
    // emplace leaves an existing entry untouched, so after the throw the first registration for
    // the id still stands.
    if (!registry().idToTypeDict.emplace(id, Entry{std::move(maker), clientToServer}).second) {
        throw std::logic_error("QVMessageFactory: the message id " + std::to_string(id) +
                               " is registered already");
    }
}

std::unique_ptr<foundation::QVActionEvent> QVMessageFactory::getMessage(int16_t id) {
    auto& dict = registry().idToTypeDict;
    const auto it = dict.find(id);
    // The maker runs on each call, and the caller owns the result.
    return it == dict.end() ? nullptr : it->second.maker();
}

bool QVMessageFactory::isClientToServer(int16_t id) {
    auto& dict = registry().idToTypeDict;
    const auto it = dict.find(id);
    return it != dict.end() && it->second.clientToServer;
}

bool QVMessageFactory::has(int16_t id) {
    return registry().idToTypeDict.contains(id);
}

void QVMessageFactory::clearAllMessage() {
    registry().idToTypeDict.clear();
}

}  // namespace net
