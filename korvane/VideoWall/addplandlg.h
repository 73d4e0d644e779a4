#pragma once

#include <cstdint>
#include <QString>

#include "lxgui/lxdialog.h"

class PlanManager;
class QTextEdit;

namespace LXGUI {
class LXLineEdit;
class LXPushButton;
}

// "Add Plan": names the plan under which the wall's present scene is saved. It refuses when the wall holds
// as many plans as its device allows, trims and checks the name and asks before an existing plan is
// overwritten; the page sends the save with GetPlanName once the dialog is accepted.
class AddPlanDlg : public LXGUI::LXDialog
{
    Q_OBJECT
public:
    AddPlanDlg(PlanManager* planManager, int64_t deviceId, QWidget* parent = nullptr);

    QString GetPlanName() const;

    // Plans a wall of that device type may hold: a network video decoder keeps fewer.
    static int PlanLimitFor(int deviceType);

private slots:
    void OnSaveBtnClicked();

private:
    void SetupUi();
    void ShowError(const QString& text);

    PlanManager* m_pPlanManager;
    int64_t m_iDevID;
    LXGUI::LXLineEdit* m_editTaskName = nullptr;
    QTextEdit* m_textEdit = nullptr;
    LXGUI::LXPushButton* m_btnSave = nullptr;
    LXGUI::LXPushButton* m_btnCancel = nullptr;
};
