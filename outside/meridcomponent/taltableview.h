#pragma once

#include <QList>
#include <QWidget>

class QAbstractItemModel;
class QLabel;
class QPushButton;

namespace LXGUI {
class LXComboBox;
class LXHeaderView;
class LXLineEdit;
class LXTableView;
}

namespace MeridComponent {

// A table shown a page at a time: the table above a page bar with the rows-per-page choice, the previous
// and next page, "current/total" and a go-to entry. The owner fills the model with the rows of the page the
// view asks for (SignalOnPage) and tells the view how many pages there are.
class TalTableView : public QWidget
{
    Q_OBJECT
public:
    explicit TalTableView(QWidget* parent = nullptr);

    void SetModel(QAbstractItemModel* model);
    void SetColumnWidth(int column, int width);
    // The rows-per-page choices, in the order offered; the first is in force. 10, 20 and 50 until set; a
    // list without a positive number changes nothing.
    void SetNumOfOnePage(const QList<int>& counts);
    int GetNumOfOnePage() const;
    // Pages offered, 0 when there is nothing to show; the current page stays within them.
    void SetTotalPage(int total);
    int GetTotalPage() const { return m_total; }
    // Marks the page (from 1) as current, without asking for it; 0 or less: no page is current (an empty
    // list), until the next page is chosen or set.
    void SetCurPage(int page);
    int GetCurPage() const { return m_current; }
    // Empties the go-to entry.
    void SetGoToempty();
    LXGUI::LXTableView* GetQtableview() const { return m_pTable; }

    LXGUI::LXComboBox* PerPageBox() const { return m_pPerPage; }
    QPushButton* PrevButton() const { return m_pPrev; }
    QPushButton* NextButton() const { return m_pNext; }
    QLabel* PageLabel() const { return m_pPageLabel; }
    LXGUI::LXLineEdit* GoToEdit() const { return m_pGoToEdit; }
    QPushButton* GoToButton() const { return m_pGoTo; }

signals:
    // The operator chose this many rows per page.
    void SignalOnPerPage(int nCount);
    // The operator moved to this page (from 1).
    void SignalOnPage(int nPage);
    // The operator double-clicked this row of the table (view row, from 0).
    void SignalRowDoubleClicked(int iRow);
    // Something the operator should be told (a page number that does not exist).
    void SignalShowMsgInfo(const QString& strMsg);

private slots:
    void OnPerPageIndexChanged(int index);
    void OnPrev();
    void OnNext();
    void OnGoTo();

private:
    // The header's check box in column 0 checks or unchecks the rows through the owner.
    void OnHeaderCheckClicked(Qt::CheckState state);
    void SyncHeaderCheck();
    void MoveTo(int page);
    void Refresh();

    LXGUI::LXTableView* m_pTable = nullptr;
    LXGUI::LXHeaderView* m_pHeader = nullptr;
    LXGUI::LXComboBox* m_pPerPage = nullptr;
    QPushButton* m_pPrev = nullptr;
    QPushButton* m_pNext = nullptr;
    QLabel* m_pPageLabel = nullptr;
    LXGUI::LXLineEdit* m_pGoToEdit = nullptr;
    QPushButton* m_pGoTo = nullptr;
    int m_total = 0;
    int m_current = 1;
};

} // namespace MeridComponent
