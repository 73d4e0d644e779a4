#pragma once

#include <QMap>
#include <QPointer>

#include "View/Common/qstyletableview.h"
#include "lxgui/lxswitchbutton.h"

class QAbstractItemView;
class QPushButton;

// The operation cell of the access-control list pages: at most one button per button type, each with a
// fixed object name, so that one slot of a page serves every button of every row (GetButtonType maps the
// sender's object name back to its type; its row is the view's index at the cell's position).
class ACSTableOperateItemWidget : public QTableOperateWidget
{
    Q_OBJECT
public:
    enum ButtonType {
        BtnNone = 0, BtnEdit = 1, BtnDelete = 2, BtnSwitch = 3, BtnUser = 4, BtnAgain = 5, BtnDetail = 6,
        BtnUp = 7, BtnDown = 8
    };

    explicit ACSTableOperateItemWidget(QWidget* parent);
    ~ACSTableOperateItemWidget() override;

    // Types 1 to 8, each once; anything else adds nothing.
    void AddOperateButton(int type);
    // Null for 0, for the switch (3) and for a type not added.
    QPushButton* GetOperateButton(int type) const;
    QWidget* GetOperateWidget(int type) const;
    static int GetButtonType(const QString& objectName);

private:
    QMap<int, QWidget*> m_mapWidgets;
    QWidget* m_pParent = nullptr;
};

// A cell with Modify left of Delete; the caller connects the buttons and places the cell.
QWidget* CreateEditDeleteOperateWidget(QWidget* parent);

// The same cell, both buttons clicking into one slot of the page (the slot tells them apart by the sender).
template <typename Page>
ACSTableOperateItemWidget* CreateEditDeleteOperateWidget(Page* page, void (Page::*onClicked)())
{
    auto* cell = static_cast<ACSTableOperateItemWidget*>(CreateEditDeleteOperateWidget(page));
    for (int type : {int(ACSTableOperateItemWidget::BtnEdit), int(ACSTableOperateItemWidget::BtnDelete)}) {
        if (QPushButton* button = cell->GetOperateButton(type))
            QObject::connect(button, &QAbstractButton::clicked, page, onClicked);
    }
    return cell;
}

// The switch of an operation cell; null for a cell without one or no cell at all.
LXGUI::LXSwitchButton* OperateCellSwitch(QWidget* cell);

// A cell holding a row's Enable switch, shown on or off without a toggle reaching the page; later toggles go
// to the page's slot.
template <typename Page>
ACSTableOperateItemWidget* CreateSwitchOperateWidget(Page* page, void (Page::*onToggled)(bool), bool on)
{
    auto* cell = new ACSTableOperateItemWidget(page);
    cell->AddOperateButton(ACSTableOperateItemWidget::BtnSwitch);
    if (LXGUI::LXSwitchButton* toggle = OperateCellSwitch(cell)) {
        QObject::connect(toggle, &QAbstractButton::toggled, page, onToggled);
        toggle->setToggle(on);
    }
    return cell;
}

// The button of an operation cell that sent a click: its type, and the view's row of its cell. Type BtnNone
// (row -1) for any other sender.
struct CellButtonClick
{
    int row = -1;
    int type = ACSTableOperateItemWidget::BtnNone;
};
CellButtonClick ClickedCellButton(const QObject* sender, const QAbstractItemView* view);

// After a refused switch: the switch the operator turned shows its former state again, if a redraw during the
// download has not taken it away.
void TurnSwitchBack(const QPointer<LXGUI::LXSwitchButton>& toggle, bool turnedOn);

// The row of a widget placed in a cell of the view (the cell widget is its parent); -1 when none.
int RowOfCellChild(const QAbstractItemView* view, const QWidget* child);
