// The web server's answer to the has-player query, as the login controller takes it, over a
// server list of three servers. The first byte chooses the state (odd: "error"), the rest is
// the body. Any body is taken without fault: only the first answer that is not an error
// counts; the player's group, when one is made, names only listed servers, at least one,
// joined by commas; a later answer changes nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "WebAnswer.h"
#include "boot/LoginController.h"
#include "boot/Res.h"
#include "boot/VersionManager.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"

namespace {

constexpr const char* kList =
    R"({"serversList":[{"id":1,"port":2,"name":"a","openTime":1},)"
    R"({"id":2,"port":2,"name":"b","openTime":2},{"id":30,"port":9,"name":"c","openTime":3}]})";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    fuzz_web::Answer answer;
    if (!fuzz_web::answerOf(bytes, size, answer)) return 0;
    engine::Runtime runtime(std::make_unique<engine::ManualClock>());
    VersionManager::setServerListText(kList);
    if (!VersionManager::SetServerList()) abort();

    LoginController::OnMyServerReply(answer.state, answer.body);
    if (LoginController::statics().firstIn != (answer.state == "error")) abort();
    const std::optional<MyGroup> group = Res::myServerGroup();
    if (answer.state == "error" && group) abort();
    if (group) {
        if (group->includesevList.empty()) abort();
        std::string joined;
        for (const std::string& id : group->includesevList) {
            if (Res::server().find(id) == nullptr) abort();
            joined += (joined.empty() ? "" : ",") + id;
        }
        if (group->includesev != joined || group->groupid != 2) abort();
    }
    // Only the first answer counts.
    LoginController::OnMyServerReply("OK", R"({"result":"success","hasCreateCharater":[)"
                                           R"({"serverId":1},{"serverId":2},{"serverId":30}]})");
    if (answer.state != "error" && Res::myServerGroup().has_value() != group.has_value()) abort();
    return 0;
}
