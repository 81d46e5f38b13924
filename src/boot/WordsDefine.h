#pragma once

#include <array>
#include <string_view>

// The user-visible texts of the start-up and login phase: server states, login captions,
// floating notices, dialogue buttons and the messages of the version check and resource
// update. Named constants only, shown as they stand.
//
// Where no text is given here for a resource-update or version-check constant, the update
// flow writes its message where it shows it; those constants stay empty until then.
struct WordsDefine {
    // Server view.
    static constexpr std::string_view SERVER_VIEW_WEIHU = "점검";
    static constexpr std::string_view SERVER_VIEW_LIUCHAN = "원활";
    static constexpr std::string_view SERVER_VIEW_FANMANG = "혼잡";
    static constexpr std::string_view SERVER_VIEW_BAOMAN = "포화";
    static constexpr std::string_view SERVER_VIEW_STOP = "점검";
    static constexpr std::string_view SERVER_VIEW_LEVELFORMAT = "{0}레벨";
    static constexpr std::string_view SERVER_VIEW_GETTINGSERVERINFO = "서버 정보 요청 중.";
    // Login.
    static constexpr std::string_view LOGIN_FAIL_TIPS = "서버 연결 실패. 다시 시도하세요.";
    static constexpr std::string_view COMMON_TIPS = "안내";
    static constexpr std::string_view LOGIN_42 = "나의 서버";
    static constexpr std::string_view LOGIN_11 = "추천";
    static constexpr std::string_view LOGIN_12 = "{0}-{1} 서버";
    static constexpr std::string_view LOGIN_21 = "계정입력";
    static constexpr std::string_view LOGIN_22 = "비밀번호입력";
    static constexpr std::string_view LOGIN_23 = "버전:";
    static constexpr std::string_view LOGIN_24 = "장시간 게임 이용시 꼭 휴식을 취해주세요.";
    // Server notices.
    static constexpr std::string_view SERVER_1 = "연결실패. 서버를 다시 선택해주세요.";
    static constexpr std::string_view SERVER_2 = "서버 점검 중";
    static constexpr std::string_view SERVER_3 = "인증 실패. 재시도 중.";
    static constexpr std::string_view SERVER_4 = "차단된 계정. 고객센터로 문의해주세요.";
    static constexpr std::string_view SERVER_5 = "서버 미오픈";
    static constexpr std::string_view SERVER_6 = "차단된 계정. 고객센터로 문의해주세요.";
    static constexpr std::string_view SERVER_7 =
        "해당 서버는 포화상태입니다. 다른 서버를 이용해주세요.";
    static constexpr std::string_view SERVER_8 = "금칙어가 포함되어 있습니다.";
    // Buttons of the native dialogue.
    static constexpr std::string_view DIALOGUE_1 = "확인";
    static constexpr std::string_view DIALOGUE_2 = "재접속";
    static constexpr std::string_view DIALOGUE_3 = "취소";
    // Resource update.
    static constexpr std::string_view RESDOWNLOADMANAGER_1 = "오류";
    static constexpr std::string_view RESDOWNLOADMANAGER_2 = "";
    static constexpr std::string_view RESDOWNLOADMANAGER_3 = "";
    static constexpr std::string_view RESDOWNLOADMANAGER_4 = "";
    static constexpr std::string_view RESDOWNLOADMANAGER_5 = "";
    static constexpr std::string_view RESDOWNLOADMANAGER_6 = "";
    static constexpr std::string_view RESDOWNLOADMANAGER_7 = "";
    static constexpr std::string_view RESDOWNLOADMANAGER_8 =
        "업데이트가 있습니다 {0} M, 진행하시겠습니까?";  // {0}: megabytes
    static constexpr std::string_view RESDOWNLOADMANAGER_9 = "";
    static constexpr std::string_view RESDOWNLOADMANAGER_10 = "";
    static constexpr std::string_view RESDOWNLOADMANAGER_11 = "";
    static constexpr std::string_view RESDOWNLOADMANAGER_12 = "";
    static constexpr std::string_view RESDOWNLOADMANAGER_13 = "";
    static constexpr std::string_view RESDOWNLOADMANAGER_14 = "";
    static constexpr std::string_view RESDOWNLOADMANAGER_15 = "";
    static constexpr std::string_view RESDOWNLOADMANAGER_16 = "";
    static constexpr std::string_view RESDOWNLOADMANAGER_17 = "";
    static constexpr std::string_view RESDOWNLOADMANAGER_18 = "";
    static constexpr std::string_view RESDOWNLOADMANAGER_19 = "";
    // Version check.
    static constexpr std::string_view VERSITONMANAGER_1 = "";
    static constexpr std::string_view VERSITONMANAGER_2 = "";
    static constexpr std::string_view VERSITONMANAGER_3 = "";
    static constexpr std::string_view VERSITONMANAGER_4 = "";
    static constexpr std::string_view VERSITONMANAGER_5 = "서버 목록 이상. 다시 시도해주세요.";
    static constexpr std::string_view VERSITONMANAGER_6 =
        "서버 리스트 획득 실패. 다시 시도해주세요.";
    static constexpr std::string_view VERSITONMANAGER_7 = "";
    static constexpr std::string_view VERSITONMANAGER_8 = "";
    static constexpr std::string_view VERSITONMANAGER_9 = "";
    static constexpr std::string_view VERSITONMANAGER_10 = "";
    static constexpr std::string_view VERSITONMANAGER_11 = "";
    static constexpr std::string_view VERSITONMANAGER_12 = "";
    static constexpr std::string_view VERSITONMANAGER_13 = "";
    static constexpr std::string_view VERSITONMANAGER_14 = "";
    static constexpr std::string_view VERSITONMANAGER_15 = "";
    static constexpr std::string_view VERSITONMANAGER_16 = "";
    static constexpr std::string_view VERSITONMANAGER_17 = "";
    // Server view, version dialog.
    static constexpr std::string_view SERVERVIEW_1 =
        "클라이언트가 구버전입니다. 새로운 서버를 선택하려면 게임을 업데이트해주세요.";

