#include "services/platform.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

// Network replies, timers and coroutines need an application object and its event loop.
int main(int argc, char** argv)
{
    orvane::platform::prepareProcess();
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
