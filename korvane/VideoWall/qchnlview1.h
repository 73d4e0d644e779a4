#pragma once

#include "lxgui/lxbaseview.h"

class QAbstractItemModel;

// The table of a wall window's sources. One click on the stay time or stream cell starts editing; the
// last column holds a preview, up, down and delete button per row, reported with the row.
class QChnlView1 : public LXGUI::LXTableView
{
    Q_OBJECT
public:
    explicit QChnlView1(QWidget* parent = nullptr);
    ~QChnlView1() override;

    void setModel(QAbstractItemModel* model) override;

signals:
    void SignalPlayBtnClicked(int row);
    void SignalUpBtnClicked(int row);
    void SignalDownBtnClicked(int row);
    void SignalDelBtnClicked(int row);

public slots:
    void OnModelRowCountChanged(int iRowCount);
    void OnBtnClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
