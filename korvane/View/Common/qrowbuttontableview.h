#pragma once

#include "lxgui/lxbaseview.h"

class QAbstractItemModel;

// A table whose one operation column holds a play, up, down and delete button per row, each reported with
// its row, and where one click on an editable cell starts editing. The derived views give the column, the
// delegate, and follow their model's row count.
class QRowButtonTableView : public LXGUI::LXTableView
{
    Q_OBJECT
public:
    ~QRowButtonTableView() override;

    void setModel(QAbstractItemModel* model) override;

signals:
    void SignalPlayBtnClicked(int row);
    void SignalUpBtnClicked(int row);
    void SignalDownBtnClicked(int row);
    void SignalDelBtnClicked(int row);

public slots:
    // Gives every row up to count that has none its buttons.
    void OnModelRowCountChanged(int count);
    void OnBtnClicked();

protected:
    // bPressToEditor: the press that starts editing also reaches the editor's delegate.
    QRowButtonTableView(int operationColumn, bool bPressToEditor, QWidget* parent);
    void mousePressEvent(QMouseEvent* event) override;

private:
    const int m_operationColumn;
    const bool m_bPressToEditor;
};
