#pragma once

#include "lxgui/lxbaseview.h"

class QAbstractItemModel;
class QTableOperateWidget;

// The table of a task window's channels. One click on an editable cell starts editing; the last column
// holds a play, up, down and delete button per row, reported with the row.
class QChnlView : public LXGUI::LXTableView
{
    Q_OBJECT
public:
    explicit QChnlView(QWidget* parent = nullptr);
    ~QChnlView() override;

    void setModel(QAbstractItemModel* model) override;

signals:
    void SignalPlayBtnClicked(int row);
    void SignalUpBtnClicked(int row);
    void SignalDownBtnClicked(int row);
    void SignalDelBtnClicked(int row);

public slots:
    void OnModelRowCountChanged(int count);
    void OnBtnClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
