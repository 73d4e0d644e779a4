#pragma once

#include <vector>

#include "ACS/ACSAuthorityManager/rightdowntask.h"
#include "lxgui/lxdialog.h"

class AcsStandardItemModel;
class QListSortFilterProxyModel;
class QTextEdit;
class RightManagerAnalyse;
namespace LXGUI {
class LXCheckBox;
class LXTableView;
class LXTimeEdit;
}
namespace MeridComponent {
class TalTableView;
}
struct AcsRightDownFailureForm;

// The failed authority downloads of one kind (an object type, or 10 for all), page by page: the operator
// retries ("Again") or deletes ticked failures, or one from its row, reads a failure's lines ("Detail"),
// and in the all-kinds list sets the daily retry ("Timing"). The rows are read from the authority
// database, which also runs the retries.
class AcsRightDownFailure : public LXGUI::LXDialog
{
    Q_OBJECT
public:
    enum Column { ColNumber = 0, ColName, ColDescription, ColOperation, ColCount };
    static constexpr int kCacheRows = 1000;

    AcsRightDownFailure(QWidget* parent, RightManagerAnalyse* rights);
    ~AcsRightDownFailure() override;

    void SetObjectType(int objectType);
    int ObjectType() const { return m_iObjectType; }
    // Page 1 read afresh; "Timing" only in the all-kinds list.
    void Refresh();
    int GetFailureCount() const;
    static void CenterOnDesktop(QWidget* widget);
    static QString GetFailKindText(int objectType, int operType);
    // The row's description: the kind of failure and what the download reported (which controller was
    // away, which were written), so that the operator sees it without opening the detail.
    static QString GetFailureText(const RightDownTask_t& task);

    // What a test reads and drives.
    MeridComponent::TalTableView* Table() const;
    AcsStandardItemModel* Model() const { return m_pModel; }
    int TotalPages() const { return m_iTotalPage; }
    int CurrentPage() const { return m_iCurPage; }
    int CacheStart() const { return m_iCacheStart; }
    LXGUI::LXDialog* DetailDialog() const { return m_pDetailDlg; }
    QTextEdit* DetailText() const { return m_pDetailText; }
    LXGUI::LXDialog* TimeDialog() const { return m_pTimeDlg; }
    LXGUI::LXTimeEdit* TimeEdit() const { return m_pTimeEdit; }
    LXGUI::LXCheckBox* TimeCheck() const { return m_pTimeCheck; }
    QWidget* OperationCell(int row) const;

public slots:
    void OnPerPage(int iCount);
    void OnPage(int iPage);
    void OnBnClickedAgain();
    void OnBnClickedTime();
    void OnBnClickedDelete();
    void OnTableItemBtnClicked();
    // The header's box in the number column, as the paged table reports it: ticks or unticks every row of
    // the page, so that "Again" and "Delete" take them all.
    void OnSelectAllRows(int iColumn, bool bIsSelAll);
    void OnModelItemChanged() {}
    void OnTaskTableIndexChange() {}

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void InitTable();
    void UpdatePageCount();
    void ShowPage(int perPage, int page);
    void ShowDetail(uint taskId);
    std::vector<uint32_t> CheckedTaskIds() const;
    void AfterChange();
    bool Ask(const QString& text);
    void Notice(const QString& text);

    AcsRightDownFailureForm* m_pUi = nullptr;
    RightManagerAnalyse* m_pRights = nullptr;
    AcsStandardItemModel* m_pModel = nullptr;
    QListSortFilterProxyModel* m_pProxyModel = nullptr;
    int m_iObjectType = 1;
    std::vector<RightDownTask_t> m_vecTask;
    QTextEdit* m_pDetailText = nullptr;
    LXGUI::LXDialog* m_pDetailDlg = nullptr;
    LXGUI::LXTimeEdit* m_pTimeEdit = nullptr;
    LXGUI::LXCheckBox* m_pTimeCheck = nullptr;
    LXGUI::LXDialog* m_pTimeDlg = nullptr;
    LXGUI::LXTableView* m_pTableView = nullptr;
    int m_iCacheStart = -kCacheRows;
    int m_iTotalPage = 0;
    int m_iCurPage = 0;
};
