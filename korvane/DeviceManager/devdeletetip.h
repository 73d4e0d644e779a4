#pragma once

#include "lxgui/lxcustomdialog.h"

class QLabel;

namespace LXGUI {
class LXCheckBox;
}

// Confirms the deletion of devices and asks whether their stored pictures and records go with them.
class DevDeleteTip : public LXGUI::LXCustomDialog
{
    Q_OBJECT
public:
    explicit DevDeleteTip(QWidget* parent = nullptr);
    ~DevDeleteTip() override;

    void SetTipText(const QString& tip, const QString& checkText);
    // The check box at the moment OK was pressed; false unless OK was pressed.
    bool IsSyncDelete() const { return m_syncDelete; }

    LXGUI::LXCheckBox* CheckBox() const { return m_chkBox; }
    QLabel* TipLabel() const { return m_lblTip; }

public slots:
    void OnBtnClickOK();

private:
    void SetupUi(QWidget* central);

    bool m_syncDelete = false;
    QLabel* m_lblPic = nullptr;
    QLabel* m_lblTip = nullptr;
    LXGUI::LXCheckBox* m_chkBox = nullptr;
};
