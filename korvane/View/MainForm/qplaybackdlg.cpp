#include "View/MainForm/qplaybackdlg.h"

#include <QHBoxLayout>
#include <string>

#include "PlayBackCtrl/DeviceRecordAndPicture/playbackctrldlg.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/qrecoversubwnd.h"

QPlayBackDlg::QPlayBackDlg(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PlayBackDlg"));
    m_playBackCtrl = new PlayBackCtrlDlg(this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_playBackCtrl);
}

QPlayBackDlg::~QPlayBackDlg()
{
    delete m_playBackCtrl;
}

void QPlayBackDlg::customEvent(QEvent* event)
{
    if (QTalUIEvent* request = QRecoverSubWndBase::RecoverRequest(event)) {
        QRecoverSubWndBase::AnswerRequest(request, PLAYBACK_MODULE, !isHidden());
        return;
    }
    if (event->type() != QTalUIEvent::EventType)
        return;
    auto* ui = static_cast<QTalUIEvent*>(event);
    switch (ui->m_code) {
    case UIEVENT_CLOSE_WARNING: {
        auto* warning = reinterpret_cast<QString*>(quintptr(ui->m_value));
        if (warning != nullptr && m_playBackCtrl->IsDownloading())
            *warning = tr("Some records are downloading. Shutting down the playback module will stop the "
                          "downloading task.");
        break;
    }
    case UIEVENT_PLAY_CHANNEL: {
        const auto* channelId = reinterpret_cast<const char*>(quintptr(ui->m_value));
        auto* result = static_cast<qint64*>(ui->m_pointer);
        if (channelId == nullptr || result == nullptr)
            break;
        *result = qint64(m_playBackCtrl->QueryChannelRecords(std::string(channelId)));
        break;
    }
    case UIEVENT_PLAY_SAVED_VIEW: {
        const auto* b = reinterpret_cast<const qint32*>(quintptr(ui->m_value));
        auto* result = static_cast<qint64*>(ui->m_pointer);
        if (b == nullptr || result == nullptr)
            break;
        const auto a = qint32(quint32(quint64(*result) & 0xffffffffu));
        *result = qint64(m_playBackCtrl->QueryViewRecords(a, *b));
        break;
    }
    default:
        break;
    }
}
