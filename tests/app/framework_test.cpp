// The framework's window services on a small form of the tests' own, and
// its exit and fatal-error paths in a child process.
#include <windows.h>
#include <objbase.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/download_entry_list.h"
#include "app/framework/random.h"
#include "app/framework/runtime.h"
#include "app/framework/window.h"
#include "tests/app/message_pump.h"

namespace {

int ticks = 0;
int clicks = 0;

enum TestControl { kTimer, kList, kEdit, kButton, kBox, kBoxButton, kControlCount };

const FormControl kControls[] = {
    {"timer", ControlKind::Timer, kNoParent, 0, 0, 0, 0, "", [] { ++ticks; }},
    {"list", ControlKind::CheckListBox, kNoParent, 10, 50, 200, 100, "", nullptr},
    {"edit", ControlKind::EditboxEx, kNoParent, 10, 160, 100, 24, "9999", nullptr},
    {"button", ControlKind::ButtonEx, kNoParent, 120, 160, 80, 32, "一键下载", [] { ++clicks; }},
    {"box", ControlKind::MinutesboxEx, kNoParent, 0, 200, 300, 48, "", nullptr},
    {"inner", ControlKind::ButtonEx, kBox, 10, 8, 80, 32, "全部删除", [] { clicks += 10; }},
};
const Form kTestForm = {"framework test", 320, 260, nullptr, nullptr, kControls, kControlCount};

class FrameworkTest : public testing::Test {
protected:
    void SetUp() override {
        ticks = clicks = 0;
        ASSERT_TRUE(LoadWindow(kTestForm, nullptr, false));
    }
    void TearDown() override { UnloadWindow(); }

