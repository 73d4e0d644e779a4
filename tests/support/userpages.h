#pragma once

#include <QString>

class MessageBoxAnswerer;
class QDialog;
class QLineEdit;
class QStringList;
class QTreeWidget;
class QTreeWidgetItem;
class QUserMgrCtrl;
class QWidget;

// What an operator does on the user and role pages and the login dialog, for end-to-end tests.

// Types into a field as the operator does: focus in, keys, focus out to the next field. False when a
// focus did not move.
bool TypeIntoField(QLineEdit* field, const QString& text, QWidget* next);
// The first item of the tree with exactly that text, at any depth; null when none.
QTreeWidgetItem* FindTreeItem(QTreeWidget* tree, const QString& text);
// Answers the login dialog with the user's name and password and the login button; declines any other
// dialog. For the dialog answerer of LXGUI::LXModalHook.
int AnswerLoginAs(QDialog* dialog, const QString& userName, const QString& password);
// The administrator's road on the user page: "Add Role" with the name and exactly the menu rights of those
// captions ticked, saved; then "Add User" in that role with the name and password, saved. Empty once both
// were saved without a message box, else what went wrong.
QString AddRoleWithUser(QUserMgrCtrl* page, const QString& roleName, const QStringList& menuRights,
                        const QString& userName, const QString& password, MessageBoxAnswerer& boxes);
