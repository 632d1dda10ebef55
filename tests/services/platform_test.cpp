#include "services/platform.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

// The store and the transfers match regular expressions (backup names, a folder's name filter) on
// threads that end with the program. Under MinGW such a thread could crash as it ended, and a
// crash while quitting keeps the process: the Updater then waits for it in vain.
TEST(ThreadEnd, AThreadThatMatchedARegularExpressionEndsCleanly)
{
    std::atomic<bool> done {false};
    // Memory freed as a thread ends is taken again at once, as in a busy program.
    std::thread churn([&done] {
        while (!done) {
            std::vector<std::unique_ptr<char[]>> blocks;
            for (int size = 8; size < 64; size += 8) {
                blocks.emplace_back(new char[size]());
            }
        }
    });
    for (int round = 0; round < 300; ++round) {
        std::thread thread([] {
            static const QRegularExpression name(QStringLiteral("^daily-(\\d{8})-(\\d+)\\.db$"));
            EXPECT_TRUE(name.match(QStringLiteral("daily-20261217-3.db")).hasMatch());
        });
        thread.join();
    }
    done = true;
    churn.join();
}

#ifdef Q_OS_WIN
// The title bar's dark mode and a screen reader's notification reach a real window of the
// system. What the system says of the notification is printed: Windows 10 and 11 raise it, an
// older system or Wine may have no UI Automation to raise it with.
TEST(WindowsWindow, TakesADarkTitleBarAndANotification)
{
    HWND window = CreateWindowExW(0, L"STATIC", L"Orvane", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
        nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (window == nullptr) {
        GTEST_SKIP() << "no window can be made here (Wine without a display)";
    }
    const auto id = reinterpret_cast<quintptr>(window);
    EXPECT_TRUE(orvane::platform::setDarkTitleBar(id, true));
    EXPECT_TRUE(orvane::platform::setDarkTitleBar(id, false));
    const bool raised
        = orvane::platform::notifyScreenReader(id, QStringLiteral("Base signal TAI."));
    RecordProperty("uiAutomationNotification", raised ? "raised" : "not raised");
    std::printf("UI Automation notification: %s\n", raised ? "raised" : "not raised");
    DestroyWindow(window);
}
#endif
