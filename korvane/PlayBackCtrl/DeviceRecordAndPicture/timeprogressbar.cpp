#include "PlayBackCtrl/DeviceRecordAndPicture/timeprogressbar.h"

#include "PlayBackCtrl/DeviceRecordAndPicture/timeprogressscene.h"

namespace {
uint32_t Secs(const QDateTime& time)
{
    return uint32_t(time.toSecsSinceEpoch());
}
} // namespace

TimeProgressBar::TimeProgressBar(const QDateTime& begin, const QDateTime& end, QWidget* parent)
    : QFrame(parent), m_pScene(new TimeProgressScene(this))
{
    setFixedHeight(40);
    m_pScene->SetTimeRange(Secs(begin), Secs(end), 0, 0, 0, 0, false);
    connect(m_pScene, &TimeProgressScene::SignalClicked, this, &TimeProgressBar::SignalClicked);
    connect(m_pScene, &TimeProgressScene::SignalScaleChanged, this, &TimeProgressBar::SignalScaleChanged);
    connect(m_pScene, &TimeProgressScene::SignalExitCutState, this, &TimeProgressBar::SignalExitCutState);
}

TimeProgressBar::TimeProgressBar(QWidget* parent) : QFrame(parent), m_pScene(new TimeProgressScene(this))
{
    setFixedHeight(40);
    // Every time 0: only the background shows until a range is set.
    connect(m_pScene, &TimeProgressScene::SignalClicked, this, &TimeProgressBar::SignalClicked);
    connect(m_pScene, &TimeProgressScene::SignalScaleChanged, this, &TimeProgressBar::SignalScaleChanged);
    connect(m_pScene, &TimeProgressScene::SignalExitCutState, this, &TimeProgressBar::SignalExitCutState);
}

TimeProgressBar::~TimeProgressBar() = default;

void TimeProgressBar::SetTimeRange(const QDateTime& begin, const QDateTime& end, uint32_t showBegin,
                                   uint32_t showEnd, uint32_t shadeBegin, uint32_t shadeEnd, bool shade)
{
    if (m_pScene)
        m_pScene->SetTimeRange(Secs(begin), Secs(end), showBegin, showEnd, shadeBegin, shadeEnd, shade);
}

void TimeProgressBar::SetRecordList(const std::list<RecordTimeRegion>& regions, bool shift)
{
    if (m_pScene)
        m_pScene->SetRecordList(regions, shift);
}

void TimeProgressBar::SetCutState(bool on)
{
    if (m_pScene)
        m_pScene->SetCutState(on);
}

void TimeProgressBar::SetCutVisible(bool visible)
{
    if (m_pScene)
        m_pScene->SetCutVisible(visible);
}

void TimeProgressBar::SetCurrentTime(const QDateTime& time)
{
    if (m_pScene)
        m_pScene->SetCurrentTime(Secs(time));
}

void TimeProgressBar::SetScaleEnabled(bool enabled)
{
    if (m_pScene)
        m_pScene->SetScaleEnabled(enabled);
}

void TimeProgressBar::SetDragSeek(bool dragSeek)
{
    if (m_pScene)
        m_pScene->SetDragSeek(dragSeek);
}

void TimeProgressBar::GetCutRange(TimeCutRange& range) const
{
    if (m_pScene)
        range = m_pScene->GetCutRange();
}

void TimeProgressBar::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    if (m_pScene)
        m_pScene->setGeometry(0, 0, width(), 40);
}
