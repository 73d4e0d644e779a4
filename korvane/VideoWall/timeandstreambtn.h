#pragma once

#include "RealPlayCtrl/TaskEdit/qtimeandstreameditor.h"

// The popup that sets one stay time or one stream type for every source of a wall window. Walls take
// main and first assist streams and stay times of 2 to 3600 seconds.
class TimeAndStreamBtn : public QTimeAndStreamEditor
{
    Q_OBJECT
public:
    // The stay times a wall takes; the field lets a shorter number stand while it is typed, so whoever
    // applies the value keeps to these bounds.
    static constexpr int MinStayTime = 2;
    static constexpr int MaxStayTime = 3600;

    explicit TimeAndStreamBtn(QWidget* parent);
    ~TimeAndStreamBtn() override;

signals:
    void SignalModificationStream(int streamType);

protected slots:
    void OnAccess();
    void OnCancel();
};
