/*
 * Drives the user and role pages and the login dialog through their own widgets, waiting for each
 * visible effect before the next step. AddRoleWithUser runs the longest path: role editor, role
 * tree, user editor, with TypeIntoField filling the text fields. The role has to be saved first,
 * because the user is added under the role selected in the tree. The first step that fails ends
 * the run with its reason as text. AnswerLoginAs stands apart and shares nothing with the pages.
 */
#include "support/userpages.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include "UserMgrCtrl/RightEditor/qrolerighteditor.h"
#include "UserMgrCtrl/RightEditor/quserrighteditor.h"
#include "UserMgrCtrl/baselineedit.h"
#include "UserMgrCtrl/flowcontainer.h"
#include "UserMgrCtrl/qusermgrctrl.h"
#include "UserMgrCtrl/quserrolewnd.h"
#include "support/korvanetestenv.h"

bool TypeIntoField(QLineEdit* field, const QString& text, QWidget* next)
{
    field->setFocus();
    if (!QTest::qWaitFor([field] { return field->hasFocus(); }, KorvaneTest::WaitMs(5000)))
        return false;
    // The selection makes the first key replace the old text; an empty text sends no key and so
    // leaves the old one standing.
    field->selectAll();
    QTest::keyClicks(field, text);
    // A line edit can emit editingFinished when it loses the focus, so the page's reaction to that
    // comes before the caller goes on.
    next->setFocus();
    return QTest::qWaitFor([next] { return next->hasFocus(); }, KorvaneTest::WaitMs(5000));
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
        // Visibility is judged relative to the dialog, so an edit hidden inside it is skipped
        // whether or not the dialog itself is on screen.
        if (!edit->isVisibleTo(dialog))
            continue;
        edit->clear();
        // The echo mode tells the fields apart: an edit that shows its text gets the user name,
        // one that masks it the password.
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

QString AddRoleWithUser(QUserMgrCtrl* page, const QString& roleName, const QStringList& menuRights,
                        const QString& userName, const QString& password, MessageBoxAnswerer& boxes)
{
    const QUserRoleWnd::Form& list = page->GetUserRoleWnd()->GetForm();
    QTest::mouseClick(list.btnAddRole, Qt::LeftButton);
    QRoleRightEditor* roleEditor = list.wndRole;
    if (!QTest::qWaitFor([roleEditor] { return roleEditor->isVisible() && roleEditor->IsEditing(); },
                         KorvaneTest::WaitMs(5000)))
        return QStringLiteral("the role editor did not open");
    const QRoleRightEditor::Form& role = roleEditor->GetForm();
    if (!TypeIntoField(role.edtName, roleName, role.edtRemark))
        return QStringLiteral("the role's name could not be typed");
    QStringList ticked;
    for (QWidget* widget : role.wndMenuRightChk->Widgets()) {
        auto* box = qobject_cast<QAbstractButton*>(widget);
        if (box == nullptr)
            continue;
        // On the box's indicator, as the operator clicks it.
        if (box->isChecked() != menuRights.contains(box->text()))
            QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
        if (box->isChecked())
            ticked << box->text();
    }
    // Sorting makes the order irrelevant, but a caption that no box carries, or one asked for
    // twice, still makes the lists differ.
    ticked.sort();
    QStringList wanted = menuRights;
    wanted.sort();
    if (ticked != wanted)
        return QStringLiteral("the role holds %1, not %2").arg(ticked.join(QLatin1String(", ")),
                                                              wanted.join(QLatin1String(", ")));
    // Emptied here so that a box found after the click can only come from this save.
    boxes.Clear();
    QTest::mouseClick(role.btnSave, Qt::LeftButton);
    if (!QTest::qWaitFor([roleEditor] { return !roleEditor->IsEditing(); },
                         KorvaneTest::WaitMs(5000)) || !boxes.Shown().isEmpty())
        return QStringLiteral("the role was not saved: %1").arg(boxes.LastText());

    QTreeWidgetItem* roleItem = FindTreeItem(list.treeUserRole, roleName);
    if (roleItem == nullptr)
        return QStringLiteral("the role is not listed");
    list.treeUserRole->setCurrentItem(roleItem);
    QTest::mouseClick(list.btnAddUser, Qt::LeftButton);
    QUserRightEditor* userEditor = list.wndUser;
    if (!QTest::qWaitFor([userEditor] { return userEditor->isVisible() && userEditor->IsEditing(); },
                         KorvaneTest::WaitMs(5000)))
        return QStringLiteral("the user editor did not open");
    const QUserRightEditor::Form& user = userEditor->GetForm();
    // Shows that the editor took over the role selected in the tree.
    if (user.comboRole->currentText() != roleName)
        return QStringLiteral("the new user is in role %1").arg(user.comboRole->currentText());
    // Each call leaves the focus in the field the next one types into, and the first failure skips
    // the rest.
    if (!TypeIntoField(user.edtName, userName, user.edtPassWord) ||
        !TypeIntoField(user.edtPassWord, password, user.edtConfirm) ||
        !TypeIntoField(user.edtConfirm, password, user.edtRemark))
        return QStringLiteral("the user's fields could not be typed");
    boxes.Clear();
    QTest::mouseClick(user.btnSave, Qt::LeftButton);
    if (!QTest::qWaitFor([userEditor] { return !userEditor->IsEditing(); },
                         KorvaneTest::WaitMs(5000)) || !boxes.Shown().isEmpty())
        return QStringLiteral("the user was not saved: %1").arg(boxes.LastText());
    return QString();
}
