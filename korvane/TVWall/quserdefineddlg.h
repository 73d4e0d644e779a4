#pragma once

#include "lxgui/lxcustomdialog.h"

namespace LXGUI {
class LXLineEdit;
}

// Asks for the rows and columns (1 to 20 each) of a grid of new screens.
class QUserDefinedDlg : public LXGUI::LXCustomDialog
{
    Q_OBJECT
public:
    explicit QUserDefinedDlg(QWidget* parent = nullptr);

    // Read after the dialog was accepted; an edit that holds no number gives 0.
    void GetRowColumn(int& rows, int& columns) const;

public slots:
    void OnBtnOKClicked();

private:
    LXGUI::LXLineEdit* m_editRowNum = nullptr;
    LXGUI::LXLineEdit* m_editColumnNum = nullptr;
};
