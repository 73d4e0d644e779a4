#pragma once

#include "lxgui/lxbaseview.h"

// The table of window bindings: besides its cells every row carries an auto-open switch, a record switch
// (at least one of the two stays on) and a delete button. A click on an editable cell edits it at once.
class QAlarmVideoView : public LXGUI::LXTableView
{
    Q_OBJECT
public:
    explicit QAlarmVideoView(QWidget* parent = nullptr);
    ~QAlarmVideoView() override;

    void setModel(QAbstractItemModel* model) override;

signals:
    void SignalDelBtnClicked(int row);
    void SignalClicked(const QModelIndex& index);

public slots:
    void OnModelRowCountChanged(int count);
    void OnBtnClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* MakeSwitchCell(const QString& name, bool on);
    // Turns a row's switch off unless the other one is off too; false when it was refused.
    bool AcceptSwitchOff(int row, int otherColumn);
};
