#pragma once

#include "lxgui/lxdialog.h"

class QLabel;

namespace LXGUI {
class LXCheckBox;
}

// The about box: logo, product name, version, build date and word size, and the debug-log switch that
// sets the print log's level and keeps the choice in SystemConfig.ini.
class AboutDlg : public LXGUI::LXDialog
{
    Q_OBJECT
public:
    explicit AboutDlg(QWidget* parent = nullptr);

    LXGUI::LXCheckBox* OpenLogBox() const { return m_ckbOpenLog; }
    QLabel* Label(const char* objectName) const;

public slots:
    void OnOpenDebugLogStateChanged(int state);

private:
    void SetupUi(QWidget* form);

    QLabel* m_lblProduct = nullptr;
    QLabel* m_lblBitVersion = nullptr;
    QLabel* m_lblDetail = nullptr;
    QLabel* m_lblVersionDetail = nullptr;
    QLabel* m_lblDateDetail = nullptr;
    LXGUI::LXCheckBox* m_ckbOpenLog = nullptr;
};
