/*
 * Drives the whole application window as a user would and checks what the shell shows. A test
 * opens the window through the fixture, finds widgets by object name, sends clicks, keys or a new
 * size, and then reads the widgets, the shell's selected index or the saved settings. Input has to
 * be followed by event processing where its effect arrives through the event loop, which is why
 * the helpers and tests pump events before they check. The cases cover the switch between side
 * rail and bottom bar, the block by a mandatory update, a change of language including Qt's own
 * texts, and the return from a minimised window.
 */
#include "screens/shell_screen.h"

#include "orvane_app.h"
#include "support/printers.h"
#include "support/window_fixture.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

namespace orvane {
namespace {

class ShellScreenTest : public test::WindowFixture {
protected:
    ShellScreen* shell() const { return find<ShellScreen>(QStringLiteral("shell")); }
    QWidget* widget(const char* name) const { return find<QWidget>(QString::fromLatin1(name)); }
    // The height stays at 700, so the width alone decides the layout. Events are processed before
    // returning because the resize may reach the widgets through the event loop.
    void resizeTo(int width)
    {
        app->window().resize(width, 700);
        QCoreApplication::processEvents();
    }
    // Reads the labels in the order of the names below, which the expected lists in the language
    // test must follow. The buttons are used without a null check, so a renamed one crashes here
    // instead of failing a check.
    QStringList railLabels() const
    {
        QStringList labels;
        for (const char* name : {"navRail_analyzer", "navRail_history", "navRail_statistics",
                 "navRail_settings", "navRail_about"}) {
            labels << find<QToolButton>(QString::fromLatin1(name))->text();
        }
        return labels;
    }
};

TEST_F(ShellScreenTest, RailFromNineHundredPixelsAndStateKeptAcross)
{
    // 900 is the narrowest width with the rail; 899, used below, is the widest with the bottom
    // bar.
    open(QSize(900, 700));
    EXPECT_TRUE(widget("navRail")->isVisible());
    EXPECT_FALSE(widget("bottomBar")->isVisible());
    EXPECT_EQ(shell()->selectedIndex(), 0);

    // Typed text and a selected destination are the state to carry over: both are set under one
    // layout and checked after the switch to the other.
    QTest::keyClicks(find<QLineEdit>(QStringLiteral("sessionIdField")), QStringLiteral("123"));
    QTest::mouseClick(find<QToolButton>(QStringLiteral("navRail_history")), Qt::LeftButton);
    resizeTo(899);
    EXPECT_FALSE(widget("navRail")->isVisible());
    EXPECT_TRUE(widget("bottomBar")->isVisible());
    EXPECT_EQ(shell()->selectedIndex(), 1);
    EXPECT_TRUE(find<QToolButton>(QStringLiteral("bottomBar_history"))->isChecked());

    // Going back through the bottom bar shows that its buttons drive the same selection as the
    // rail's.
    QTest::mouseClick(find<QToolButton>(QStringLiteral("bottomBar_analyzer")), Qt::LeftButton);
    resizeTo(1280);
    EXPECT_TRUE(widget("navRail")->isVisible());
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("sessionIdField"))->text(), QStringLiteral("123"));
}

TEST_F(ShellScreenTest, MandatoryUpdateBlocksTheFirstThreeDestinations)
{
    // Served before the window opens, so that the decision is already there when the shell is
    // checked.
    serveConfig(R"({"version":"2.0.0","updateEnabled":true,"forceUpdate":true,
                    "windows":{"url":"https://x/p.zip","sha256":"ab"}})");
    open();
    ASSERT_EQ(root().updates().updateDecision()->kind, UpdateKind::mandatory);
    // Indexes 0 to 2 are blocked, 3 and 4 are not. The closing 0 repeats the step from an open
    // destination back to a blocked one.
    for (int index : {0, 1, 2, 3, 4, 0}) {
        SCOPED_TRACE(index);
        shell()->select(index);
        settle();
        const bool blocked = index < 3;
        // The two checks are opposites: while blocked there are no screens and the update notice
        // exists, otherwise the reverse.
        EXPECT_EQ(shell()->screens() == nullptr, blocked);
        EXPECT_EQ(widget("updateRequired") != nullptr, blocked);
        EXPECT_TRUE(widget("navRail")->isVisible());
    }
    // The screens come back new: nothing of what was shown before the block is kept.
    shell()->select(3);
    settle();
    // A QPointer turns null when its widget is destroyed. That tells a screen that was deleted
    // from one that was merely hidden, which a plain pointer could not do.
    const QPointer<QWidget> before = widget("settingsScreen");
    ASSERT_NE(before, nullptr);
    shell()->select(0);
    settle();
    shell()->select(3);
    settle();
    EXPECT_EQ(before, nullptr);
    EXPECT_NE(widget("settingsScreen"), nullptr);
}

