#include "boot/SdkStandIn.h"

#include <fmt/format.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>

#include "boot/IPlatform.h"
#include "engine/AppPaths.h"
#include "engine/Application.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Messages.h"
#include "engine/Object.h"
#include "engine/Package.h"
#include "engine/PerRun.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "foundation/CommonUtils.h"

namespace varnothsdk {

namespace {

using nlohmann::json;

const std::string* textArg(const std::vector<BridgeArg>& args, std::size_t i) {
    return i < args.size() ? std::get_if<std::string>(&args[i]) : nullptr;
}

std::int32_t intArg(const std::vector<BridgeArg>& args, std::size_t i) {
    const std::int32_t* n = i < args.size() ? std::get_if<std::int32_t>(&args[i]) : nullptr;
    return n != nullptr ? *n : 0;
}

std::string messageJson(std::initializer_list<std::pair<const char*, std::string>> fields) {
    json doc = json::object();
    for (const auto& [key, value] : fields) doc[key] = value;
    return doc.dump(-1, ' ', false, json::error_handler_t::replace);
}

bool isDeviceId(std::string_view text) {
    if (text.size() != 32) return false;
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string readDeviceId(const std::filesystem::path& file) {
    std::string text = engine::Files::readAllText(file.string()).value_or(std::string());
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return isDeviceId(text) ? text : std::string();
}

bool writeText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::trunc | std::ios::binary);
    out << text;
    out.close();
    return static_cast<bool>(out);
}

}  // namespace

SdkStandIn::Settings& SdkStandIn::startupSettings() {
    return engine::perRun<Settings>();
}

std::string SdkStandIn::keptDeviceId(const std::string& folder) {
    namespace fs = std::filesystem;
    if (folder.empty()) return {};
    const fs::path file = fs::path(folder) / kDeviceIdFile;
    if (std::string kept = readDeviceId(file); !kept.empty()) return kept;
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The machine's entropy, never the shared random source: a seeded run would make every
    // device the same one.
    std::random_device entropy;
    std::string id;
    for (int i = 0; i < 4; ++i) id += fmt::format("{:08x}", static_cast<std::uint32_t>(entropy()));
    // Written aside in full, then linked into place: a link never replaces a file, so of two
    // clients making the identifier at once one wins and both keep its identifier.
    fs::path aside = file;
    aside += "." + id;
    if (!writeText(aside, id + "\n")) {
        fs::remove(aside, ec);
        engine::Log::error("SDK stand-in: the device identifier cannot be kept in {}", folder);
        return {};
    }
    const bool linked = ::link(aside.c_str(), file.c_str()) == 0;
    if (linked) {
        fs::remove(aside, ec);
        return id;
    }
    if (std::string kept = readDeviceId(file); !kept.empty()) {
        fs::remove(aside, ec);
        return kept;
    }
    // What the folder holds is no identifier: the new one takes its place.
    fs::rename(aside, file, ec);
    if (ec) {
        fs::remove(aside, ec);
        engine::Log::error("SDK stand-in: the device identifier cannot be kept in {}", folder);
        return {};
    }
    return id;
}

std::optional<UserInfo> SdkStandIn::readAccount(std::string_view text, std::string* problem) {
    const json doc = json::parse(text.begin(), text.end(), nullptr, false);
    const auto fail = [&](std::string why) -> std::optional<UserInfo> {
        if (problem != nullptr) *problem = std::move(why);
        return std::nullopt;
    };
    if (!doc.is_object()) return fail("the account is no JSON object");
    const json* account = &doc;
    if (const auto it = doc.find(kAccountKey); it != doc.end()) account = &*it;
    if (!account->is_object()) return fail("the account is no JSON object");
    UserInfo user;
    const std::pair<const char*, std::string*> fields[] = {{"userId", &user.uid},
                                                           {"userName", &user.userName},
                                                           {"token", &user.token},
                                                           {"authData", &user.authData}};
    for (const auto& [key, field] : fields) {
        const auto it = account->find(key);
        if (it == account->end()) continue;
        if (!it->is_string()) return fail(std::string("the account's \"") + key + "\" is no text");
        *field = it->get<std::string>();
    }
    if (user.uid.empty()) return fail("the account has no userId");
    return user;
}

SdkStandIn::SdkStandIn(Settings settings, std::map<std::string, std::string> config)
    : settings_(std::move(settings)), config_(std::move(config)) {}

