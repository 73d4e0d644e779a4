#pragma once

#include "RealPlayCtrl/TaskEdit/qtimeandstreameditor.h"

// The popup that sets one stay time or one stream type for every source of a wall window. Walls take
// main and first assist streams and stay times of 2 to 3600 seconds.
class TimeAndStreamBtn : public QTimeAndStreamEditor
{
    Q_OBJECT
public:
    explicit TimeAndStreamBtn(QWidget* parent);
    ~TimeAndStreamBtn() override;

signals:
    void SignalModificationStream(int streamType);

protected slots:
    void OnAccess();
    void OnCancel();
};
