#pragma once

#include <QAbstractItemDelegate>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QRegion>
#include <QTimer>
#include <QVariant>
#include <QVector>

#include "lxgui/lxbaseview.h"

class QWidget;
namespace LXGUI {
class LXCheckBox;
}

// The alarm window's table: a "Check All" box over the first column, a handling-status button on every
// row, a play button (and for analysis alarms a picture button) on every alarm that occurred, and the
// remark editor opened by a single press.
class QAlarmEventView : public LXGUI::LXTableView
{
    Q_OBJECT
public:
    explicit QAlarmEventView(QWidget* parent = nullptr);
    ~QAlarmEventView() override;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void setModel(QAbstractItemModel* model) override;
    // Takes back a button cell the table let go of (a refresh of the page, rows pushed off), so the next
    // rows reuse it instead of building and styling a new one. False for any other widget.
    bool KeepCell(QWidget* cell);
    // Gives the column that width where the view has room for it (hides QTreeView's). Columns never get
    // narrower than their title; see FitColumns.
    void setColumnWidth(int column, int width);
    // False for a cell that lies outside what the viewport is painting: the table draws whole rows, and
    // drawing the text of a cell that stays as it was only costs time.
    bool IsBeingPainted(const QRect& cell) const;

signals:
    void SignalOpenImg(const QModelIndex& index);
    void SignalOpenPlayer(const QModelIndex& index);

public slots:
    void OnModelRowCountChanged(int count);
    void OnAlarmEventHandeled(int row);
    void OnBtnClicked();
    void OnUpdateChkPos();
    void OnSelectionStatusChanged(int state);
    void OnCheckAllClicked();
    void OnCloseEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint);
    // The row's handling could not be stored: its button shows it unhandled again.
    void OnAlarmEventUnhandled(int row);
    void OnPageReplacing();

protected slots:
    // A page replaced in place repaints only the cells that now show something else.
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QVector<int>& roles = QVector<int>()) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* MakeCell(QWidget* first, QWidget* second = nullptr);
    // A new cell of the kind ("status", "play", "picture+play"), not yet placed in the table.
    QWidget* NewCell(const QByteArray& kind);
    QWidget* TakeCell(const QByteArray& kind);
    // Builds and styles one spare cell of a kind that a full page could still lack, then comes back in a
    // later turn of the event loop, until every kind has a page of cells.
    void WarmCells();
    // Lays the columns out across the viewport: each at least as wide as its title, the columns given a
    // width at that width, the others sharing what is left. When the viewport is narrower, the given widths
    // give way first, down to their titles.
    void FitColumns();
    int TitleWidth(int column) const;
    // What the delegate draws of each cell of the page that a page replaced in place can change, row by
    // row: the first column's check box, then the text of the columns up to the remark.
    QVector<QVariant> PageLooks() const;
    static constexpr int kLooksPerRow = 8;
    void RepaintReplaced();
    void OnRowsShifting();
    void RepaintShifted();

    QHash<QByteArray, QList<QPointer<QWidget>>> m_spareCells;
    // Cells of each kind built so far, in the table or spare.
    QHash<QByteArray, int> m_builtCells;
    QTimer m_warmTimer;

    LXGUI::LXCheckBox* m_checkAll = nullptr;
    QWidget* m_checkAllContainer = nullptr;
    QPersistentModelIndex m_editIndex;
    QMap<int, int> m_wantedWidths;
    bool m_fitting = false;
    // Between SignalPageReplacing and the page's dataChanged: the page's cells as they were drawn, and what
    // has to be drawn again whatever the cells show (rows that lose their selection).
    bool m_replacing = false;
    QVector<QVariant> m_replacedLooks;
    QRegion m_replacedDirty;
    // What pages replaced in place changed and is still to be drawn, in the table's coordinates.
    QRegion m_repaintDirty;
    QTimer m_repaintTimer;
    // Rows coming on top or going at the bottom move every row of the page: the page is drawn again in
    // the turn of the event loop after the one that moved them.
    QTimer m_shiftRepaintTimer;
    // What the viewport is painting, while it paints.
    const QRegion* m_painting = nullptr;
};
