/*
 * Passes calls down to one TimeProgressScene and its signals back up, holding no time state of its
 * own. The scene's state makes the order of calls matter: SetRecordList sets the daylight-saving
 * shift that a later SetTimeRange applies, and SetCutState starts the cut at the play position of
 * that moment.
 */
#include "PlayBackCtrl/DeviceRecordAndPicture/timeprogressbar.h"

TimeProgressBar::TimeProgressBar(const QDateTime& begin, const QDateTime& end, QWidget* parent) : QFrame(parent)
{
    m_scene = new TimeProgressScene(this);
    // Zeros for the shown part make the scene show begin to end; no shade is drawn.
    m_scene->SetTimeRange(begin, end, 0, 0, 0, 0, false);
    connect(m_scene, &TimeProgressScene::SignalClicked, this, &TimeProgressBar::SignalClicked);
    connect(m_scene, &TimeProgressScene::SignalScaleChanged, this, &TimeProgressBar::SignalScaleChanged);
    connect(m_scene, &TimeProgressScene::SignalExitCutState, this, &TimeProgressBar::SignalExitCutState);
}

TimeProgressBar::TimeProgressBar(QWidget* parent) : QFrame(parent)
{
    m_scene = new TimeProgressScene(this);
    connect(m_scene, &TimeProgressScene::SignalClicked, this, &TimeProgressBar::SignalClicked);
}

void TimeProgressBar::SetTimeRange(const QDateTime& begin, const QDateTime& end, quint32 showBegin,
                                   quint32 showEnd, quint32 shadeBegin, quint32 shadeEnd, bool shade)
{
    if (m_scene != nullptr)
        m_scene->SetTimeRange(begin, end, showBegin, showEnd, shadeBegin, shadeEnd, shade);
}

void TimeProgressBar::SetRecordList(const QVector<RecordTimeRegion>& records, bool shift)
{
    if (m_scene != nullptr)
        m_scene->SetRecordList(records, shift);
}

void TimeProgressBar::SetCutState(bool cut)
{
    if (m_scene != nullptr)
        m_scene->SetCutState(cut);
}

void TimeProgressBar::SetCutFollowsPlay(bool follow)
{
    // Takes effect just while a cut is active, and SetCutState resets it, so it has to follow
    // SetCutState(true).
    if (m_scene != nullptr)
        m_scene->SetCutFollowsPlay(follow);
}

void TimeProgressBar::SetCutVisible(bool visible)
{
    if (m_scene != nullptr)
        m_scene->SetCutVisible(visible);
}

void TimeProgressBar::SetCurrentTime(const QDateTime& time)
{
    // The scene ignores this while the operator holds the marker down.
    if (m_scene != nullptr)
        m_scene->SetCurrentTime(time);
}

void TimeProgressBar::SetScaleEnabled(bool enabled)
{
    if (m_scene != nullptr)
        m_scene->SetScaleEnabled(enabled);
}

void TimeProgressBar::SetDragSeek(bool dragSeek)
{
    if (m_scene != nullptr)
        m_scene->SetDragSeek(dragSeek);
}

void TimeProgressBar::SetPlayCursorVisible(bool visible)
{
    // The scene's SetCutVisible governs the play position, so both setters of this bar switch the
    // same flag.
    if (m_scene != nullptr)
        m_scene->SetCutVisible(visible);
}

void TimeProgressBar::GetCutRange(TimeCutRange& range) const
{
    // The recorded seconds are those counted when the cut box was last painted.
    if (m_scene != nullptr)
        m_scene->GetCutRange(range);
}

void TimeProgressBar::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // No layout is used, so the scene is sized here; its new width becomes the scale between
    // pixels and seconds.
    if (m_scene != nullptr)
        m_scene->setGeometry(0, 0, width(), 40);
}
