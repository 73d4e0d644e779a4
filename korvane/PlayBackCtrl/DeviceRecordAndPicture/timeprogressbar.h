#pragma once

#include <cstdint>
#include <list>

#include <QDateTime>
#include <QFrame>

#include "PlayBackCtrl/DeviceRecordAndPicture/recordtimeregion.h"

class TimeProgressScene;

// The time bar of a playback window, 40 pixels high: its recordings over a time range under a time scale,
// the play position, the shading outside the queried range and the cut range. Clicks and drags seek, the
// wheel zooms the shown part and dragging the scale pans it.
class TimeProgressBar : public QFrame
{
    Q_OBJECT
public:
    TimeProgressBar(const QDateTime& begin, const QDateTime& end, QWidget* parent = nullptr);
    explicit TimeProgressBar(QWidget* parent = nullptr);
    ~TimeProgressBar() override;

    void SetTimeRange(const QDateTime& begin, const QDateTime& end, uint32_t showBegin, uint32_t showEnd,
                      uint32_t shadeBegin, uint32_t shadeEnd, bool shade);
    void SetRecordList(const std::list<RecordTimeRegion>& regions, bool shift);
    void SetCutState(bool on);
    void SetCutVisible(bool visible);
    void SetCurrentTime(const QDateTime& time);
    void SetScaleEnabled(bool enabled);
    void SetDragSeek(bool dragSeek);
    void GetCutRange(TimeCutRange& range) const;

    TimeProgressScene* GetScene() const { return m_pScene; }

signals:
    void SignalClicked(uint iPos);
    void SignalScaleChanged(uint iShowStartPos, uint iShowEndPos);
    void SignalExitCutState();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    TimeProgressScene* m_pScene = nullptr;
};