    struct Entry {
        std::string_view name;
        std::string_view text;
    };
#define GC_WORD(name) \
    Entry {           \
#name, name   \
    }
    // Every constant in its order.
    static constexpr std::array<Entry, 64> kTable = {GC_WORD(SERVER_VIEW_WEIHU),
                                                     GC_WORD(SERVER_VIEW_LIUCHAN),
                                                     GC_WORD(SERVER_VIEW_FANMANG),
                                                     GC_WORD(SERVER_VIEW_BAOMAN),
                                                     GC_WORD(SERVER_VIEW_STOP),
                                                     GC_WORD(SERVER_VIEW_LEVELFORMAT),
                                                     GC_WORD(SERVER_VIEW_GETTINGSERVERINFO),
                                                     GC_WORD(LOGIN_FAIL_TIPS),
                                                     GC_WORD(COMMON_TIPS),
                                                     GC_WORD(LOGIN_42),
                                                     GC_WORD(LOGIN_11),
                                                     GC_WORD(LOGIN_12),
                                                     GC_WORD(LOGIN_21),
                                                     GC_WORD(LOGIN_22),
                                                     GC_WORD(LOGIN_23),
                                                     GC_WORD(LOGIN_24),
                                                     GC_WORD(SERVER_1),
                                                     GC_WORD(SERVER_2),
                                                     GC_WORD(SERVER_3),
                                                     GC_WORD(SERVER_4),
                                                     GC_WORD(SERVER_5),
                                                     GC_WORD(SERVER_6),
                                                     GC_WORD(SERVER_7),
                                                     GC_WORD(SERVER_8),
                                                     GC_WORD(DIALOGUE_1),
                                                     GC_WORD(DIALOGUE_2),
                                                     GC_WORD(DIALOGUE_3),
                                                     GC_WORD(RESDOWNLOADMANAGER_1),
                                                     GC_WORD(RESDOWNLOADMANAGER_2),
                                                     GC_WORD(RESDOWNLOADMANAGER_3),
                                                     GC_WORD(RESDOWNLOADMANAGER_4),
                                                     GC_WORD(RESDOWNLOADMANAGER_5),
                                                     GC_WORD(RESDOWNLOADMANAGER_6),
                                                     GC_WORD(RESDOWNLOADMANAGER_7),
                                                     GC_WORD(RESDOWNLOADMANAGER_8),
                                                     GC_WORD(RESDOWNLOADMANAGER_9),
                                                     GC_WORD(RESDOWNLOADMANAGER_10),
                                                     GC_WORD(RESDOWNLOADMANAGER_11),
                                                     GC_WORD(RESDOWNLOADMANAGER_12),
                                                     GC_WORD(RESDOWNLOADMANAGER_13),
                                                     GC_WORD(RESDOWNLOADMANAGER_14),
                                                     GC_WORD(RESDOWNLOADMANAGER_15),
                                                     GC_WORD(RESDOWNLOADMANAGER_16),
                                                     GC_WORD(RESDOWNLOADMANAGER_17),
                                                     GC_WORD(RESDOWNLOADMANAGER_18),
                                                     GC_WORD(RESDOWNLOADMANAGER_19),
                                                     GC_WORD(VERSITONMANAGER_1),
                                                     GC_WORD(VERSITONMANAGER_2),
                                                     GC_WORD(VERSITONMANAGER_3),
                                                     GC_WORD(VERSITONMANAGER_4),
                                                     GC_WORD(VERSITONMANAGER_5),
                                                     GC_WORD(VERSITONMANAGER_6),
                                                     GC_WORD(VERSITONMANAGER_7),
                                                     GC_WORD(VERSITONMANAGER_8),
                                                     GC_WORD(VERSITONMANAGER_9),
                                                     GC_WORD(VERSITONMANAGER_10),
                                                     GC_WORD(VERSITONMANAGER_11),
                                                     GC_WORD(VERSITONMANAGER_12),
                                                     GC_WORD(VERSITONMANAGER_13),
                                                     GC_WORD(VERSITONMANAGER_14),
                                                     GC_WORD(VERSITONMANAGER_15),
                                                     GC_WORD(VERSITONMANAGER_16),
                                                     GC_WORD(VERSITONMANAGER_17),
                                                     GC_WORD(SERVERVIEW_1)};
#undef GC_WORD
};

// Two further texts of the server groups.
struct WordDefineFcs {
    static constexpr std::string_view LOGIN_11 = "추천";
    // A range group of the server list: {0} the first and {1} the last position of the block.
    static constexpr std::string_view LOGIN_12 = "{0}-{1}구역";
};
