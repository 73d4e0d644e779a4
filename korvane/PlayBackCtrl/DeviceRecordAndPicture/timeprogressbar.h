#pragma once

#include <QDateTime>
#include <QFrame>

#include "PlayBackCtrl/DeviceRecordAndPicture/timeprogressscene.h"

// The 40-pixel time bar of the record players: a frame that holds one TimeProgressScene and forwards to it.
class TimeProgressBar : public QFrame
{
    Q_OBJECT
public:
    TimeProgressBar(const QDateTime& begin, const QDateTime& end, QWidget* parent = nullptr);
    explicit TimeProgressBar(QWidget* parent = nullptr);

    void SetTimeRange(const QDateTime& begin, const QDateTime& end, quint32 showBegin, quint32 showEnd,
                      quint32 shadeBegin, quint32 shadeEnd, bool shade);
    void SetRecordList(const QVector<RecordTimeRegion>& records, bool shift);
    void SetCutState(bool cut);
    void SetCutFollowsPlay(bool follow);
    void SetCutVisible(bool visible);
    void SetCurrentTime(const QDateTime& time);
    void SetScaleEnabled(bool enabled);
    void SetDragSeek(bool dragSeek);
    // Shows or hides the play position and its time label.
    void SetPlayCursorVisible(bool visible);
    void GetCutRange(TimeCutRange& range) const;
    TimeProgressScene* Scene() const { return m_scene; }

signals:
    void SignalClicked(unsigned int iPos);
    void SignalScaleChanged(unsigned int iShowStartPos, unsigned int iShowEndPos);
    void SignalExitCutState();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    TimeProgressScene* m_scene = nullptr;
};
