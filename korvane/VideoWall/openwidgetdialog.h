#pragma once

#include "lxgui/lxdialog.h"

class QPushButton;
namespace LXGUI {
class LXLineEdit;
}

// "Set Window Number": how many rows and columns of equal windows a wall screen is divided into. Each
// number must lie between 1 and 35; OK refuses anything else with a tool tip beside the field.
class OpenWidgetDialog : public LXGUI::LXDialog
{
    Q_OBJECT
public:
    explicit OpenWidgetDialog(QWidget* parent = nullptr);

    // Runs the dialog; the numbers typed (0 for a text that is no number) and 1 accepted or 0 rejected.
    int ExecWindowNumber(int& rows, int& columns);

    LXGUI::LXLineEdit* RowEdit() const { return m_lineEditRow; }
    LXGUI::LXLineEdit* ColumnEdit() const { return m_lineEditColumn; }
    QPushButton* OkButton() const { return m_pOKBtn; }
    QPushButton* CancelButton() const { return m_pCancelBtn; }

public slots:
    void OnOKBtnClicked();

private:
    LXGUI::LXLineEdit* m_lineEditRow = nullptr;
    LXGUI::LXLineEdit* m_lineEditColumn = nullptr;
    QPushButton* m_pOKBtn = nullptr;
    QPushButton* m_pCancelBtn = nullptr;
};
