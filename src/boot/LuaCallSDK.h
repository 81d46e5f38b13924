#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/Runtime.h"

// What the publisher SDK tells the client about the device, the player's account and its
// configuration. Start-up installs the SDK's one; tests install fakes.
class LuaCallSDKImplement {
public:
    virtual ~LuaCallSDKImplement() = default;
    virtual std::string GetUUID() { return {}; }
    virtual std::string GetUserId() { return {}; }
    // The application's version text.
    virtual std::string GetVersion() { return {}; }
    virtual std::string GetConfigValue(const std::string& key, const std::string& defaultValue) {
        return defaultValue;
    }
};

// The SDK front the native code and the scripts read. Without an installed implementation
// (or without a runtime) the ids and the version are empty and every configuration value is
// its default. The slot lives in the runtime, so each run starts with none.
class LuaCallSDK {
public:
    static void Implement(std::shared_ptr<LuaCallSDKImplement> implementation) {
        engine::Runtime::current().singleton<Slot>().implementation = std::move(implementation);
    }
    static std::shared_ptr<LuaCallSDKImplement> Implement() {
        engine::Runtime* runtime = engine::Runtime::tryCurrent();
        const Slot* slot = runtime ? runtime->find<Slot>() : nullptr;
        return slot ? slot->implementation : nullptr;
    }

    // The device id.
    static std::string GetUUID() {
        auto impl = Implement();
        return impl ? impl->GetUUID() : std::string();
    }
    static std::string GetUserId() {
        auto impl = Implement();
        return impl ? impl->GetUserId() : std::string();
    }
    static std::string GetVersion() {
        auto impl = Implement();
        return impl ? impl->GetVersion() : std::string();
    }
    static std::string GetConfigValue(const std::string& key, const std::string& defaultValue) {
        auto impl = Implement();
        return impl ? impl->GetConfigValue(key, defaultValue) : defaultValue;
    }

private:
    struct Slot {
        std::shared_ptr<LuaCallSDKImplement> implementation;
    };
};
