#pragma once

#include "RealPlayCtrl/TaskEdit/qhorizontalheaderbutton.h"

// The small button over the stay-time and stream-type titles of the window source table.
class TableHeaderBtn : public QHorizontalHeaderButton
{
    Q_OBJECT
public:
    TableHeaderBtn(QTreeView* view, int column);
    ~TableHeaderBtn() override;
};
