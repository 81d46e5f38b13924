#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace data::base64 {

// The quick reader of the common Base64 form: whole groups of four digits of the standard
// alphabet, no white space, the last group possibly ending in "=" or "==" with the unused
// bits of its last digit clear. It answers false for any other text (the caller then takes
// the general reader), and where it answers true, the bytes are those of the general reader.

// The ways through the text. The vector ways read 16 or 32 digits at a time and leave the
// rest to the scalar loop; a machine runs the widest its processor has.
enum class Path { Scalar, Ssse3, Avx2 };

// Whether this processor can take the way.
bool supported(Path path);

// Decodes `text` into `out` (resized to the bytes) by the widest supported way.
bool decodePlain(std::string_view text, std::string& out);
// The same by the given way, which must be supported.
bool decodePlain(Path path, std::string_view text, std::string& out);

}  // namespace data::base64
