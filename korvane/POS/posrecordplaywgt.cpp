#include "POS/posrecordplaywgt.h"

#include <QDateTime>
#include <QPushButton>
#include <QVBoxLayout>

#include "PlayBackCtrl/DeviceRecordAndPicture/playctrltoolbar.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/timeprogressbar.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "meridcomponent/splittoolbar.h"

POSRecordPlayWgt::POSRecordPlayWgt(QWidget* parent) : QWidget(parent)
{
    m_videoPlayDlg = new QVideoPlayDlg(this);

    const QDate today = QDateTime::currentDateTime().date();
    const QDateTime begin(today, QTime(0, 0, 0));
    const QDateTime end(today, QTime(23, 59, 59));
    m_timeBar = new TimeProgressBar(begin, end, this);
    m_timeBar->setFixedHeight(40);
    m_timeBar->SetDragSeek(false);

    m_toolBar = new PlayCtrlToolBar(this);
    m_toolBar->ui.btnSmartSearch->hide();
    m_toolBar->ui.btnSave->hide();
    m_toolBar->ui.btnOpenLocalRecord->hide();
    m_toolBar->ui.wgtSplitBar->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_videoPlayDlg);
    layout->addWidget(m_timeBar);
    layout->addWidget(m_toolBar);
}
