#include <QRegularExpression>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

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