    static void SetPeriod(int period) { WriteControlProperty(kTimer, kPropertyText, {period, {}}); }
    static int Period() { return ReadControlProperty(kTimer, kPropertyText).number; }
};

TEST_F(FrameworkTest, TextsAndCaptionsRoundTrip) {
    EXPECT_EQ("9999", ReadControlProperty(kEdit, kPropertyText).text);
    EXPECT_EQ("一键下载", ReadControlProperty(kButton, kPropertyText).text);
    WriteControlProperty(kEdit, kPropertyText, {0, "小说 12"});
    WriteControlProperty(kButton, kPropertyText, {0, "停止"});
    EXPECT_EQ("小说 12", ReadControlProperty(kEdit, kPropertyText).text);
    EXPECT_EQ("停止", ReadControlProperty(kButton, kPropertyText).text);
    // Outside readers see the same text through WM_GETTEXT.
    char text[32] = "";
    SendMessageA(GetControlHandle(kButton), WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ("停止", text);
}

TEST_F(FrameworkTest, VisibilityOfTheWindow) {
    EXPECT_EQ(1, ReadControlProperty(kMainWindow, kPropertyVisible).number);
    WriteControlProperty(kMainWindow, kPropertyVisible, {0, {}});
    EXPECT_EQ(0, ReadControlProperty(kMainWindow, kPropertyVisible).number);
    EXPECT_FALSE(IsWindowVisible(GetControlHandle(kMainWindow)));
}

TEST_F(FrameworkTest, SelectionIsClampedToTheRows) {
    WriteControlProperty(kList, kPropertySelection, {0, {}});
    EXPECT_EQ(-1, ReadControlProperty(kList, kPropertySelection).number);  // no rows: none
    for (int i = 0; i < 3; ++i) EXPECT_EQ(i, ListBoxAddItem(kList, ""));
    EXPECT_EQ(3, ListBoxGetCount(kList));
    const int cases[][2] = {{1, 1}, {5, 2}, {-7, -1}, {0, 0}, {-1, -1}, {2, 2}};
    for (const auto& c : cases) {
        WriteControlProperty(kList, kPropertySelection, {c[0], {}});
        EXPECT_EQ(c[1], ReadControlProperty(kList, kPropertySelection).number) << c[0];
    }
    ListBoxClear(kList);
    EXPECT_EQ(0, ListBoxGetCount(kList));
}

TEST_F(FrameworkTest, ListRowsKeepTheirExactHeight) {
    RECT rect;
    GetWindowRect(GetControlHandle(kList), &rect);
    EXPECT_EQ(100, rect.bottom - rect.top);  // not shrunk to whole rows
    EXPECT_EQ(200, rect.right - rect.left);
}

TEST_F(FrameworkTest, TimerTicksOnTheWindowThreadUntilStopped) {
    EXPECT_EQ(0, Period());
    SetPeriod(20);
    EXPECT_EQ(20, Period());
    ASSERT_TRUE(PumpUntil([] { return ticks >= 3; }, 5000));
    SetPeriod(0);
    int stoppedAt = ticks;
    Pump(300);
    EXPECT_EQ(stoppedAt, ticks);
}

TEST_F(FrameworkTest, NegativePeriodCountsAsZero) {
    SetPeriod(-5);
    EXPECT_EQ(0, Period());
    Pump(200);
    EXPECT_EQ(0, ticks);
}

TEST_F(FrameworkTest, WritingTheCurrentPeriodDoesNotRestartTheTimer) {
    // Rewritten every 50 ms, a 300 ms timer would never tick if each write
    // restarted it; it is rewritten until it has ticked twice.
    SetPeriod(300);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (ticks < 2 && std::chrono::steady_clock::now() < deadline) {
        SetPeriod(300);
        Pump(50);
    }
    EXPECT_GE(ticks, 2);
}

TEST_F(FrameworkTest, ClicksReachTheirHandlersAlsoFromInsideAGroupBox) {
    HWND button = GetControlHandle(kButton);
    SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(1, clicks);
    // Released outside the button: no click.
    SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(500, 5));
    EXPECT_EQ(1, clicks);
    HWND inner = GetControlHandle(kBoxButton);
    EXPECT_EQ(GetControlHandle(kBox), GetParent(inner));
    SendMessageA(inner, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageA(inner, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(11, clicks);
}

TEST_F(FrameworkTest, EditBoxSelectsAllWithCtrlA) {
    HWND edit = GetControlHandle(kEdit);
    SetFocus(edit);
    SendMessageA(edit, EM_SETSEL, 0, 0);
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    SendMessageA(edit, WM_KEYDOWN, 'A', 0);
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
    DWORD start = 0, end = 0;
    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(0u, start);
    EXPECT_EQ(4u, end);
}

TEST(FrameworkStart, TheStartingThreadEntersASingleThreadedApartmentOnce) {
    InitRuntime();
    InitRuntime();
    APTTYPE type = APTTYPE_CURRENT;
    APTTYPEQUALIFIER qualifier = APTTYPEQUALIFIER_NONE;
    ASSERT_EQ(S_OK, CoGetApartmentType(&type, &qualifier));
    EXPECT_TRUE(type == APTTYPE_MAINSTA || type == APTTYPE_STA) << type;
    // Entered once: one release leaves the thread outside COM.
    CoUninitialize();
    EXPECT_EQ(CO_E_NOTINITIALIZED, CoGetApartmentType(&type, &qualifier));
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);  // as the runtime left it
}

TEST(FrameworkLoop, ReturnsAtOnceWithoutAWindow) {
    RunMessageLoop();  // would block forever if it waited for messages
    SUCCEED();
}

// The child program beside this test, run with arguments; returns its exit
// code, answering the fatal-error box (and reporting its texts) if it shows.
struct ChildResult {
    DWORD exitCode = 0;
    std::string boxTitle;
    std::string boxText;
    size_t boxes = 0;  // distinct boxes seen while the child ran
    std::string log;
    // Seen while the box showed, for a child with a window of its own:
    std::string logAtBox;           // the log when the box first showed complete
    bool windowEnabled = true;      // whether its window was ever enabled under the box
    bool boxOwnedByWindow = false;  // the box belongs to the window, so it stays in front
    bool paintsRetrieved = false;   // a paint request made under the box was taken off the queue
};

BOOL CALLBACK FindStaticText(HWND child, LPARAM textOut) {
    char className[32] = "", text[512] = "";
    GetClassNameA(child, className, sizeof className);
    GetWindowTextA(child, text, sizeof text);
    if (lstrcmpiA(className, "Static") == 0 && text[0] != '\0') {
        *reinterpret_cast<std::string*>(textOut) = text;
        return FALSE;
    }
    return TRUE;
}

struct BoxSearch {
    DWORD processId;
    std::set<HWND>* seen;
    HWND box;
    HWND window;  // the child's own window, if it has one
};

// Message boxes are dialogs; the child's own window is not.
BOOL CALLBACK FindBoxesOfProcess(HWND window, LPARAM searchPointer) {
    auto* search = reinterpret_cast<BoxSearch*>(searchPointer);
    DWORD processId = 0;
    char className[16] = "", title[32] = "";
    GetWindowThreadProcessId(window, &processId);
    GetClassNameA(window, className, sizeof className);
    GetWindowTextA(window, title, sizeof title);
    if (processId != search->processId) return TRUE;
    if (lstrcmpA(title, "runtime child") == 0) search->window = window;
    if (IsWindowVisible(window) && lstrcmpA(className, "#32770") == 0) {
        search->seen->insert(window);
        search->box = window;
    }
    return TRUE;
}

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

BOOL CALLBACK InvalidateFrame(HWND child, LPARAM) {
    RedrawWindow(child, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    return TRUE;
}

// What may reach a window under the fatal-error box from outside: the window
// and its children, frames and all, to be painted again; a queued close; and
// a click and a close sent to it, which reach its procedure even when its
// thread runs nothing of its queue.
void DisturbUnderTheBox(HWND window) {
    InvalidateRect(window, nullptr, FALSE);
    EnumChildWindows(window, InvalidateFrame, 0);
    PostMessageA(window, WM_CLOSE, 0, 0);
    DWORD_PTR answer = 0;
    HWND button = FindWindowExA(window, nullptr, nullptr, "按钮");
    SendMessageTimeoutA(window, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                        reinterpret_cast<LPARAM>(button), SMTO_NORMAL, 5000, &answer);
    SendMessageTimeoutA(window, WM_CLOSE, 0, 0, SMTO_NORMAL, 5000, &answer);
}

// The box is answered once it has shown complete and the child has logged
// the awaited mark (if any), holdMs after that mark. A child's window is
// disturbed as soon as the mark is logged, and its box is answered only once
// its thread has also taken a paint request off the queue.
ChildResult RunChild(const std::string& arguments, DWORD holdMs = 0, char awaited = '\0') {
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string directory = path;
    directory.resize(directory.find_last_of('\\') + 1);
    std::string log = directory + "runtime_child_" + std::to_string(GetCurrentProcessId()) + ".log";
    DeleteFileA(log.c_str());
    std::string command = "\"" + directory + "app_runtime_child.exe\" " + arguments + " \"" + log + "\"";

    ChildResult result;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        ADD_FAILURE() << "cannot start " << command;
        return result;
    }
    std::set<HWND> boxes;
    bool disturbed = false, answered = false;
    DWORD answerAt = 0;
    auto deadline = GetTickCount() + 60000;
    while (WaitForSingleObject(process.hProcess, 50) == WAIT_TIMEOUT && GetTickCount() < deadline) {
        BoxSearch search = {process.dwProcessId, &boxes, nullptr, nullptr};
        EnumWindows(FindBoxesOfProcess, reinterpret_cast<LPARAM>(&search));
        if (search.box == nullptr) continue;
        if (result.boxTitle.empty()) {
            // Answer the box only once it is complete: its title and its text.
            char title[64] = "";
            GetWindowTextA(search.box, title, sizeof title);
            std::string text;
            EnumChildWindows(search.box, FindStaticText, reinterpret_cast<LPARAM>(&text));
            if (title[0] == '\0' || text.empty()) continue;
            result.boxTitle = title;
            result.boxText = text;
            result.logAtBox = ReadFile(log);
            if (search.window != nullptr) {
                result.windowEnabled = false;
                result.boxOwnedByWindow = GetWindow(search.box, GW_OWNER) == search.window;
            }
        }
        // Watched only until the answer: answering enables the window again.
        if (!answered && search.window != nullptr) result.windowEnabled |= IsWindowEnabled(search.window) != FALSE;
        if (!disturbed) {
            if (awaited != '\0' && ReadFile(log).find(awaited) == std::string::npos) continue;
            if (search.window != nullptr) DisturbUnderTheBox(search.window);
            disturbed = true;
            answerAt = GetTickCount() + holdMs;
        }
        if (!answered && search.window != nullptr)
            result.paintsRetrieved |= GetUpdateRect(search.window, nullptr, FALSE) == FALSE;
        answered |= static_cast<int>(GetTickCount() - answerAt) >= 0 &&
                    (search.window == nullptr || result.paintsRetrieved);
        if (answered) PostMessageA(search.box, WM_COMMAND, IDOK, 0);
    }
    if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) {
        ADD_FAILURE() << "child did not end: " << command;
        TerminateProcess(process.hProcess, 99);
    }
    result.boxes = boxes.size();
    GetExitCodeProcess(process.hProcess, &result.exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    result.log = ReadFile(log);
    DeleteFileA(log.c_str());
    return result;
}

// The box may show line breaks as it likes; texts are compared without them.
std::string WithoutLineBreaks(const std::string& text) {
    std::string out;
    for (char ch : text)
        if (ch != '\r' && ch != '\n') out += ch;
    return out;
}

TEST(FrameworkExit, EndProgramRunsExitRoutinesInRegistrationOrder) {
    ChildResult result = RunChild("end");
    EXPECT_EQ(7u, result.exitCode);
    EXPECT_EQ("1234", result.log);
    EXPECT_EQ("", result.boxTitle);
}

TEST(FrameworkExit, FatalErrorShowsTheBoxAndSkipsExitRoutines) {
    struct Case {
        const char* arguments;
        const char* text;
    };
    const Case cases[] = {
        {"fatal 1", "运行时出错!\r\n\r\n错误代码：1\r\n\r\n错误信息：数组成员引用下标超出定义范围"},
        {"fatal 4", "运行时出错!\r\n\r\n错误代码：4\r\n\r\n错误信息：数组成员引用下标必须大于等于1"},
    };
    for (const auto& c : cases) {
        ChildResult result = RunChild(c.arguments);
        EXPECT_EQ(static_cast<DWORD>(-1), result.exitCode) << c.arguments;
        EXPECT_EQ("", result.log) << c.arguments;
        EXPECT_EQ("错误", result.boxTitle) << c.arguments;
        EXPECT_EQ(1u, result.boxes) << c.arguments;
        EXPECT_EQ(WithoutLineBreaks(c.text), WithoutLineBreaks(result.boxText)) << c.arguments;
    }
}

std::string Without(std::string text, char mark) {
    text.erase(std::remove(text.begin(), text.end(), mark), text.end());
    return text;
}

TEST(FrameworkExit, NothingRunsWhileTheFatalBoxShows) {
    // In the child two timers tick every 10 and 15 ms and progress reports
    // are handed over every 5 ms; each handler logs a mark. Once both timers
    // ticked and a hand-over ran, a fault strikes: on the window thread in a
    // handler (with or without a thread to be had for the box), or on a
    // worker in the download facility. Once the box shows, another thread
    // hooks in the paint log, logs "s" and hits a fault of the other
    // subsystem. Then this test makes the window and its children's frames
    // invalid, queues a close and sends a click and a close. The box stays
    // open for a second after that, and until a paint request was taken off
    // the queue, before it is answered.
    struct Case {
        const char* mode;
        bool faultInHandler;
    };
    const Case cases[] = {{"timers", true}, {"timers-nothread", true}, {"worker", false}};
    for (const auto& c : cases) {
        ChildResult result = RunChild(c.mode, 1000, 's');
        EXPECT_EQ(static_cast<DWORD>(-1), result.exitCode) << c.mode;
        // One box, the first fault's; the second fault, of the other
        // subsystem, showed none.
        EXPECT_EQ(1u, result.boxes) << c.mode;
        EXPECT_EQ(WithoutLineBreaks("运行时出错!错误代码：1错误信息：数组成员引用下标超出定义范围"),
                  WithoutLineBreaks(result.boxText))
            << c.mode;
        EXPECT_EQ(1, std::count(result.log.begin(), result.log.end(), 's')) << c.mode << ": " << result.log;
        // The window was disabled behind the box, which belongs to it, and
        // its thread went on taking its messages off the queue.
        EXPECT_FALSE(result.windowEnabled) << c.mode;
        EXPECT_TRUE(result.boxOwnedByWindow) << c.mode;
        EXPECT_TRUE(result.paintsRetrieved) << c.mode;
        // Both timers and the hand-over ran before the fault. Once the box
        // showed, nothing came but the second fault's mark and the paint
        // requests taken off the queue ("r"): no handler, no exit routine,
        // no click or close request, nothing of the queue in a procedure.
        ASSERT_LE(result.logAtBox.size(), result.log.size()) << c.mode;
        std::string underBox = result.log.substr(result.logAtBox.size());
        EXPECT_EQ(std::string::npos, underBox.find_first_not_of("sr")) << c.mode << ": " << result.log;
        // One request for each window made invalid, each marked done, frame
        // and all; a thread that left a frame invalid would take the same
        // request thousands of times a second. The child's logging hook runs
        // before the program's own, so it sees the requests on every road.
        auto paints = std::count(underBox.begin(), underBox.end(), 'r');
        EXPECT_GE(paints, 1) << c.mode << ": " << result.log;
        EXPECT_LE(paints, 10) << c.mode << ": " << underBox.substr(0, 80);
        EXPECT_EQ(1, std::count(result.log.begin(), result.log.end(), '!')) << c.mode << ": " << result.log;
        for (char mark : {'a', 'b', 'p'}) EXPECT_NE(std::string::npos, result.log.find(mark)) << c.mode << mark;
        if (c.faultInHandler) {
            // Nothing ran after the failing handler.
            EXPECT_EQ("!s", Without(result.log.substr(result.log.find('!')), 'r')) << c.mode << ": " << result.log;
        }
    }
}

TEST(FrameworkExit, AFatalErrorDuringTheExitRoutinesEndsWithItsBox) {
    // A download's thread hits a fault while the exit routines run; they
    // finish, and the box, not the exit's code, ends the process. The box is
    // answered half a second after the last routine logged its mark.
    ChildResult result = RunChild("end-fatal", 500, '4');
    EXPECT_EQ(static_cast<DWORD>(-1), result.exitCode);
    EXPECT_EQ(1u, result.boxes);
    EXPECT_EQ("错误", result.boxTitle);
    EXPECT_EQ("123f4", result.log);
}

TEST(FrameworkExit, FailedAllocationEndsLikeAFatalError) {
    ChildResult result = RunChild("alloc");
    EXPECT_EQ(static_cast<DWORD>(-1), result.exitCode);
    EXPECT_EQ("", result.log);
    EXPECT_EQ("错误", result.boxTitle);
    EXPECT_NE(std::string::npos, result.boxText.find("字节内存失败!"));
    EXPECT_EQ(std::string::npos, result.boxText.find("错误代码"));
}

TEST(FrameworkExit, EntriesWithoutMemoryEndLikeAFailedAllocation) {
    struct Case {
        const char* arguments;
        size_t bytes;
    };
    const Case cases[] = {
        {"memory text", 41},                     // a new entry's 40-byte name and its end
        {"memory list", sizeof(DownloadEntry)},  // the empty list's first slot
        {"memory update", 41},                   // a report copies the entry's name
    };
    for (const auto& c : cases) {
        ChildResult result = RunChild(c.arguments);
        EXPECT_EQ(static_cast<DWORD>(-1), result.exitCode) << c.arguments;
        EXPECT_EQ("", result.log) << c.arguments;
        EXPECT_EQ("错误", result.boxTitle) << c.arguments;
        EXPECT_EQ("运行时出错!错误信息：分配 " + std::to_string(c.bytes) + " 字节内存失败!",
                  WithoutLineBreaks(result.boxText))
            << c.arguments;
    }
}

}  // namespace

namespace {

std::vector<int> ThreeDraws() {
    return {RandomInteger(1, 999999), RandomInteger(1, 9999999), RandomInteger(1, 99999)};
}

TEST(RandomNumbers, ReseedingAFewMillisecondsApartGivesOtherNumbers) {
    for (int i = 0; i < 20; ++i) {
        ReseedRandom();
        std::vector<int> first = ThreeDraws();
        Sleep(2);
        ReseedRandom();
        EXPECT_NE(first, ThreeDraws()) << i;
    }
}

TEST(RandomNumbers, IncludeBothBounds) {
    bool low = false, high = false;
    for (int i = 0; i < 1000; ++i) {
        int value = RandomInteger(1, 3);
        ASSERT_GE(value, 1);
        ASSERT_LE(value, 3);
        low |= value == 1;
        high |= value == 3;
    }
    EXPECT_TRUE(low);
    EXPECT_TRUE(high);
}

}  // namespace
