#pragma once

#include <QString>

class QDialog;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;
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
