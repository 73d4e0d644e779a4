#include "support/userpages.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

bool TypeIntoField(QLineEdit* field, const QString& text, QWidget* next)
{
    field->setFocus();
    if (!QTest::qWaitFor([field] { return field->hasFocus(); }))
        return false;
    field->selectAll();
    QTest::keyClicks(field, text);
    next->setFocus();
    return QTest::qWaitFor([next] { return next->hasFocus(); });
}

QTreeWidgetItem* FindTreeItem(QTreeWidget* tree, const QString& text)
{
    const QList<QTreeWidgetItem*> hits = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return hits.isEmpty() ? nullptr : hits.first();
}

int AnswerLoginAs(QDialog* dialog, const QString& userName, const QString& password)
{
    if (QByteArray(dialog->metaObject()->className()) != "QClientInitCtrl")
        return QDialog::Rejected;
    for (QLineEdit* edit : dialog->findChildren<QLineEdit*>()) {
        if (!edit->isVisibleTo(dialog))
            continue;
        edit->clear();
        QTest::keyClicks(edit, edit->echoMode() == QLineEdit::Normal ? userName : password);
    }
    QMetaObject::invokeMethod(dialog, "OnBtnLogin");
    // The dialog closes itself once the login went through.
    QElapsedTimer timer;
    timer.start();
    while (dialog->isVisible() && timer.elapsed() < 20000)
        QTest::qWait(20);
    return dialog->result();
}
