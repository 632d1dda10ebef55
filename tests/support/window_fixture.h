#pragma once

#include "orvane_app.h"
#include "screens/shell_screen.h"
#include "support/answering_dialogs.h"
#include "support/app_fixture.h"
#include "theme/app_theme.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMainWindow>

namespace orvane::test {

// The real window over the real application of AppFixture, offscreen.
class WindowFixture : public AppFixture {
public:
    // The next test starts from the dark theme, whatever this one chose.
    ~WindowFixture() override
    {
        app.reset();
        if (colors() != ThemeColors::dark()) {
            AppTheme::dark().apply(*qApp);
        }
    }

    void open(QSize size = QSize(1000, 700))
    {
        start();
        finishStartupFetch();
        app = std::make_unique<OrvaneApp>(root(), dialogs);
        app->window().resize(size);
        app->show();
        QCoreApplication::processEvents();
        waitForStore();
    }

    // Lets the store answer what the screens asked, then every pending layout request run (a
    // change of text relays out its own widget first, which then asks its parents, one event
    // loop pass each), then deletes replaced screens.
    void settle()
    {
        waitForStore();
        for (int pass = 0; pass < 5; ++pass) {
            QCoreApplication::processEvents();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Chooses a language ("en", "vi") in the top bar's selector, as the user does.
    void switchTo(const char* code) const
    {
        auto* selector = find<QComboBox>(QStringLiteral("languageSelector"));
        const std::optional<Language> language = languageFromCode(QString::fromLatin1(code));
        Q_EMIT selector->activated(selector->findData(QVariant::fromValue(*language)));
    }

    template <typename T> T* find(const QString& name) const
    {
        return app->window().findChild<T*>(name);
    }

    // A label's text, or "(none)" / "(hidden)".
    QString label(const char* name) const
    {
        const auto* l = find<QLabel>(QString::fromLatin1(name));
        return l == nullptr ? QStringLiteral("(none)")
            : l->isHidden() ? QStringLiteral("(hidden)")
                            : l->text();
    }

    // Shows one of the shell's destinations, as its navigation does.
    void select(int index)
    {
        find<ShellScreen>(QStringLiteral("shell"))->select(index);
        QCoreApplication::processEvents();
        waitForStore();
    }

    AnsweringDialogs dialogs;  // outlives the window
    std::unique_ptr<OrvaneApp> app;  // destroyed before the application it shows
};

}  // namespace orvane::test
