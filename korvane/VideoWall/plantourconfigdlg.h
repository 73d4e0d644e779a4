#pragma once

#include <cstdint>
#include <memory>
#include <QString>

#include "lxgui/lxdialog.h"
#include "lxgui/lxtreeviewdata.h"

class PlanManager;
class QModelIndex;
class WaitingWidget;

namespace Facetta {
class LXImpPushButton;
class LXStandardItemModelEx;
}
namespace LXGUI {
class LXComboBox;
class LXLineEdit;
class LXTableView;
}

// "Plan Config": the plan tour of one wall, an ordered list of the wall's plans and one stay time for every
// plan. It starts from the tour the plan manager last received, changes only its own table until Save, and
// closes itself once the wall accepted the tour.
class PlanTourConfigDlg : public LXGUI::LXDialog
{
    Q_OBJECT
public:
    PlanTourConfigDlg(PlanManager* planManager, int64_t deviceId, int wallNumber, QWidget* parent = nullptr);
    ~PlanTourConfigDlg() override;

    // Item-data roles of the operation cell: the row is the first or the last of the tour (the view then
    // shows its move-up or move-down button disabled).
    static constexpr int kFirstRowRole = LXGUI::struTreeViewData::PixmapDisabledRole0;
    static constexpr int kLastRowRole = LXGUI::struTreeViewData::PixmapDisabledRole1;
    static constexpr int kMinStaySeconds = 10;
    static constexpr int kMaxStaySeconds = 120;

private slots:
    void OnOperateBtnClicked(const QModelIndex& index, LXGUI::struTreeViewData::LXItemDataRole role);
    void OnBtnsClicked();
    void OnDealWithSetPlanTour(int iResult);

private:
    void SetupUi();
    void InitTourTable();
    void AddTourRow(const QString& name, bool first, bool last);
    void SwapNames(int row, int otherRow);
    void AddSelectedPlan();
    void SaveTour();

    PlanManager* m_pPlanManager;
    int64_t m_iDevID;
    int m_iWallNumber;
    std::unique_ptr<Facetta::LXStandardItemModelEx> m_pModel;
    WaitingWidget* m_pWaiting = nullptr;

    LXGUI::LXLineEdit* m_lineEditStayTime = nullptr;
    LXGUI::LXComboBox* m_comboBox = nullptr;
    Facetta::LXImpPushButton* m_btnAdd = nullptr;
    LXGUI::LXTableView* m_tabPlanTour = nullptr;
    Facetta::LXImpPushButton* m_btnSave = nullptr;
};
