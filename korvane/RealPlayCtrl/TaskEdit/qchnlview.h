#pragma once

#include "View/Common/qrowbuttontableview.h"

// The table of a task window's channels. One click on an editable cell starts editing; the last column
// holds a play, up, down and delete button per row, reported with the row.
class QChnlView : public QRowButtonTableView
{
    Q_OBJECT
public:
    explicit QChnlView(QWidget* parent = nullptr);
    ~QChnlView() override;

    void setModel(QAbstractItemModel* model) override;
};
