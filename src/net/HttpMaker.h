#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace net {

// Requests to the game's web services: addresses of the services' action interface, GET and
// POST requests whose answers reach the main thread through the frame clock, the numbered
// step reports of the start-up and login screens, and the game notices. One per runtime.
//
// Every request ends in exactly one callback, on the main thread and never inside the call
// that started it: ("OK", body) for an answer with status 200, ("error", "") for any other
// answer, for a request that got no answer (refused, untrusted certificate, time-out) and
// for an address that cannot be used. Every request has an overall time-out. Addresses are
// never written to the log, since their queries may carry login data.
class HttpMaker {
public:
    // (httpResultCode, jsonStr): ("OK", the body) or ("error", "").
    using HttpAsyncCallback = std::function<void(const std::string&, const std::string&)>;
    using GameNoticeListCallback = std::function<void(const std::string&)>;
    // Query parameters in their order of insertion.
    using ParamsDic = std::vector<std::pair<std::string, std::string>>;

    // Transfer limits and trust of the requests of this run.
    struct Options {
        std::chrono::milliseconds timeout{30000};
        // A server that does not take the connection within a few seconds counts as down.
        std::chrono::milliseconds connectTimeout{5000};
        // Extra certificate authorities to trust (PEM file); empty: the system's.
        std::string caFile;
    };
    static Options& options();

    // The instance, made with its step table filled on the first call.
    static HttpMaker& GetInstance();

    // Step names to step codes.
    std::map<std::string, std::string> StepConfig;
    // The entries of the notice list in the order of its answer.
    std::vector<nlohmann::json> gameNoticeIdList;
    // The fetched notices in the order in which their answers arrived.
    std::vector<nlohmann::json> gameNoticeList;
    // Notice answers arrived since the last reset.
    int32_t noticeNumber = 0;

    void initStepConfig();

    // The services address followed by "?action=" and the action, then "&key=value" for
    // each parameter, all percent-encoded; the services address alone (possibly empty) when
    // it or the action is empty.
    std::string buildRequestUrl(const std::string& action, const ParamsDic& ParamsDic) const;

    // Sends one step report (a code of StepConfig) as a GET without callback; nothing without
    // a services address.
    void UploadStepInfo(const std::string& step);

    // The most bytes of answer kept for a request that names no limit of its own: far above
    // any document of the web services (notices, their list, the scripts' texts, the step
    // reports' answers).
    static constexpr std::int64_t kMaxAnswerBytes = std::int64_t{1} << 20;

    // Starts one request; nothing (no callback) when url or method is absent. A body is sent
    // only for "POST", as "application/json". An "https" address speaks HTTP/1.0. An answer
    // longer than `maxAnswerBytes` (announced or as it arrives) fails like an unreachable
    // server: the error line, and the callback with "error" and the empty text.
    static void RequestHttpAsync(const std::optional<std::string>& url,
                                 const std::optional<std::string>& method,
                                 const std::string& jsonStr, HttpAsyncCallback callback,
                                 std::int64_t maxAnswerBytes = kMaxAnswerBytes);

    // Fetches the notice list; its entries are appended to gameNoticeIdList and the answer's
    // text goes to callBackFunc. Nothing without a notice-list address.
    void RequestGameNoticeList(const std::string& id, GameNoticeListCallback callBackFunc);
    // Fetches every notice of the list; callBack comes once, with no text, when all have
    // answered (an unreadable answer, or an entry without "id", counts as answered). Each run
    // starts its count anew and ignores late answers of earlier runs. Nothing is sent, and no
    // callback comes, for an empty list or without a notice address.
    void RequestGameNotice(GameNoticeListCallback callBack);
    void CleanGameNotice();

    static bool IsIOSCheckVer();

    // Percent-encodes a query component (UTF-8 bytes; letters, digits and "-._~" stay).
    static std::string escapeQuery(const std::string& text);

    // The children of a JSON text's root (array elements or object members in order); none
    // when the text is no JSON or its root is neither.
    static std::vector<nlohmann::json> childrenOf(const std::string& text);
    // A notice answer with the list entry's "noticeType" and "noticeOrder" copied into it;
    // none when the answer is no JSON object.
    static std::optional<nlohmann::json> noticeWithOrder(const std::string& text,
                                                         const nlohmann::json& entry);

    HttpMaker();

private:
    void noticeAnswered(std::uint64_t run, std::optional<nlohmann::json> notice);

    GameNoticeListCallback noticeCallback_;
    std::uint64_t noticeRun_ = 0;
};

}  // namespace net
