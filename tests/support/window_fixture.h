#pragma once

#include "orvane_app.h"
#include "support/controller_fixture.h"

#include <QCoreApplication>
#include <QMainWindow>

namespace orvane::test {

// The real window over the real controller of ControllerFixture, offscreen.
class WindowFixture : public ControllerFixture {
public:
    void open(QSize size = QSize(1000, 700))
    {
        start();
        finishStartupFetch();
        app = std::make_unique<OrvaneApp>(controller());
        app->window().resize(size);
        app->show();
        QCoreApplication::processEvents();
    }

    template <typename T> T* find(const QString& name) const
    {
        return app->window().findChild<T*>(name);
    }

    std::unique_ptr<OrvaneApp> app;  // destroyed before the controller it shows
};

}  // namespace orvane::test
