// The notice list and notice answers of the web services: any text is read as the list's
// children and as a notice with a list entry's order copied in, without failing.
#include <cstddef>
#include <cstdint>
#include <string>

#include "net/HttpMaker.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto children = net::HttpMaker::childrenOf(text);
    const nlohmann::json entry = children.empty() ? nlohmann::json() : children.front();
    (void)net::HttpMaker::noticeWithOrder(text, entry);
    for (const auto& child : children) (void)net::HttpMaker::noticeWithOrder(text, child);
    return 0;
}
