#include "boot/UpdateSteps.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <ctime>

#include "boot/StartupFailure.h"
#include "boot/VersionManager.h"
#include "engine/Application.h"
#include "engine/Files.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/WebRequest.h"
#include "ui/AbstractControlFactory.h"
#include "ui/UILoadingPanel.h"

namespace updatesteps {

namespace {
constexpr double kMiB = 1048576.0;
}  // namespace

ui::UILoadingPanel* loading() {
    if (engine::Object::findWithTag("UI Root") == nullptr) return nullptr;
    return ui::UILoadingPanel::instance();
}

void progress(float value, const std::string& text) {
    if (ui::UILoadingPanel* panel = loading()) panel->UpdateProgress(value, text);
}

void hideLoading() {
    if (ui::UILoadingPanel* panel = loading()) panel->Hide();
}

void show(ui::DialogShowType type, const std::string& title, const std::string& text,
          std::function<void()> onOk, std::function<void()> onCancel) {
    ui::AbstractControlFactory* factory = ui::AbstractControlFactory::Instance();
    ui::IDialogPanel* panel = factory ? factory->GetDialogPanel() : nullptr;
    if (panel == nullptr) {
        // Nothing to ask in: the road into the game ends here.
        engine::Log::error("no dialogue for: {}", text);
        engine::Application::Quit(StartupFailure::kExitCode);
        return;
    }
    panel->Show(static_cast<int>(type), title, text, std::move(onOk), std::move(onCancel));
}

void quit() {
    engine::Application::Quit(0);
}

std::string unixSeconds() {
    return std::to_string(static_cast<long long>(std::time(nullptr)));
}

std::string mib(double bytes) {
    return fmt::format("{:.2f}", bytes / kMiB);
}

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

namespace {

// The body's text as UTF-8 without a byte-order mark.
std::string decodeText(const std::vector<std::uint8_t>& bytes) {
    std::string text(bytes.begin(), bytes.end());
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    return text;
}

// Why a fetched body cannot be stored as the listed file (an error of the request, an empty
// body, another size or digest than the list's); empty when it can.
std::string bodyFault(const engine::WebRequest& request, const ResPackage& pkg) {
    if (request.hasError()) return request.error();
    const std::vector<std::uint8_t>& body = request.bytes();
    if (body.empty()) return "empty body";
    if (body.size() != static_cast<std::size_t>(std::max(pkg.size, 0)))
        return fmt::format("{} bytes, the list says {}", body.size(), pkg.size);
    if (lower(engine::Files::md5Hex(body.data(), body.size())) != lower(pkg.MD5))
        return fmt::format("digest differs from {}", pkg.MD5);
    return {};
}

}  // namespace

std::optional<VersionInfo> listOf(const engine::WebRequest& request, const std::string& url,
                                  std::string& text) {
    std::optional<VersionInfo> list;
    if (!request.hasError()) {
        text = decodeText(request.bytes());
        list = VersionManager::LoadResPackageList(text);
    }
    if (!list)
        engine::Log::error("file list request failed: {} ({})",
                           engine::HttpClient::addressForLog(url),
                           request.hasError() ? request.error() : "not a file list");
    return list;
}

engine::Routine fetchFile(std::string url, ResPackage pkg, double done, double total,
                          bool* stored) {
    *stored = false;
    // A listed size of 0 still bounds the answer; the body check refuses any byte of it.
    auto request = engine::WebRequest::get(url, std::max<std::int64_t>(pkg.size, 1));
    while (!request->isDone()) {
        const double now = done + pkg.size * static_cast<double>(request->progress());
        progress(static_cast<float>(now / total * 0.8),
                 fmt::format("리소스를 업데이트하는 중{0}M/{1}M", mib(now), mib(total)));
        co_await engine::nextFrame();
    }
    // Stored only when the body is the listed file whole: a refused status, an empty, short
    // or altered body is a failed download.
    const std::string fault = bodyFault(*request, pkg);
    const std::vector<std::uint8_t>& body = request->bytes();
    *stored =
        fault.empty() &&
        VersionManager::OnSaveResPackage(
            std::string_view(reinterpret_cast<const char*>(body.data()), body.size()), pkg.name);
    if (!*stored)
        engine::Log::error("download of {} failed: {}", pkg.name,
                           fault.empty() ? "not stored" : fault);
    request->dispose();
}

}  // namespace updatesteps
