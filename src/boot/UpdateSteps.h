#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/IDialogPanel.h"

struct ResPackage;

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
// The body's text as UTF-8 without a byte-order mark.
std::string decodeText(const std::vector<std::uint8_t>& bytes);
// Why a fetched body cannot be stored as the listed file (an error of the request, an empty
// body, another size or digest than the list's); empty when it can.
std::string bodyFault(const engine::WebRequest& request, const ResPackage& pkg);

}  // namespace updatesteps
