#pragma once

#include "View/Common/ctableoperwidget.h"
#include "lxgui/lxbaseview.h"

// A styled table whose context menu copies the text of the current cell.
class QStyleTableView : public LXGUI::LXTableView
{
    Q_OBJECT
public:
    explicit QStyleTableView(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    // The text a copy would take; empty when there is nothing to copy.
    QString CurrentText() const;

public slots:
    void OnRightMenu(const QPoint& pos);
};

// A cell widget holding a row's operation buttons, centred in the cell in the order they were added: the
// operation cell of the device tables under the name the list pages use.
class QTableOperateWidget : public CTableOperWidget
{
    Q_OBJECT
public:
    explicit QTableOperateWidget(QWidget* parent = nullptr);

    void AddOperateWidget(QWidget* widget) { AddWidget(widget); }
};
