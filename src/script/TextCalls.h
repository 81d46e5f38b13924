#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>

#include "script/ScriptValue.h"

struct lua_State;

namespace script {

// The scripts' small services of LuaHelper: their own text files in the custom-file folder,
// string operations, the short form of large numbers, an inclusive random integer, a vector
// rotation, the clipboard and the process-wide store of script tables by key.
class TextCalls {
public:
    // The custom-file folder: the persistent data path with the platform folder, ending "/".
    static std::string customFileFolder();
    // The path of a custom file, or empty when the name would leave the folder (an absolute
    // name, a "." or ".." segment, an empty segment, a back slash, a drive colon or a NUL).
    static std::string customFilePath(const std::string& fileName);

    // The whole file as text; empty for a missing file or a refused name (logged).
    static std::string LoadCustomFile(const std::string& fileName);
    // Replaces the file's content, making the folder first; false when it cannot be written
    // or the name is refused (logged).
    static bool SaveCustomFile(const std::string& fileName, const std::string& text);

    static int32_t RandomRange(int32_t minimum, int32_t maximum);
    static glm::vec3 rotateByAngle(float angle, float x, float y, float z, float axisX, float axisY,
                                   float axisZ);
    // Every occurrence of `oldPart` replaced; an empty one is logged and changes nothing.
    static std::string StrReplace(const std::string& text, const std::string& oldPart,
                                  const std::string& newPart);
    static bool FindSubStr(const std::string& text, const std::string& part);
    // The length in UTF-16 code units.
    static int32_t GetStrLen(const std::string& text);
    // Up to 10000 the text as given; up to 100000000 ten-thousands with two decimals and
    // "w"; above, hundred-millions with two decimals and "e" (halves rounded away from zero).
    static std::string FormatBigdecimal(const std::string& text);
    static void CopyLabelToClipboard(const std::string& text);

    static bool AddGlobalLuaData(const std::string& key, const LuaTableRef& table);
    static void RemoveGlobalLuaDatas(const std::string& key);
    static void ClearGlobalLuaDatas();

    // Registers these under LuaHelper.
    static void Bind(lua_State* L);
};

}  // namespace script
