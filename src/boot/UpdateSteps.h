#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "ui/IDialogPanel.h"

struct ResPackage;
struct VersionInfo;

namespace engine {
class WebRequest;
}
namespace ui {
class UILoadingPanel;
}

// What the resource updates (before play and the extra one) share: the loading screen, their
// dialogues, the time-stamp query of their requests and the check of a fetched file.
namespace updatesteps {

// The loading screen once the interface exists; none before.
ui::UILoadingPanel* loading();
void progress(float value, const std::string& text);
void hideLoading();
// A dialogue of the service locator's dialogue panel. Without one there is no one to ask:
// the run ends with the start-up failure's exit code.
void show(ui::DialogShowType type, const std::string& title, const std::string& text,
          std::function<void()> onOk, std::function<void()> onCancel);
// Quits at the player's wish (exit code 0).
void quit();
// The current Unix time in seconds, the query that keeps caches from answering.
std::string unixSeconds();
// Bytes in MiB with two decimals.
std::string mib(double bytes);
std::string lower(std::string text);
// The longest file list ("files.txt") taken: far above a list of every package.
constexpr std::int64_t kMaxFileListBytes = std::int64_t{16} << 20;
// The file list a finished request brought, with its text in `text`; none, logged, for a
// request that failed (a status outside 2xx too) or an answer that is no list.
std::optional<VersionInfo> listOf(const engine::WebRequest& request, const std::string& url,
                                  std::string& text);
// Fetches a listed file from `url` and stores it under the cache root, only when it is the
// listed file whole (an answer announced or arriving longer than the listed size is cut off
// at once); the loading screen follows its bytes from `done` of `total`. `*stored`
// tells, once the routine has ended, whether the file was stored.
engine::Routine fetchFile(std::string url, ResPackage pkg, double done, double total, bool* stored);

}  // namespace updatesteps
