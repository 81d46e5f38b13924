// The channel's configuration document of the SDK stand-in, as found in the application
// package. Any bytes must read without fault: a document that is no JSON object reads as none,
// with its reason; an object reads as exactly its text, number and flag entries (texts as they
// stand, numbers and flags in their JSON form), every other entry left out with a reason; the
// stand-in's account is no configuration value and is left out without one. The account reads
// from the document or its "account" object only when it has a user id and every field given
// is a text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "boot/SdkStandIn.h"
#include "engine/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    std::vector<std::string> problems;
    const auto config = varnothsdk::SdkStandIn::readConfig(text, &problems);
    const nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (!doc.is_object()) {
        if (config || problems.size() != 1) abort();
        return 0;
    }
    if (!config) abort();
    std::size_t kept = 0, left = 0;
    for (const auto& [key, value] : doc.items()) {
        const auto it = config->find(key);
        if (key == varnothsdk::SdkStandIn::kAccountKey) {
            if (it != config->end()) abort();
        } else if (value.is_string()) {
            if (it == config->end() || it->second != value.get<std::string>()) abort();
            ++kept;
        } else if (value.is_number() || value.is_boolean()) {
            if (it == config->end() || it->second != value.dump()) abort();
            ++kept;
        } else {
            if (it != config->end()) abort();
            ++left;
        }
    }
    if (config->size() != kept || problems.size() != left) abort();

    std::string problem;
    const auto account = varnothsdk::SdkStandIn::readAccount(text, &problem);
    const auto found = doc.find(varnothsdk::SdkStandIn::kAccountKey);
    const nlohmann::json& fields = found != doc.end() ? *found : doc;
    if (!account) {
        if (problem.empty()) abort();
        return 0;
    }
    if (account->uid.empty() || !fields.is_object()) abort();
    const std::pair<const char*, const std::string*> read[] = {{"userId", &account->uid},
                                                               {"userName", &account->userName},
                                                               {"token", &account->token},
                                                               {"authData", &account->authData}};
    for (const auto& [key, field] : read) {
        const auto it = fields.find(key);
        if (it == fields.end() ? !field->empty() : *field != it->get<std::string>()) abort();
    }
    return 0;
}
