// The two small buttons over the source table's "Stay Time" and "Stream Type" titles: each opens a popup
// whose value is written into every row of the table at once.

#include "VideoWall/videowallwidget.h"

#include <QPushButton>

#include "VideoWall/qchnlview1.h"
#include "VideoWall/qtablechnimodel.h"
#include "VideoWall/tableheaderbtn.h"
#include "VideoWall/timeandstreambtn.h"
#include "VideoWall/videowallwidgetform.h"

// Each button is tied to its model column, and its click leads to a slot that opens the matching
// popup.
void VideoWallWidget::CreateSourceHeaderButtons()
{
    QChnlView1* view = m_ui->m_pCameraSourceView;
    auto* stayTime = new TableHeaderBtn(view, QTableChniModel::ColStayTime);
    auto* streamType = new TableHeaderBtn(view, QTableChniModel::ColStreamType);
    stayTime->setObjectName(QStringLiteral("btnAllSpanTime"));
    streamType->setObjectName(QStringLiteral("btnAllStreamType"));
    connect(stayTime, &QPushButton::clicked, this, &VideoWallWidget::OnUpdateAllSpanTimeBtn);
    connect(streamType, &QPushButton::clicked, this, &VideoWallWidget::OnUpdateAllStreamTypeBtn);
}

// The popup is built on the button that was clicked, found through sender(). Called directly
// instead of through a signal, the method does nothing.
void VideoWallWidget::OnUpdateAllSpanTimeBtn()
{
    auto* button = qobject_cast<QPushButton*>(sender());
    if (button == nullptr)
        return;
    auto* popup = new TimeAndStreamBtn(button);
    popup->SetEditType(TimeAndStreamBtn::EditTimeSpan);
    popup->show();
    // Connecting after show() loses no choice, because show() returns at once and the operator can
    // act only when the event loop runs again.
    connect(popup, &TimeAndStreamBtn::SignalRequestModificationTimeSpan, this, &VideoWallWidget::OnUpdateAllSpanTime);
}

void VideoWallWidget::OnUpdateAllStreamTypeBtn()
{
    auto* button = qobject_cast<QPushButton*>(sender());
    if (button == nullptr)
        return;
    auto* popup = new TimeAndStreamBtn(button);
    popup->SetEditType(TimeAndStreamBtn::EditStream);
    popup->show();
    connect(popup, &TimeAndStreamBtn::SignalModificationStream, this, &VideoWallWidget::OnUpdateAllStreamType);
}

// Nothing happens when the view has no model or one of another class; the same holds for the
// stream type below.
void VideoWallWidget::OnUpdateAllSpanTime(int iSeconds)
{
    if (auto* model = qobject_cast<QTableChniModel*>(m_ui->m_pCameraSourceView->model()))
        model->SetAllStayTime(iSeconds);
}

// Only 0, 1, 2 and 5 are accepted. Any other value, such as 3, is dropped before it can reach a
// row.
void VideoWallWidget::OnUpdateAllStreamType(int iStreamType)
{
    if (iStreamType != 0 && iStreamType != 1 && iStreamType != 2 && iStreamType != 5)
        return;
    if (auto* model = qobject_cast<QTableChniModel*>(m_ui->m_pCameraSourceView->model()))
        model->SetAllStreamType(iStreamType);
}
