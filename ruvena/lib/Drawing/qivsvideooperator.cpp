/*
 * Feeds one stream to several canvas windows. The window, operator and region lists run in
 * parallel, so a window's index also finds its shape operator and its remembered picture part.
 * Windows are added first; opening the stream then hands them to the player with the address of
 * the operator list, which comes back in the draw callback. Pausing freezes the player while a
 * timer keeps redrawing, so shape changes still reach the screen.
 */
#include "Drawing/qivsvideooperator.h"

#include <QAbstractButton>
#include <QWidget>

#include "Drawing/qshapeoperator.h"

QIvsVideoOperator::QIvsVideoOperator(int nVideoID, QObject* parent)
    : QObject(parent), m_nVideoID(nVideoID), m_checkThread(&m_streamPlayer)
{
    m_streamPlayer.SetPlayerNumber(nVideoID);
    // An exclusive group would let only one button stay checked, while SetPaused checks all of
    // them together.
    m_playPauseButtons.setExclusive(false);
    m_refreshTimer.setInterval(kPauseRefreshMs);
    // buttonClicked follows a click but not setChecked, so the buttons SetPaused changes do not
    // call back into it.
    connect(&m_playPauseButtons, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            &QIvsVideoOperator::PlayPauseCheckBoxClicked);
    connect(&m_refreshTimer, &QTimer::timeout, this, &QIvsVideoOperator::RefreshPauseVideoRegion);
    // Queued, so a signal raised on the check thread reaches the slot on this object's own thread.
    connect(&m_checkThread, &QVideoCheckThread::CurrentVideoStateChanged, this,
            &QIvsVideoOperator::VideoCheckResultChanged, Qt::QueuedConnection);
}

QIvsVideoOperator::~QIvsVideoOperator()
{
    // The check thread was given a pointer to m_streamPlayer, so it has to stop before that member
    // is destroyed.
    m_checkThread.Stop();
}

void QIvsVideoOperator::AddVideoWindow(QWidget* window, QShapeOperator* op, QAbstractButton* playPause)
{
    m_windows.append(window);
    m_shapeOperators.append(op);
    if (playPause)
        m_playPauseButtons.addButton(playPause);
    DisplayRegion region;
    region.windowIndex = m_windows.indexOf(window);
    m_regions.append(region);
}

void QIvsVideoOperator::ClearVideoWindows()
{
    m_windows.clear();
    m_shapeOperators.clear();
    m_regions.clear();
    const QList<QAbstractButton*> buttons = m_playPauseButtons.buttons();
    for (QAbstractButton* button : buttons)
        m_playPauseButtons.removeButton(button);
}

void QIvsVideoOperator::OpenVideo(qint64 login, int channel, CSonaPlayer* sharedPlayer, int, bool show)
{
    m_streamPlayer.Open(int(login), channel, sharedPlayer, m_windows, &QIvsVideoOperator::DrawShapes,
                        &m_shapeOperators, show);
    SetPaused(false);
    for (DisplayRegion& region : m_regions) {
        // A part remembered from the previous stream is dropped, so the next ShowVideoRegion asks
        // for the whole picture.
        region.hasSource = false;
        region.source = QRect();
    }
}

void QIvsVideoOperator::CloseVideo()
{
    m_streamPlayer.Close();
}

void QIvsVideoOperator::ClosePlayRegion()
{
    m_checkThread.Stop();
    SetPaused(false);
    m_streamPlayer.UnregisterDraw(&m_shapeOperators);
}

void QIvsVideoOperator::SetPaused(bool pause)
{
    const QList<QAbstractButton*> buttons = m_playPauseButtons.buttons();
    for (QAbstractButton* button : buttons)
        button->setChecked(pause);
    m_streamPlayer.Pause(pause);
    if (pause) {
        m_refreshTimer.start();
    } else {
        m_streamPlayer.ResetBuffers();
        m_refreshTimer.stop();
    }
}

void QIvsVideoOperator::PlayPauseCheckBoxClicked(QAbstractButton* button)
{
    SetPaused(button->isChecked());
}

void QIvsVideoOperator::RefreshPauseVideoRegion()
{
    m_streamPlayer.RefreshAll();
}

void QIvsVideoOperator::RegisterDraw()
{
    m_streamPlayer.RegisterDrawFunction(&QIvsVideoOperator::DrawShapes, &m_shapeOperators);
}

void QIvsVideoOperator::SetVideoRegion(QWidget* window, const QRect* source, bool show)
{
    const int index = m_windows.indexOf(window);
    if (index < 0)
        return;
    // ClosePlayRegion takes the callback off, so it is registered again before a window is shown.
    if (show)
        RegisterDraw();
    // The player's regions count from 1: the window at index 1 is region 2, and DrawShapes turns 2
    // back into 1.
    m_streamPlayer.SetDisplayRegion(index + 1, source, show);
    m_regions[index].hasSource = source != nullptr;
    m_regions[index].source = source ? *source : QRect();
}

void QIvsVideoOperator::ShowVideoRegion(QWidget* window, bool show)
{
    const int index = m_windows.indexOf(window);
    if (index < 0)
        return;
    if (show)
        RegisterDraw();
    const DisplayRegion& region = m_regions[index];
    m_streamPlayer.SetDisplayRegion(index + 1, region.hasSource ? &region.source : nullptr, show);
}

void QIvsVideoOperator::ShowOnlyVideoWindow(int index)
{
    // A window that was never added arrives here as -1 and returns before anything is hidden.
    if (index < 0 || index >= m_windows.size())
        return;
    for (QWidget* window : qAsConst(m_windows))
        ShowVideoRegion(window, false);
    ShowVideoRegion(m_windows[index], true);
}

void QIvsVideoOperator::ShowOnlyVideoWindow(QWidget* window)
{
    ShowOnlyVideoWindow(m_windows.indexOf(window));
}

bool QIvsVideoOperator::HasVideo() const
{
    return m_checkThread.HasVideo();
}

void QIvsVideoOperator::GetPictureSize(long* width, long* height) const
{
    m_streamPlayer.GetPictureSize(width, height);
}

void QIvsVideoOperator::VideoCheckResultChanged(bool bState)
{
    emit CurrentVideoStateChanged(m_nVideoID, bState);
}

void QIvsVideoOperator::DrawShapes(long, long region, HDC dc, void* user)
{
    const auto* operators = static_cast<const QList<QShapeOperator*>*>(user);
    const int index = int(region) - 1;
    if (index < 0 || index >= operators->size())
        return;
    if (QShapeOperator* op = operators->at(index))
        op->Paint(dc);
}
