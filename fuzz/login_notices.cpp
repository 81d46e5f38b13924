// The notice service's answers as the announcements show them: any bytes decode without
// fault (never longer than they came, and every encoded text decodes back to itself), and a
// list of notices sorts by order without losing or inventing an entry.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "boot/GameNoticeView.h"
#include "engine/Log.h"
#include "net/HttpMaker.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    if (GameNoticeView::percentDecode(text).size() > text.size()) abort();
    if (GameNoticeView::percentDecode(net::HttpMaker::escapeQuery(text)) != text) abort();

    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_array()) return 0;
    std::vector<nlohmann::json> notices(doc.begin(), doc.end());
    std::vector<nlohmann::json> sorted = notices;
    GameNoticeView::sortByOrder(sorted);
    if (!std::is_permutation(sorted.begin(), sorted.end(), notices.begin(), notices.end())) abort();
    return 0;
}