TEST_F(ShellScreenTest, LanguageSwitchRelabelsEverythingVisible)
{
    open();
    QTest::keyClicks(find<QLineEdit>(QStringLiteral("sessionIdField")), QStringLiteral("42"));
    auto* selector = find<QComboBox>(QStringLiteral("languageSelector"));
    EXPECT_EQ(selector->itemText(1), QStringLiteral("Vietnamese"));
    // Setting the index from code does not emit activated(), which Qt keeps for a user's choice,
    // so the signal is sent by hand.
    selector->setCurrentIndex(1);
    Q_EMIT selector->activated(1);

    EXPECT_EQ(root().preferences().language(), Language::Vietnamese);
    EXPECT_EQ(railLabels(),
        QStringList({QStringLiteral("Phân tích"), QStringLiteral("Lịch sử"),
            QStringLiteral("Thống kê"), QStringLiteral("Cài đặt"), QStringLiteral("Giới thiệu")}));
    // English keeps its name in both languages, while the second entry changes from "Vietnamese"
    // to "Tiếng Việt".
    EXPECT_EQ(selector->itemText(0), QStringLiteral("English"));
    EXPECT_EQ(selector->itemText(1), QStringLiteral("Tiếng Việt"));
    EXPECT_EQ(selector->currentIndex(), 1);
    EXPECT_EQ(find<QLabel>(QStringLiteral("appTitle"))->text(), QStringLiteral("Orvane"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("sessionIdLabel"))->text(), QStringLiteral("Mã phiên"));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("sessionIdField"))->text(), QStringLiteral("42"));
    EXPECT_TRUE(settingsFile().contains("\"localeCode\": \"vi\""));
    // Qt's own texts too: the edit menu of a text field.
    EXPECT_EQ(
        QCoreApplication::translate("QLineEdit", "Select All"), QStringLiteral("Chọn tất cả"));
    EXPECT_EQ(
        QCoreApplication::translate("QWidgetTextControl", "&Copy"), QStringLiteral("&Sao chép"));

    // The index is not moved first this time: the argument of the signal alone has to bring
    // English back.
    Q_EMIT selector->activated(0);
    EXPECT_EQ(railLabels().first(), QStringLiteral("Analyzer"));
    EXPECT_EQ(selector->itemText(1), QStringLiteral("Vietnamese"));
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "Select All"), QStringLiteral("Select All"));
}

// Qt's own file dialog (where the system offers none of its own), message box buttons and a
// scroll bar's menu speak the language chosen.
TEST_F(ShellScreenTest, QtsOwnDialogsFollowTheLanguage)
{
    open();
    switchTo("vi");
    QFileDialog dialog(&app->window());
    // Makes Qt build the dialog from its own widgets; a native one would have no labels or buttons
    // to find. The save mode then gives the Save button checked below.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    const auto text = [&dialog](const char* name) {
        return dialog.findChild<QLabel*>(QString::fromLatin1(name))->text();
    };
    EXPECT_EQ(text("lookInLabel"), QStringLiteral("Tìm trong:"));
    EXPECT_EQ(text("fileNameLabel"), QStringLiteral("&Tên tệp:"));
    EXPECT_EQ(text("fileTypeLabel"), QStringLiteral("Loại tệp:"));
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    EXPECT_EQ(buttons->button(QDialogButtonBox::Save)->text(), QStringLiteral("&Lưu"));
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Hủy"));
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    EXPECT_EQ(view->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Tên"));
    EXPECT_EQ(
        view->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Ngày sửa đổi"));
    // Looked up directly by context and source text, so no folder row or scroll bar menu has to be
    // on screen.
    EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Folder"),
        QStringLiteral("Thư mục"));
    EXPECT_EQ(QCoreApplication::translate("QScrollBar", "Scroll here"),
        QStringLiteral("Cuộn đến đây"));
    QMessageBox box(QMessageBox::Question, QString(), QString(),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, &app->window());
    EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Có"));
    EXPECT_EQ(box.button(QMessageBox::No)->text(), QStringLiteral("&Không"));
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Hủy"));
}

// A later start of the program brings the window back, also from the taskbar.
TEST_F(ShellScreenTest, BroughtToTheFrontRestoredFromMinimised)
{
    open();
    app->window().showMinimized();
    QCoreApplication::processEvents();
    // Stops the test if the window was not minimised; otherwise the check after bringToFront()
    // would pass without showing anything.
    ASSERT_TRUE(app->window().isMinimized());
    app->bringToFront();
    QCoreApplication::processEvents();
    EXPECT_FALSE(app->window().isMinimized());
    EXPECT_TRUE(app->window().isVisible());
}

}  // namespace
}  // namespace orvane
