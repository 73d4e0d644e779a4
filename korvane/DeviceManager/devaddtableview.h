#pragma once

#include <QItemSelection>
#include <QList>
#include <QModelIndex>
#include <QWidget>

#include "lxgui/lxtreeviewdata.h"

class QSortFilterProxyModel;
class QStandardItem;
class QVBoxLayout;

namespace LXGUI {
class LXTableView;
}

// The device table: a main view with every column but the operation column, and beside it a narrow view of
// the operation column alone that carries the vertical scroll bar. Both share one model, one selection and
// one scroll position. The check boxes of column 0 and the selected rows are kept equal both ways, so the
// page reads the devices the operator chose from the check boxes alone.
class DevAddTableview : public QWidget
{
    Q_OBJECT
public:
    explicit DevAddTableview(QWidget* parent = nullptr);
    ~DevAddTableview() override;

    // The proxy over the page's item model; kept, not owned.
    void SetModel(QSortFilterProxyModel* model);

    void SetColumnHidden(int column, bool hide);
    void SetSortIndicatorShown(bool show);
    void SetSortIndicator(int column, Qt::SortOrder order);
    Qt::SortOrder GetSortIndicatorOrder() const;
    void SortByColumn(int column, Qt::SortOrder order);
    void SetRowHidden(int row, const QModelIndex& parent, bool hide);

    LXGUI::LXTableView* MainView() const { return m_tabviewDevice; }
    LXGUI::LXTableView* OperateView() const { return m_tabviewOperate; }

signals:
    void SignalSectionClicked(int iCol);
    void SignalRowDoubleClicked(int iRow);
    void SignalOperateBtnClicked(const QModelIndex& miItem, LXGUI::struTreeViewData::LXItemDataRole enumItemRole);

public slots:
    void OnRowDoubleClickedSelected(const QModelIndex& index);
    void OnCheckBoxStateChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void OnSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void OnSectionResized(int iLogicalIndex, int, int);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetupUi();
    QStandardItem* SourceCheckItem(int proxyRow) const;
    void ConnectCheckBoxes();
    void ConnectSelection();
    bool ReleaseWithinTable(QObject* viewport, int x) const;
    // The width a column needs to show its whole header.
    int HeaderRoom(int column) const;

    QSortFilterProxyModel* m_model = nullptr;
    bool m_ctrlHeld = false;
    bool m_shiftHeld = false;
    bool m_emptyPress = false;
    QList<QModelIndex> m_pressedRows;
    QMetaObject::Connection m_checkConnection;
    QMetaObject::Connection m_selectionConnection;

    // The form; widgets are children of this widget.
    LXGUI::LXTableView* m_tabviewDevice = nullptr;
    LXGUI::LXTableView* m_tabviewOperate = nullptr;
    QWidget* m_wgtSpace = nullptr;
    QWidget* m_wgtFrame = nullptr;
    QWidget* m_widget = nullptr;
};
