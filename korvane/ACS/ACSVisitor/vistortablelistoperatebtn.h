#pragma once

#include <QWidget>

class QPushButton;

// The buttons of one visitor row: Modify and Delete, side by side in the row's last column. The page reads
// which row a click came from by the widget's place in the table.
class VistorTableListOperateBtn : public QWidget
{
    Q_OBJECT
public:
    explicit VistorTableListOperateBtn(QWidget* parent = nullptr);

    QPushButton* m_pBtnListEdit = nullptr;
    QPushButton* m_pBtnListDelete = nullptr;
};
