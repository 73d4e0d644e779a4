#pragma once

#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

// What the password pages of the first start share: the header row and the characters a password
// field does not take.
namespace PasswordEntry {

// The header row: an icon and the title beside it. A wrapping title may take several lines; the row then
// grows with it and the icon stays at the top.
QWidget* CreateTipRow(QWidget* parent, const QString& title, bool wrapping, QLabel** titleLabel = nullptr);

// Takes back a just typed ' " ; : or & (the stores the password goes to do not take them); true when it did.
bool DropFilteredLastChar(QLineEdit* edit, const QString& text);

} // namespace PasswordEntry
