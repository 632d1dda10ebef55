// The interface over a start-up that failed, and over hostile input.

#include "support/printers.h"
#include "support/window_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace orvane {
namespace {

// These tests drive the real window through the shared fixture and read its labels, fields and
// log. One starts over a user-data folder that cannot be created, the other pastes oversized text
// into the session field. Both look at the messages shown and at what stayed untouched on disk or
// in the history.
class InterfaceFaults : public test::WindowFixture {
protected:
    QLineEdit* field() const { return find<QLineEdit>(QStringLiteral("sessionIdField")); }
};

TEST_F(InterfaceFaults, UserDataFolderThatCannotBeMadeLeavesScreensInitializing)
{
    QFile blocker(folder.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    // The root lies beneath a regular file, so no folder can be made there. It has to be set
    // before open() runs the start-up.
    qputenv("LOCALAPPDATA", blocker.fileName().toUtf8() + "/local");
    hearLogHere();
    open();
    analyze(SessionInput(QStringLiteral("42"), 1, 2, 3));

    EXPECT_TRUE(messages().contains(QStringLiteral("[ERROR] Startup failed safely")));
    select(1);
    EXPECT_EQ(label("historyMessage"), QStringLiteral("History is still initializing."));
    select(2);
    EXPECT_EQ(label("statisticsMessage"), QStringLiteral("Statistics are still initializing."));
    EXPECT_EQ(blocker.size(), 0);
}

TEST_F(InterfaceFaults, HugePasteIsCheckedNotAnalyzed)
{
    open();
    field()->setFocus();
    const QString digits = QString(10000, QLatin1Char('7'));
    // The second paste is 9000 characters of "ab-" before the same 10000 digits, so both rounds
    // must leave identical text.
    for (const QString& pasted : {digits, QStringLiteral("ab-").repeated(3000) + digits}) {
        field()->clear();
        QApplication::clipboard()->setText(pasted);
        QTest::keyClick(field(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(field()->text(), digits);  // only the digits get in
        EXPECT_EQ(label("sessionError"), QStringLiteral("Session ID is too long."));
        EXPECT_FALSE(find<QPushButton>(QStringLiteral("analyzeButton"))->isEnabled());
        // Return is a second way to submit, besides the disabled button.
        QTest::keyClick(field(), Qt::Key_Return);
    }
    EXPECT_TRUE(storedHistory().empty());
}

}  // namespace
}  // namespace orvane
