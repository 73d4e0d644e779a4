#pragma once

#include <QDialog>

namespace AccessControlUI {
class DepTreeWidget;
}

// The drop-down of the department picker: a frameless popup, closed by a click outside it, holding the
// department tree in a thin grey frame on a dark background.
class AcsDepTreeDlg : public QDialog
{
    Q_OBJECT
public:
    explicit AcsDepTreeDlg(QWidget* parent = nullptr);

    AccessControlUI::DepTreeWidget* GetDepTreeWidget() const { return m_tree; }

private:
    void SetupUi();

    AccessControlUI::DepTreeWidget* m_tree = nullptr;
};
