// The login-phase text table: its constants in their order, with the texts the start-up and
// login screens show.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "boot/WordsDefine.h"

namespace {

TEST(WordsDefineTest, TheSixtyFourConstantsStandInTheirGroupsInOrder) {
    const auto& table = WordsDefine::kTable;
    ASSERT_EQ(table.size(), 64u);
    struct Group {
        std::string prefix;
        std::size_t first, count;
    };
    // 7 server-view, 9 login, 8 server, 3 dialogue, 19 resource-update, 17 version-check
    // texts and one more of the server view.
    const Group groups[] = {{"SERVER_VIEW_", 0, 7},
                            {"LOGIN_", 9, 7},
                            {"SERVER_", 16, 8},
                            {"DIALOGUE_", 24, 3},
                            {"RESDOWNLOADMANAGER_", 27, 19},
                            {"VERSITONMANAGER_", 46, 17}};
    for (const Group& g : groups)
        for (std::size_t i = g.first; i < g.first + g.count; ++i)
            EXPECT_EQ(table[i].name.substr(0, g.prefix.size()), g.prefix) << i;
    EXPECT_EQ(table[7].name, "LOGIN_FAIL_TIPS");
    EXPECT_EQ(table[8].name, "COMMON_TIPS");
    EXPECT_EQ(table[27].name, "RESDOWNLOADMANAGER_1");
    EXPECT_EQ(table[45].name, "RESDOWNLOADMANAGER_19");
    EXPECT_EQ(table[62].name, "VERSITONMANAGER_17");
    EXPECT_EQ(table[63].name, "SERVERVIEW_1");
    std::set<std::string_view> names;
    for (const auto& e : table) names.insert(e.name);
    EXPECT_EQ(names.size(), 64u);
}

TEST(WordsDefineTest, TheTextsAreTheScreensOwn) {
    struct Case {
        std::string_view constant, text;
    };
    const Case cases[] = {
        {WordsDefine::SERVER_VIEW_WEIHU, "점검"},
        {WordsDefine::SERVER_VIEW_LIUCHAN, "원활"},
        {WordsDefine::SERVER_VIEW_FANMANG, "혼잡"},
        {WordsDefine::SERVER_VIEW_BAOMAN, "포화"},
        {WordsDefine::SERVER_VIEW_STOP, "점검"},
        {WordsDefine::SERVER_VIEW_LEVELFORMAT, "{0}레벨"},
        {WordsDefine::SERVER_VIEW_GETTINGSERVERINFO, "서버 정보 요청 중."},
        {WordsDefine::LOGIN_FAIL_TIPS, "서버 연결 실패. 다시 시도하세요."},
        {WordsDefine::COMMON_TIPS, "안내"},
        {WordsDefine::LOGIN_42, "나의 서버"},
        {WordsDefine::LOGIN_11, "추천"},
        {WordsDefine::LOGIN_12, "{0}-{1} 서버"},
        {WordsDefine::LOGIN_21, "계정입력"},
        {WordsDefine::LOGIN_22, "비밀번호입력"},
        {WordsDefine::LOGIN_23, "버전:"},
        {WordsDefine::LOGIN_24, "장시간 게임 이용시 꼭 휴식을 취해주세요."},
        {WordsDefine::SERVER_1, "연결실패. 서버를 다시 선택해주세요."},
        {WordsDefine::SERVER_2, "서버 점검 중"},
        {WordsDefine::SERVER_3, "인증 실패. 재시도 중."},
        {WordsDefine::SERVER_4, "차단된 계정. 고객센터로 문의해주세요."},
        {WordsDefine::SERVER_5, "서버 미오픈"},
        {WordsDefine::SERVER_6, "차단된 계정. 고객센터로 문의해주세요."},
        {WordsDefine::SERVER_7, "해당 서버는 포화상태입니다. 다른 서버를 이용해주세요."},
        {WordsDefine::SERVER_8, "금칙어가 포함되어 있습니다."},
        {WordsDefine::DIALOGUE_1, "확인"},
        {WordsDefine::DIALOGUE_2, "재접속"},
        {WordsDefine::DIALOGUE_3, "취소"},
        {WordsDefine::RESDOWNLOADMANAGER_1, "오류"},
        {WordsDefine::RESDOWNLOADMANAGER_8, "업데이트가 있습니다 {0} M, 진행하시겠습니까?"},
        {WordsDefine::VERSITONMANAGER_5, "서버 목록 이상. 다시 시도해주세요."},
        {WordsDefine::VERSITONMANAGER_6, "서버 리스트 획득 실패. 다시 시도해주세요."},
        {WordsDefine::SERVERVIEW_1,
         "클라이언트가 구버전입니다. 새로운 서버를 선택하려면 게임을 업데이트해주세요."},
    };
    for (const Case& c : cases) EXPECT_EQ(c.constant, c.text);
    // The server groups' range name has its own text under the same name, with no space.
    EXPECT_EQ(WordDefineFcs::LOGIN_12, "{0}-{1}구역");
    EXPECT_NE(WordDefineFcs::LOGIN_12, WordsDefine::LOGIN_12);
    EXPECT_EQ(WordDefineFcs::LOGIN_11, WordsDefine::LOGIN_11);
}

}  // namespace
