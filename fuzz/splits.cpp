// List texts of configuration rows and server values: any text splits without fault, every
// number split gives one value per piece, and the pieces never hold a separator or are empty.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/Log.h"
#include "foundation/CommonUtils.h"
#include "foundation/StringUtils.h"

using foundation::StringUtils;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    for (const auto* sep :
         {&StringUtils::SEP_comma, &StringUtils::SEP_line, &StringUtils::SEP_pound,
          &StringUtils::SEP_semicolon, &StringUtils::SEP_underLine}) {
        const auto pieces = StringUtils::splitToStr(text, *sep);
        for (const auto& p : pieces) {
            if (p.empty() || p.find((*sep)[0]) != std::string::npos) abort();
        }
        if (StringUtils::splitToInt(text, *sep).size() != pieces.size()) abort();
        if (StringUtils::splitToFloat(text, *sep).size() != pieces.size()) abort();
    }
    // Text forms: UTF-8 to UTF-16 and back is stable after the first pass.
    const std::string once =
        foundation::CommonUtils::fromUtf16(foundation::CommonUtils::toUtf16(text));
    if (foundation::CommonUtils::fromUtf16(foundation::CommonUtils::toUtf16(once)) != once) abort();
    if (auto x = foundation::CommonUtils::XorEncrypt(once, "0123456789")) {
        (void)foundation::CommonUtils::GetAssetBundleByte(*x);
    }
    return 0;
}
