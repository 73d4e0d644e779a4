#pragma once

#include <QString>

#include "lxgui/lxcustomdialog.h"

class QLabel;
class QRealPlayCtrl;
class QViewListCtrl;
struct ViewItemData;
namespace LXGUI {
class LXCheckBox;
class LXComboBox;
class LXLineEdit;
} // namespace LXGUI

// Saves what the live view's windows show as a named view, and optionally also as a task of a monitor
// plan. The task comes first and is taken back when the view is refused, so plan and views stay in step.
class QSaveTaskDlg : public LXGUI::LXCustomDialog
{
    Q_OBJECT
public:
    static constexpr int MaxNameBytes = 30;

    QSaveTaskDlg(QRealPlayCtrl* playCtrl, QViewListCtrl* viewList, QWidget* parent);

public slots:
    void OnBtnClickedOk();
    void OnMonitorPlanChanged(int index);
    void OnGroupNameChanged();
    void OnTextChanged(QString text);

private:
    void SetupUi(QWidget* form);
    void BuildView(ViewItemData& view) const;
    void Notice(const QString& text);

    LXGUI::LXLineEdit* m_edtViewName = nullptr;
    LXGUI::LXComboBox* m_comboGroupName = nullptr;
    LXGUI::LXCheckBox* m_chkSaveToPlan = nullptr;
    LXGUI::LXComboBox* m_comboPlanName = nullptr;
    QViewListCtrl* m_pViewList = nullptr;
    QRealPlayCtrl* m_pPlayCtrl = nullptr;
    int m_iPlanIndex = 0;
    QString m_strGroupName;
};
