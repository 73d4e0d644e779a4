#pragma once

#include <QList>
#include <QVector>
#include <QPair>
#include <QImage>
#include <QRect>
#include <QRectF>
#include <QWidget>

// One record segment of a time bar: first and last second (inclusive) and its colour index 0 to 5.
struct RecordTimeRegion
{
    quint32 begin = 0;
    quint32 end = 0;
    quint32 type = 0;
};
// Held by value in the windows' lists: a year of records is a few hundred thousand of them.
Q_DECLARE_TYPEINFO(RecordTimeRegion, Q_MOVABLE_TYPE);

// The cut range of a time bar and the recorded seconds inside it.
struct TimeCutRange
{
    quint32 begin = 0;
    quint32 end = 0;
    quint32 recorded = 0;
};

// What a time bar shows and how it answers the mouse: record segments under a time scale, the play position
// with its label, the shading outside the queried range and the cut range. Times are seconds since 1970 on
// the bar's own axis, which runs an hour ahead while the local zone keeps daylight-saving time (unless the
// records say otherwise), so that a day with a shift still draws as one unbroken day.
class TimeProgressScene : public QWidget
{
    Q_OBJECT
public:
    explicit TimeProgressScene(QWidget* parent = nullptr);

    void SetTimeRange(const QDateTime& begin, const QDateTime& end, quint32 showBegin, quint32 showEnd,
                      quint32 shadeBegin, quint32 shadeEnd, bool shade);
    void SetRecordList(const QVector<RecordTimeRegion>& records, bool shift);
    void SetCutState(bool cut);
    // In the cut state: the cut ends where playback is (a second after the cut begin at first) and keeps
    // following it until the operator takes a handle or the cut state ends; what the operator watched since
    // the cut began is then what is marked.
    void SetCutFollowsPlay(bool follow);
    bool IsCutFollowingPlay() const { return m_cutFollowsPlay; }
    void SetCutVisible(bool visible);
    void SetCurrentTime(const QDateTime& time);
    void SetScaleEnabled(bool enabled) { m_scaleEnabled = enabled; }
    void SetDragSeek(bool dragSeek) { m_dragSeek = dragSeek; }
    // Off: every paint draws the records, ticks and labels again instead of taking them from the kept layer
    // (which draws the same picture).
    void SetLayerCached(bool cached);
    void GetCutRange(TimeCutRange& range) const;

    // What the scene holds, as axis values.
    quint32 RangeBegin() const { return m_rangeBegin; }
    quint32 RangeEnd() const { return m_rangeEnd; }
    quint32 ShowBegin() const { return m_showBegin; }
    quint32 ShowEnd() const { return m_showEnd; }
    quint32 PlayPosition() const { return m_playPos; }
    bool IsDragSeek() const { return m_dragSeek; }
    bool IsCutState() const { return m_cutState; }
    bool IsPlayPositionShown() const { return m_showPlayPos; }
    // The record segments as handed over (before the axis shift).
    QVector<RecordTimeRegion> RecordList() const { return m_records; }
    int ScaleLevel() const { return m_scaleLevel; }
    // The time at a pixel column and the pixel column of a time, both on the axis.
    quint32 TimeAt(int x) const;
    float XOf(quint32 time) const;
    // The time labels of the scale at the level of the last paint, left to right: x and text.
    QList<QPair<float, QString>> TimeLabels() const;

signals:
    void SignalClicked(unsigned int iPos);
    void SignalScaleChanged(unsigned int iShowStartPos, unsigned int iShowEndPos);
    void SignalExitCutState();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    quint32 Shifted(quint32 time) const;
    quint32 Back(quint32 time) const;
    float ShowRatio() const;
    // The background, record segments, ticks and labels: what only changes with the records, the shown
    // span, the size or the look.
    void PaintLayer(QPainter& painter);
    void PaintSegments(QPainter& painter);
    void PaintTicks(QPainter& painter);
    void PaintLabels(QPainter& painter);
    void PaintShade(QPainter& painter);
    void PaintPosition(QPainter& painter);
    void PaintCutBox(QPainter& painter, int a, int b);
    // A time clamped into the shown range, as an offset from the shown begin.
    quint32 ClampedOffset(quint32 time) const;
    void PanTo(int x);
    // Ends a press, drag or pan: flags cleared, arrow cursor, repaint.
    void EndPress();

    quint32 m_rangeBegin = 0;
    quint32 m_rangeEnd = 0;
    quint32 m_showBegin = 0;
    quint32 m_showEnd = 0;
    quint32 m_cutBegin = 0;
    quint32 m_cutEnd = 0;
    quint32 m_shadeBegin = 0;
    quint32 m_shadeEnd = 0;
    quint32 m_playPos = 0;
    quint32 m_prevPlayPos = 0;
    quint32 m_cutSeconds = 0;
    QVector<RecordTimeRegion> m_records;
    QVector<RecordTimeRegion> m_drawRecords;
    int m_cutHandle = -1;
    int m_scaleLevel = 0;
    int m_width = 0;
    int m_anchorX = 0;
    bool m_posDrag = false;
    bool m_panning = false;
    bool m_showPlayPos = true;
    bool m_cutState = false;
    bool m_cutHandleDrag = false;
    bool m_cutFollowsPlay = false;
    bool m_dragSeek = true;
    bool m_scaleEnabled = true;
    bool m_pressed = false;
    bool m_seekSent = false;  // a drag since the press already sought
    bool m_shadeShown = false;
    bool m_dstShift = true;
    QRect m_labelRect;
    // The layer as last painted, and what it was painted for. A year-long span draws thousands of labels,
    // while a seek or the play position repaints the bar many times over the same layer.
    struct LayerKey
    {
        quint32 showBegin = 0;
        quint32 showEnd = 0;
        quint32 rangeBegin = 0;
        quint32 rangeEnd = 0;
        int width = 0;
        QSize size;
        qreal ratio = 0;
        bool operator==(const LayerKey& other) const;
    };
    QImage m_layer;
    LayerKey m_layerKey;
    bool m_layerValid = false;
    bool m_layerCached = true;
    QRectF m_cutBeginHit{0, 0, -1, -1};
    QRectF m_cutEndHit{0, 0, -1, -1};
};
