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
    const auto& ui = *static_cast<QTalUIEvent*>(event);
    switch (ui.m_code) {
    case UIEVENT_CLOSE_WARNING: {
        QString* warning = UIEventValue<UIEVENT_CLOSE_WARNING>(ui);
        if (warning != nullptr && m_playBackCtrl->IsDownloading())
            *warning = tr("Some records are downloading. Shutting down the playback module will stop the "
                          "downloading task.");
        break;
    }
    case UIEVENT_PLAY_CHANNEL: {
        const char* channelId = UIEventValue<UIEVENT_PLAY_CHANNEL>(ui);
        qint64* result = UIEventPointer<UIEVENT_PLAY_CHANNEL>(ui);
        if (channelId == nullptr || result == nullptr)
            break;
        *result = qint64(m_playBackCtrl->QueryChannelRecords(std::string(channelId)));
        break;
    }
    case UIEVENT_PLAY_SAVED_VIEW: {
        const qint32* b = UIEventValue<UIEVENT_PLAY_SAVED_VIEW>(ui);
        qint64* result = UIEventPointer<UIEVENT_PLAY_SAVED_VIEW>(ui);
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
