/*
 * Runs each question or notice as a modal Qt dialog and turns the outcome into a plain string or
 * bool. Every call blocks until the user has answered, and nothing is kept from one call to the
 * next.
 */
#include "screens/dialogs.h"

#include "widgets/page_parts.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvane {

QString SystemDialogs::openFile(
    QWidget* parent, const QString& title, const QString& folder, const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, title, folder, filter);
}

QString SystemDialogs::saveFile(
    QWidget* parent, const QString& title, const QString& suggested, const QString& filter)
{
    return QFileDialog::getSaveFileName(parent, title, suggested, filter);
}

bool SystemDialogs::confirm(QWidget* parent, const QString& title, const QString& question,
    const QString& accept, const QString& reject)
{
    // NoButton keeps the stock buttons out, so the box shows just the two captions added below.
    QMessageBox box(QMessageBox::Question, title, question, QMessageBox::NoButton, parent);
    QPushButton* yes = box.addButton(accept, QMessageBox::AcceptRole);
    box.addButton(reject, QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    box.exec();
    // The added buttons have no standard button code, so the answer is told by pointer. Escape or
    // closing the window counts as the reject button and gives false.
    return box.clickedButton() == yes;
}

void SystemDialogs::inform(
    QWidget* parent, const QString& title, const QString& message, const QString& close)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(title);
    QLabel* text = plainLabel(&dialog);
    text->setText(message);
    text->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(&dialog);
    // With RejectRole the button emits rejected(), which ends exec() the same way Escape does.
    buttons->addButton(close, QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(text);
    layout->addWidget(buttons);
    dialog.exec();
}

}  // namespace orvane
