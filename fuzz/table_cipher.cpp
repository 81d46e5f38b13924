// The table cipher over the bytes of a table file as it arrives (Base64 text of DES-CBC with
// PKCS#7): any text must decipher or be refused without fault; what deciphers must encipher
// to a text that deciphers to the same again; and any bytes must survive enciphering and
// deciphering. The first byte chooses the stored tables' password or a password made of the
// next nine bytes (refused when they are no ASCII).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/CCrypto.h"
#include "data/CDataMgr.h"
#include "engine/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string_view password = data::TableCipherSettings::kDefaultPassword;
    if ((data[0] & 1) != 0 && rest.size() >= 9) {
        password = rest.substr(0, 9);
        rest.remove_prefix(9);
    }
    using data::CCrypto;
    std::string why;
    const auto plain = CCrypto::TryDESDecrypt(rest, password, CCrypto::kDefaultIV, &why);
    if (!plain && why.empty()) __builtin_trap();
    if (plain && CCrypto::TryDESDecrypt(CCrypto::DESEncrypt(*plain, password), password) != plain)
        __builtin_trap();

    const std::string cipher = CCrypto::DESEncrypt(rest, password);
    if (!cipher.empty() && CCrypto::TryDESDecrypt(cipher, password) != rest) __builtin_trap();
    // Only a password the cipher refuses gives no cipher text.
    if (cipher.empty() &&
        CCrypto::TryDESDecrypt("AAAAAAAAAAA=", password, CCrypto::kDefaultIV, &why))
        __builtin_trap();
    return 0;
}
