#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Object;
}
namespace toolkit {
class Label;
class Sprite;
}  // namespace toolkit

namespace script {

// The scripts' helpers for chat text: lines that mix words with animated face pictures
// (written "②" and a three-character face code), laid out under a label as a stack of line
// labels with a face sprite over an invisible run of placeholder units wherever a face stands,
// colours carried across wrapped lines; head portraits, the face names, and letter spacing for
// short names. Chat lines come from other players: every split is between code points, a
// marker without a full face code stays text, and nothing of the text is lost. Also the flags
// of the SDK login and the return to the login screen.
class LuaHelper {
public:
    // Markers of the layout.
    static constexpr std::string_view kLineMark = "①";
    static constexpr std::string_view kPicMark = "②";
    static constexpr std::string_view kUnit = "③";
    static constexpr std::string_view kFaceNameSeparator = "⑤";
    static constexpr std::string_view kHidden = "[00000000]";

    // Clears the label's previous layout and lays the text out under it.
    static void SL(toolkit::Label* label, const std::string& text);
    static void PL_SetParent(engine::Object* parent, engine::Object* child);
    // Lines: "\r\n" and "\n" are line breaks, as is the line-break marker; empty lines kept.
    static std::vector<std::string> PL_GetListByChar(const std::string& text);
    // Pieces of a line split at the picture marker; every piece after the first begins with
    // a face code.
    static std::vector<std::string> PL_GetListByPic(const std::string& line);
    static void PL_SetPic(toolkit::Sprite* sprite, const std::string& code, int depth);
    // "[00000000]" + ceil(picture width / unit width) units + "[-]".
    static std::string PL_GetPicToStr(int picWidth, int unitWidth);
    // Fills one source line into as many line labels as wrapping needs; the label the next
    // source line starts in.
    static toolkit::Label* PL_AddStrToLabel(toolkit::Label* current, const std::string& line,
                                            toolkit::Label* templateLabel,
                                            std::vector<toolkit::Label*>& labels, bool more);
    static void PL_SetPicPoint(const std::vector<toolkit::Label*>& labels,
                               const std::vector<toolkit::Sprite*>& sprites,
                               const std::vector<std::string>& placeholders);
    // Closes open colours at the end of every line label and opens them again in the next.
    static void PL_CheckLblForMart(const std::vector<toolkit::Label*>& labels);

    static void ReadHeadPic(toolkit::Sprite* sprite, int profession, int sex, int type,
                            bool pixelPerfect);
    static std::string FaceNameList();
    // Letter spacing 18 for two ideographs, 12 for three, else 0; then the text.
    static void SetlblExText(toolkit::Label* label, const std::string& text);

    // The name of the line label after one named `previous`: "0", "1", "11", ... up to ten
    // ones, then the running index.
    static std::string nextLineLabelName(const std::string& previous, std::size_t index);

    // The login controller's flags of the SDK login.
    static void SetsdkInitFinish();
    static void SetisSdkLogout();
    // Disconnects the game client, then returns to the login screen (0) or to character
    // creation (1); the return treats both alike.
    static void reLoadLogin();
    static void reLoadCharCreate();
};

}  // namespace script
