#include "services/while_alive.h"

#include "support/manual_clock.h"
#include "utils/errors.h"

#include <gtest/gtest.h>

#include <QObject>

#include <memory>

namespace orvane {
namespace {

enum class Ending { value, failure };

// What a coroutine of an owner sees after its wait.
enum class Seen { nothingYet, value, failure, ownerGone };

QCoro::Task<int> answerAfter(const Clock& clock, Ending ending)
{
    co_await sleepFor(clock, std::chrono::seconds(1));
    if (ending == Ending::failure) {
        throw IoError(QStringLiteral("broken"));
    }
    co_return 7;
}

// Stands for a member coroutine: after the wait it writes through `owner` only when allowed.
QCoro::Task<void> ownersWait(QObject* owner, const Clock& clock, Ending ending, Seen& seen)
{
    try {
        const int value = co_await whileAlive(owner, answerAfter(clock, ending));
        seen = value == 7 ? Seen::value : Seen::nothingYet;
        owner->setObjectName(QStringLiteral("touched"));
    } catch (const std::exception&) {
        seen = Seen::failure;  // a failure handler: it would show the error on the owner
        owner->setObjectName(QStringLiteral("touched"));
    } catch (const OwnerGone&) {
        seen = Seen::ownerGone;
    }
}

// The wait resumes in every case (no frame is left waiting forever), gives the value or the
// failure while the owner lives, and neither once it is gone: not even to a failure handler.
TEST(WhileAlive, ResumesEveryWaitButNeverIntoADestroyedOwner)
{
    for (const bool ownerDestroyed : {false, true}) {
        for (const Ending ending : {Ending::value, Ending::failure}) {
            SCOPED_TRACE(testing::Message()
                << "owner destroyed " << ownerDestroyed << ", ending " << static_cast<int>(ending));
            test::ManualClock clock;
            auto owner = std::make_unique<QObject>();
            Seen seen = Seen::nothingYet;
            QCoro::Task<void> waiting = ownersWait(owner.get(), clock, ending, seen);
            if (ownerDestroyed) {
                owner.reset();
            }
            clock.advance(std::chrono::seconds(1));
            EXPECT_TRUE(waiting.isReady());
            EXPECT_EQ(seen,
                ownerDestroyed                ? Seen::ownerGone
                    : ending == Ending::value ? Seen::value
                                              : Seen::failure);
        }
    }
}

}  // namespace
}  // namespace orvane