std::shared_ptr<SdkStandIn> SdkStandIn::create(Settings settings,
                                               std::map<std::string, std::string> config) {
    auto standIn = std::make_shared<SdkStandIn>(std::move(settings), std::move(config));
    // The channel SDK's messages arrive with the next frame's input.
    std::weak_ptr<SdkStandIn> weak = standIn;
    engine::Runtime::current().world().addHook(engine::FrameHook::Input, [weak] {
        if (auto live = weak.lock()) live->deliverPending();
    });
    return standIn;
}

std::shared_ptr<SdkStandIn> SdkStandIn::fromAppPackage(Settings settings) {
    const std::string url = foundation::CommonUtils::streamingDataPath() + kConfigFile;
    std::map<std::string, std::string> config;
    const std::optional<std::string> path = engine::localPathOf(url);
    const std::optional<std::string> text = path ? engine::Files::readAllText(*path) : std::nullopt;
    if (!text) {
        engine::Log::error("SDK stand-in: no configuration {}", kConfigFile);
    } else {
        std::vector<std::string> problems;
        if (auto read = readConfig(*text, &problems)) config = std::move(*read);
        for (const std::string& problem : problems)
            engine::Log::warn("SDK stand-in: {}: {}", kConfigFile, problem);
        if (!settings.accountGiven) {
            std::string problem;
            if (auto account = readAccount(*text, &problem))
                settings.account = std::move(*account);
            else
                engine::Log::warn("SDK stand-in: {}: {}", kConfigFile, problem);
        }
    }
    for (const auto& [key, value] : settings.configOverrides) config[key] = value;
    return create(std::move(settings), std::move(config));
}

std::optional<std::map<std::string, std::string>> SdkStandIn::readConfig(
    std::string_view text, std::vector<std::string>* problems) {
    const json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (!doc.is_object()) {
        if (problems != nullptr) problems->push_back("the configuration is no JSON object");
        return std::nullopt;
    }
    std::map<std::string, std::string> config;
    for (const auto& [key, value] : doc.items()) {
        if (key == kAccountKey) continue;
        if (value.is_string()) {
            config[key] = value.get<std::string>();
        } else if (value.is_number() || value.is_boolean()) {
            config[key] = value.dump();
        } else if (problems != nullptr) {
            problems->push_back("the value of \"" + key + "\" is no text, number or flag");
        }
    }
    return config;
}

std::vector<SdkStandIn::Call> SdkStandIn::callsOf(std::string_view method) const {
    std::vector<Call> out;
    for (const Call& c : calls_)
        if (c.method == method) out.push_back(c);
    return out;
}

void SdkStandIn::deliver(std::string method, std::string json) {
    pending_.emplace_back(std::move(method), std::move(json));
}

std::size_t SdkStandIn::deliverPending() {
    if (pending_.empty()) return 0;
    std::vector<std::pair<std::string, std::string>> due;
    due.swap(pending_);  // messages a handler queues wait for the next frame
    std::size_t sent = 0;
    for (auto& [method, text] : due) {
        engine::Object* target =
            listenerObject_.empty() ? nullptr : engine::Object::find(listenerObject_);
        if (target == nullptr) {
            engine::Log::warn("SDK stand-in: no listener object for {}", method);
            continue;
        }
        engine::Messages::send(*target, method, engine::MessageValue(std::move(text)),
                               engine::SendMessageOptions::DontRequireReceiver);
        ++sent;
    }
    return sent;
}

