/*
 * Joins lines into a text closed by a count and an MD5, and takes it apart again only when
 * recomputing that closing line gives the same characters.
 */
#include "engine/SealedText.h"

#include <fmt/format.h>

#include "engine/Files.h"

namespace engine {

std::string sealText(std::string_view header, const std::vector<std::string>& entries) {
    std::string body(header);
    body += '\n';
    for (const std::string& e : entries) {
        body += e;
        body += '\n';
    }
    return body + fmt::format("END {} {}\n", entries.size(), Files::md5Hex(body));
}

std::optional<std::vector<std::string_view>> openSealedText(std::string_view text,
                                                            std::string_view header,
                                                            std::string* why) {
    const auto fail = [why](const char* reason) -> std::optional<std::vector<std::string_view>> {
        if (why != nullptr) *why = reason;
        return std::nullopt;
    };
    if (text.empty() || text.back() != '\n') return fail("no final line");
    text.remove_suffix(1);
    const auto lastBreak = text.rfind('\n');
    if (lastBreak == std::string_view::npos) return fail("no end line");
    const std::string_view body = text.substr(0, lastBreak + 1);
    const std::string_view endLine = text.substr(lastBreak + 1);
    // These views point into the caller's text, which must outlive the result.
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start < body.size();) {
        // The body ends with a line feed, so the search finds one on each pass.
        const auto pos = body.find('\n', start);
        lines.push_back(body.substr(start, pos - start));
        start = pos + 1;
    }
    if (lines.empty() || lines.front() != header) return fail("unknown header");
    // sealText counts entries alone, so the header goes before the count is compared: a header and
    // two entries close with END 2.
    lines.erase(lines.begin());
    if (endLine != fmt::format("END {} {}", lines.size(), Files::md5Hex(body)))
        return fail("end line does not match");
    return lines;
}

}  // namespace engine
