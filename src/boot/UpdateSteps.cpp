#include "boot/UpdateSteps.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <ctime>

#include "boot/StartupFailure.h"
#include "boot/VersionManager.h"
#include "engine/Application.h"
#include "engine/Files.h"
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

std::string decodeText(const std::vector<std::uint8_t>& bytes) {
    std::string text(bytes.begin(), bytes.end());
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    return text;
}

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

}  // namespace updatesteps
