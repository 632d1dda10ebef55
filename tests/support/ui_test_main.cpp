#include "services/platform.h"
#include "theme/app_theme.h"

#include <QApplication>

#include <gtest/gtest.h>

// Widgets need a QApplication; the offscreen platform is set by the test environment.
int main(int argc, char** argv)
{
    orvane::platform::prepareProcess();
    QApplication application(argc, argv);
    orvane::AppTheme::dark().apply(application);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
