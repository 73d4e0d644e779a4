/*
 * Extends the play dialog with a thumbnail panel at its right edge and a narrow button that slides
 * it in and out. A query result is first stored, then handed to the panel by ShowQueryResult.
 * Signals are relayed in both directions between dialog and panel, and a timer matches the button
 * to whether the panel has items.
 */
#include "PlayBackCtrl/DeviceRecordAndPicture/qvideoplaydlgex.h"

#include <QPushButton>
#include <QStyle>
#include <QTimerEvent>

#include "PlayBackCtrl/DeviceRecordAndPicture/devicerecordmainwgt.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/thumbnailwidget.h"

namespace {
constexpr int kPanelWidth = 200;
constexpr int kButtonWidth = 14;
constexpr int kButtonHeight = 94;
} // namespace

QVideoPlayDlgEx::QVideoPlayDlgEx(QWidget* parent) : QVideoPlayDlg(parent)
{
    m_thumbnail = new ThumbnailWidget(this);
    m_thumbnail->hide();
    m_btnShowThumbnail = new QPushButton(this);
    m_btnShowThumbnail->setObjectName(QStringLiteral("showThumbnailWidgetBtn"));
    m_btnShowThumbnail->setFixedSize(kButtonWidth, kButtonHeight);
    m_btnShowThumbnail->setFocusPolicy(Qt::NoFocus);
    m_btnShowThumbnail->setCheckable(true);
    // Checked stands for a hidden panel, here and in OnShowThumbnail.
    m_btnShowThumbnail->setChecked(true);
    m_btnShowThumbnail->show();
    connect(m_btnShowThumbnail, &QPushButton::clicked, this, &QVideoPlayDlgEx::OnShowThumbnail);

    connect(this, &QVideoPlayDlgEx::SignalShowCameraRecords, m_thumbnail, &ThumbnailWidget::SignalShowCameraRecords);
    connect(m_thumbnail, &ThumbnailWidget::SignalDoubleClickDeviceRecordItem, this,
            &QVideoPlayDlgEx::SignalDoubleClickDeviceRecordItem);
    connect(m_thumbnail, &ThumbnailWidget::SignalCheckedDeviceRecordItem, this,
            &QVideoPlayDlgEx::SignalCheckedDeviceRecordItem);
    connect(m_thumbnail, &ThumbnailWidget::SignalSaveRecord, this, &QVideoPlayDlgEx::SignalSaveRecord);
    connect(this, &QVideoPlayDlgEx::SignalCancleChannelItemCheck, m_thumbnail,
            &ThumbnailWidget::SignalCancleChannelItemCheck);
    m_timerId = startTimer(100, Qt::CoarseTimer);
}

QVideoPlayDlgEx::~QVideoPlayDlgEx()
{
    if (m_timerId != 0)
        killTimer(m_timerId);
}

void QVideoPlayDlgEx::SetQueryResult(Nexa::QueryRecFileSet* result)
{
    // The empty deleter leaves ownership with the caller, who must keep the result alive as long
    // as this dialog or the panel holds the pointer.
    SetQueryResult(std::shared_ptr<Nexa::QueryRecFileSet>(result, [](Nexa::QueryRecFileSet*) {}));
}

void QVideoPlayDlgEx::SetQueryResult(std::shared_ptr<Nexa::QueryRecFileSet> result)
{
    m_result = std::move(result);
}

void QVideoPlayDlgEx::SetRecordTypeMask(int mask)
{
    m_recordTypeMask = mask;
    m_thumbnail->SetRecordTypeMask(mask);
}

void QVideoPlayDlgEx::SetQueryTimeRange(const QDateTime& begin, const QDateTime& end)
{
    m_thumbnail->SetQueryTimeRange(begin, end);
}

void QVideoPlayDlgEx::ShowQueryResult()
{
    if (!m_result)
        return;
    m_thumbnail->SetQueryResult(m_result);
    SetSelectedWnd(0);
    // The time bar is refreshed only if the direct parent is the record page; under another parent
    // this step is skipped.
    if (auto* page = qobject_cast<DeviceRecordMainWgt*>(parentWidget()))
        page->RefreshTimeBarByWnd(0);
}

void QVideoPlayDlgEx::OnShowThumbnail()
{
    m_thumbnailShown = !m_thumbnailShown;
    m_thumbnail->setVisible(m_thumbnailShown);
    // A click has already flipped the button, but timerEvent calls this method without one, so the
    // state is set explicitly.
    m_btnShowThumbnail->setChecked(!m_thumbnailShown);
    // Unpolishing and polishing again makes the style sheet rules be evaluated for the new state.
    m_btnShowThumbnail->style()->unpolish(m_btnShowThumbnail);
    m_btnShowThumbnail->style()->polish(m_btnShowThumbnail);
    m_btnShowThumbnail->update();
    UpdateThumbnailGeometry();
}

void QVideoPlayDlgEx::UpdateThumbnailGeometry()
{
    const int w = width();
    const int h = height();
    const int y = (h - kButtonHeight) / 2;
    if (m_thumbnailShown) {
        // At a width of 1000 the panel spans 800 to 1000 and the button starts at 788, so its last
        // 2 pixels lie under the panel, which is raised last. With the panel hidden the button
        // starts at 987.
        m_thumbnail->setGeometry(w - kPanelWidth, 0, kPanelWidth, h);
        m_btnShowThumbnail->setGeometry(w - 212, y, kButtonWidth, kButtonHeight);
    } else {
        m_btnShowThumbnail->setGeometry(w - 13, y, kButtonWidth, kButtonHeight);
    }
    m_btnShowThumbnail->raise();
    m_thumbnail->raise();
}

void QVideoPlayDlgEx::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_timerId) {
        // An empty panel is closed and its button disabled. When items arrive the button is only
        // enabled; opening the panel is left to the user.
        if (m_thumbnail->GetItemCount() == 0) {
            if (m_thumbnailShown)
                OnShowThumbnail();
            m_btnShowThumbnail->setEnabled(false);
        } else {
            m_btnShowThumbnail->setEnabled(true);
        }
    }
    QVideoPlayDlg::timerEvent(event);
}

void QVideoPlayDlgEx::resizeEvent(QResizeEvent* event)
{
    QVideoPlayDlg::resizeEvent(event);
    // Both widgets are placed by hand, not by a layout. A hidden panel keeps its old geometry
    // until OnShowThumbnail places it again.
    UpdateThumbnailGeometry();
}
