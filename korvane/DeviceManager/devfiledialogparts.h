#pragma once

#include <functional>

#include <QString>

class QLabel;
class QLayout;
class QWidget;
namespace LXGUI {
class LXTabWidget;
}
namespace Facetta {
class LXLineEditWithDirButton;
}

// The pieces the device export and import dialogs are built from: a tab widget over the dialog, whose
// tabs hold a row or two of labelled fields at the top.
namespace DevFileDialogParts {

// Names the dialog's central widget and fills it with the tab widget.
LXGUI::LXTabWidget* CreateTabWidget(QWidget* central, const QString& objectName);

// A tab with the fields `fill` lays out (it gets the tab as their parent) and room below them.
QWidget* TabPage(QWidget* parent, const std::function<QLayout*(QWidget* tab)>& fill);

QLabel* FieldLabel(const QString& text, QWidget* parent);

// A tab with the label and a file picker.
QWidget* PathTab(QWidget* parent, QLabel*& label, Facetta::LXLineEditWithDirButton*& edit, const QString& text);

} // namespace DevFileDialogParts
