/*
 * Fills in the start-up dialogs by typing into their visible edits and then calling their slots by
 * name. The dialog's class name selects the branch, and WaitForResult reports how the dialog
 * ended. The password typed when it is set and at the login comes from FirstRunPassword, so the
 * two agree.
 */
#include "support/firstrunanswerer.h"

#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QtTest>

QString FirstRunPassword()
{
    return QStringLiteral("Korvane#2468");
}

namespace {

// Spins the event loop until the dialog has closed itself, and gives its result.
int WaitForResult(QDialog* dialog)
{
    QElapsedTimer timer;
    timer.start();
    // Gives up after 20 s; the result is then read from a dialog that is still open.
    while (dialog->isVisible() && timer.elapsed() < 20000)
        QTest::qWait(20);
    return dialog->result();
}

// The counter belongs to the caller, so numbering runs on from page to page: "Answer 1", "Answer
// 2" and so on, with no text used twice. Edits that hide their text all get the password, which
// makes a repeated entry match.
void FillEdits(QWidget* area, int& answer)
{
    const QList<QLineEdit*> edits = area->findChildren<QLineEdit*>();
    for (QLineEdit* edit : edits) {
        if (!edit->isVisibleTo(area) || edit->isReadOnly())
            continue;
        edit->clear();
        if (edit->echoMode() != QLineEdit::Normal)
            QTest::keyClicks(edit, FirstRunPassword());
        else
            QTest::keyClicks(edit, QStringLiteral("Answer %1").arg(++answer));
    }
    const QList<QComboBox*> boxes = area->findChildren<QComboBox*>();
    int index = 0;
    for (QComboBox* box : boxes) {
        // Each box takes the next index, so three boxes with the same list get entries 1, 2 and 3
        // and none repeats; entry 0 is left alone. A box too short for the next index is skipped
        // without using it up.
        if (box->isVisibleTo(area) && box->count() > index + 1)
            box->setCurrentIndex(++index);
    }
}

// Answers the start-up dialogs as an operator would on a first run: the administrator's password and
// security questions, then the login as "admin".
} // namespace

int AnswerFirstRunDialog(QDialog* dialog)
{
    const QByteArray kind = dialog->metaObject()->className();
    int answer = 0;
    if (kind == "InitClientPasswordDlg") {
        // Step 1 (the password) when it shows, then step 2 (the security questions).
        for (QWidget* page : dialog->findChildren<QWidget*>()) {
            if (QByteArray(page->metaObject()->className()) == "UserPasswordSettingWidget" && page->isVisible()) {
                FillEdits(page, answer);
                QMetaObject::invokeMethod(dialog, "OnNextStep");
            }
        }
        // Searched again after the first step, because OnNextStep may have changed which page is
        // visible.
        for (QWidget* page : dialog->findChildren<QWidget*>()) {
            if (QByteArray(page->metaObject()->className()) == "UserPasswordProtectionWidget" && page->isVisible())
                FillEdits(page, answer);
        }
        QMetaObject::invokeMethod(dialog, "OnFinish");
        return WaitForResult(dialog);
    }
    if (kind == "QClientInitCtrl") {
        const QList<QLineEdit*> edits = dialog->findChildren<QLineEdit*>();
        for (QLineEdit* edit : edits) {
            if (!edit->isVisibleTo(dialog))
                continue;
            edit->clear();
            QTest::keyClicks(edit, edit->echoMode() == QLineEdit::Normal ? QStringLiteral("admin") : FirstRunPassword());
        }
        QMetaObject::invokeMethod(dialog, "OnBtnLogin");
        return WaitForResult(dialog);
    }
    return QDialog::Rejected;
}
