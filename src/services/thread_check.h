#pragma once

#include <QObject>
#include <QThread>

#include <thread>

namespace orvane {

// Debug checks that an entry runs on the one thread it belongs to.

// The interface thread's pieces: called only on the thread their object lives on.
inline void assertOnThreadOf([[maybe_unused]] const QObject* object)
{
    Q_ASSERT_X(QThread::currentThread() == object->thread(), "assertOnThreadOf",
        "called from another thread");
}

// What a store job owns (the connection, the index): used on the thread that bound it only.
class ThreadAffinity {
public:
    // The calling thread becomes the owner.
    void bind() { owner_ = std::this_thread::get_id(); }
    void check() const
    {
        Q_ASSERT_X(owner_ == std::thread::id() || owner_ == std::this_thread::get_id(),
            "ThreadAffinity", "used from another thread");
    }

private:
    std::thread::id owner_;
};

}  // namespace orvane
