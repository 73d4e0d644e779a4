#pragma once

#include <cstdint>
#include <list>

#include <QRect>
#include <QRectF>
#include <QWidget>

#include "PlayBackCtrl/DeviceRecordAndPicture/recordtimeregion.h"

// The drawing and the mouse handling of a time bar: record segments under a time scale, the play position
// with its date and time, the shading outside the queried range and the cut range. Times are kept on the
// bar's own axis, one hour ahead while daylight-saving time is in force (when the shift is on), and leave
// it converted back.
class TimeProgressScene : public QWidget
{
    Q_OBJECT
public:
    explicit TimeProgressScene(QWidget* parent = nullptr);
    ~TimeProgressScene() override;

    void SetTimeRange(uint32_t begin, uint32_t end, uint32_t showBegin, uint32_t showEnd, uint32_t shadeBegin,
                      uint32_t shadeEnd, bool shade);
    void SetRecordList(const std::list<RecordTimeRegion>& regions, bool shift);
    void SetCutState(bool on);
    void SetCutVisible(bool visible);
    void SetCurrentTime(uint32_t time);
    void SetScaleEnabled(bool enabled) { m_bScaleEnabled = enabled; }
    void SetDragSeek(bool dragSeek) { m_bDragSeek = dragSeek; }
    TimeCutRange GetCutRange() const;

    // What the bar shows, on its axis.
    uint32_t RangeBegin() const { return m_rangeBegin; }
    uint32_t RangeEnd() const { return m_rangeEnd; }
    uint32_t ShowBegin() const { return m_showBegin; }
    uint32_t ShowEnd() const { return m_showEnd; }
    uint32_t PlayPosition() const { return m_playPos; }
    bool IsCutState() const { return m_bCutState; }
    bool IsShaded() const { return m_bShade; }
    int ScaleLevel() const { return m_iScaleLevel; }
    // The pixel x of an axis time, and the axis time at a pixel.
    float XOfTime(uint32_t time) const;
    uint32_t TimeAtX(int x) const;
    // Onto the axis and back.
    uint32_t ToAxis(uint32_t time) const;
    uint32_t FromAxis(uint32_t time) const;

signals:
    void SignalClicked(uint iPos);
    void SignalScaleChanged(uint iShowStartPos, uint iShowEndPos);
    void SignalExitCutState();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void PaintRecords(QPainter& painter) const;
    void PaintScale(QPainter& painter);
    void PaintLabels(QPainter& painter) const;
    void PaintShade(QPainter& painter) const;
    void PaintCutAndPosition(QPainter& painter);
    void PaintCutBox(QPainter& painter, int a, int b);
    // Seconds from the shown begin to the bound, within 0 and the shown span.
    uint32_t Clamped(uint32_t bound) const;
    bool IsRecorded(uint32_t time) const;
    float Ratio() const;
    static bool InDaylightTime(uint32_t time);

    uint32_t m_rangeBegin = 0;
    uint32_t m_rangeEnd = 0;
    uint32_t m_showBegin = 0;
    uint32_t m_showEnd = 0;
    uint32_t m_cutBegin = 0;
    uint32_t m_cutEnd = 0;
    uint32_t m_shadeBegin = 0;
    uint32_t m_shadeEnd = 0;
    uint32_t m_playPos = 0;
    uint32_t m_prevPlayPos = 0;
    uint32_t m_cutRecorded = 0;
    std::list<RecordTimeRegion> m_records;
    std::list<RecordTimeRegion> m_drawRecords;
    int m_iCutHandle = -1;
    int m_iScaleLevel = 0;
    int m_iWidth = 0;
    int m_iAnchorX = 0;
    bool m_bPositionDrag = false;
    bool m_bPanning = false;
    bool m_bPositionShown = true;
    bool m_bCutState = false;
    bool m_bCutHandleDrag = false;
    bool m_bDragSeek = true;
    bool m_bScaleEnabled = true;
    bool m_bPressed = false;
    bool m_bShade = false;
    bool m_bShift = true;
    QRect m_labelRect;
    QRectF m_cutBeginArea = QRectF(0, 0, -1, -1);
    QRectF m_cutEndArea = QRectF(0, 0, -1, -1);
};
