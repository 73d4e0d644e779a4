#pragma once

#include "View/Common/qrowbuttontableview.h"

// The table of a wall window's sources. One click on the stay time or stream cell starts editing; the
// last column holds a preview, up, down and delete button per row, reported with the row.
class QChnlView1 : public QRowButtonTableView
{
    Q_OBJECT
public:
    explicit QChnlView1(QWidget* parent = nullptr);
    ~QChnlView1() override;

    void setModel(QAbstractItemModel* model) override;
};