BridgeAnswer SdkStandIn::call(const std::string& method, const std::vector<BridgeArg>& args,
                              BridgeReturn) {
    calls_.push_back(Call{method, args});
    BridgeAnswer out;
    if (method == "getConfigValue") {
        const std::string* key = textArg(args, 0);
        if (key != nullptr) {
            if (auto it = config_.find(*key); it != config_.end()) out.text = it->second;
        }
    } else if (method == "GetConfigValue") {
        const std::string* key = textArg(args, 0);
        const std::string* fallback = textArg(args, 1);
        auto it = key != nullptr ? config_.find(*key) : config_.end();
        if (it != config_.end()) {
            out.text = it->second;
        } else if (fallback != nullptr) {
            out.text = *fallback;
        }
    } else if (method == "getUserId") {
        out.text = loggedIn_ ? settings_.account.uid : std::string();
    } else if (method == "getChannelName") {
        out.text = settings_.channelName;
    } else if (method == "getChannelVersion") {
        out.text = settings_.channelVersion;
    } else if (method == "getChannelType") {
        out.number = settings_.channelType;
    } else if (method == "getSDKVersion") {
        out.text = settings_.sdkVersion;
    } else if (method == "GetAppVersion") {
        out.text = settings_.appVersion;
    } else if (method == "GetUUID") {
        if (!settings_.uuid.empty()) {
            out.text = settings_.uuid;
        } else {
            // Asked once: a folder that cannot keep it leaves the device's own.
            if (!deviceId_)
                deviceId_ = keptDeviceId(engine::AppPaths::current().persistentDataPath());
            out.text =
                deviceId_->empty() ? engine::Screen::shared().deviceUniqueIdentifier : *deviceId_;
        }
    } else if (method == "GetPhoneNumber") {
        out.text = settings_.phoneNumber;
    } else if (method == "GetBatteryLevel") {
        out.number = settings_.batteryLevel;
    } else if (method == "isChannelHasExitDialog") {
        out.flag = settings_.hasExitDialog;
    } else if (method == "isFuncSupport") {
        out.flag = settings_.supportedFunctions.count(intArg(args, 0)) > 0;
    } else if (method == "CheckFileExistInAsset") {
        const std::string* name = textArg(args, 0);
        out.flag = name != nullptr && IPlatform::assetFileExists(*name);
    } else if (method == "RequestCheckPermission") {
        out.flag = true;
    } else if (method == "CopyTextToClipboard") {
        if (const std::string* text = textArg(args, 0)) clipboard_ = *text;
        out.text = clipboard_;
    } else {
        answer(method, args);
    }
    return out;
}

void SdkStandIn::answer(const std::string& method, const std::vector<BridgeArg>& args) {
    if (method == "setCallbackObject") {
        if (const std::string* name = textArg(args, 0)) listenerObject_ = *name;
    } else if (method == "requestInit") {
        if (settings_.init == Answer::Success) deliver("onInitSuccess", "{}");
        if (settings_.init == Answer::Failure)
            deliver("onInitFailed", messageJson({{"msg", "init failed"}}));
    } else if (method == "requestLogin") {
        if (settings_.login == Answer::Success) {
            loggedIn_ = true;
            const UserInfo& a = settings_.account;
            deliver("onLoginSuccess", messageJson({{"userId", a.uid},
                                                   {"userToken", a.token},
                                                   {"userName", a.userName},
                                                   {"authData", a.authData},
                                                   {"msg", ""}}));
        }
        if (settings_.login == Answer::Failure)
            deliver("onLoginFailed", messageJson({{"msg", "login failed"}}));
    } else if (method == "requestLogout") {
        if (settings_.logout == Answer::Success) {
            loggedIn_ = false;
            deliver("onLogoutSuccess", "{}");
        }
    } else if (method == "requestPay") {
        const std::string cpOrder = textArg(args, 4) ? *textArg(args, 4) : std::string();
        const std::string extra = textArg(args, 6) ? *textArg(args, 6) : std::string();
        const std::string body =
            messageJson({{"cpOrderId", cpOrder},
                         {"orderId", "stand-in-" + std::to_string(++orderNumber_)},
                         {"extraParam", extra}});
        if (settings_.pay == Answer::Success) deliver("onPaySuccess", body);
        if (settings_.pay == Answer::Failure) deliver("onPayFailed", body);
    } else if (method == "requestExit") {
        if (settings_.exit == Answer::Success) deliver("onExitSuccess", "{}");
    } else if (method == "ShowPermissionListView") {
        if (settings_.permissionCheck) deliver("OnPermissionCheckFinish", "{}");
    } else if (method == "exitGame") {
        engine::Application::Quit(0);
    } else if (method == "requestUpdateRole" || method == "showCustomCenter" ||
               method == "callFunc" || method == "ShowAppUpdateWindow" || method == "SetQDCode" ||
               method == "SubmitCheckPoint" || method == "UploadGameData") {
        // Recorded only: the channel SDK answers these with nothing the client reads.
    } else {
        engine::Log::warn("SDK stand-in: no method {}", method);
    }
}

}  // namespace varnothsdk
