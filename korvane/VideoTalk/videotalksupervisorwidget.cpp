#include "VideoTalk/videotalksupervisorwidget.h"

#include <algorithm>
#include <string>
#include <vector>

#include <QDir>
#include <QEvent>
#include <QResizeEvent>

#include "VideoTalk/videotalksupervisorcard.h"
#include "View/Common/vudevefunc.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/videotalkserverrecords.h"

namespace {
constexpr int kCardWidth = 280;
constexpr int kCardHeight = 180;
constexpr int kMargin = 10;
constexpr int kColumnStep = 290;   // a card and the gap after it
constexpr int kRowStep = 192;
} // namespace

VideoTalkSupervisorWidget::VideoTalkSupervisorWidget(const VideoTalkSupervisorServices& services, QWidget* parent)
    : QFrame(parent, Qt::WindowFlags()), m_services(services)
{
    QString sheet;
    ReadFileToString(QDir::currentPath() + QStringLiteral("/Skin/theme1/VideoTalk/VideoTalkSupervisor.css"), sheet);
    setStyleSheet(sheet);

    // The first layout comes with the first resize: this refresh is not connected yet.
    CreateCards();

    connect(this, &VideoTalkSupervisorWidget::SignalRefresh, this, &VideoTalkSupervisorWidget::OnRefresh);
    connect(this, &VideoTalkSupervisorWidget::SignalUpdateSupervisor, this,
            &VideoTalkSupervisorWidget::OnUpdateSupervisor);
    connect(this, &VideoTalkSupervisorWidget::SignalUpdateIdleStatus, this,
            &VideoTalkSupervisorWidget::OnUpdateIdleStatus);
    connect(this, &VideoTalkSupervisorWidget::SignalUpdateRegisterStatus, this,
            &VideoTalkSupervisorWidget::OnUpdateRegisterStatus);
    connect(this, &VideoTalkSupervisorWidget::SignalModifyDevice, this, &VideoTalkSupervisorWidget::OnModifyDevice);
    connect(this, &VideoTalkSupervisorWidget::SignalDeviceOnline, this, &VideoTalkSupervisorWidget::OnDeviceOnline);

    // Last, so that no event reaches a page that is not complete.
    if (m_services.deviceManager)
        m_services.deviceManager->AddObserver(this);
    if (m_services.alarmManager)
        m_services.alarmManager->AddObserver(this);
    if (m_services.videoTalk)
        m_services.videoTalk->AddObserver(this);
}

VideoTalkSupervisorWidget::~VideoTalkSupervisorWidget()
{
    // First, so that no event arrives while the page goes.
    if (m_services.deviceManager)
        m_services.deviceManager->RemoveObserver(this);
    if (m_services.alarmManager)
        m_services.alarmManager->RemoveObserver(this);
    if (m_services.videoTalk)
        m_services.videoTalk->RemoveObserver(this);
    ClearCards();
}

void VideoTalkSupervisorWidget::CreateCards()
{
    std::vector<MeridLogic::VideoTalkSupervisor_t> centres;
    if (m_services.videoTalk)
        m_services.videoTalk->GetSupervisors(centres);
    for (const MeridLogic::VideoTalkSupervisor_t& centre : centres) {
        auto* card = new VideoTalkSupervisorCard(m_services, centre.m_local, this);
        card->installEventFilter(this);
        connect(card, &VideoTalkSupervisorCard::SignalRaisePriority, this, &VideoTalkSupervisorWidget::OnRaisePriority);
        connect(card, &VideoTalkSupervisorCard::SignalReducePriority, this,
                &VideoTalkSupervisorWidget::OnReducePriority);
        connect(card, &VideoTalkSupervisorCard::SignalSelected, this, &VideoTalkSupervisorWidget::OnSupervisorSelected);
        connect(card, &VideoTalkSupervisorCard::SignalExchange, this, &VideoTalkSupervisorWidget::OnSupervisorExchange);
        connect(card, &VideoTalkSupervisorCard::SignalStatusChanged, this,
                &VideoTalkSupervisorWidget::SignalSupervisorStatusChanged);
        // Queued: the rebuild it may run deletes the card, which must first leave its own handler.
        connect(card, &VideoTalkSupervisorCard::SignalIdle, this, &VideoTalkSupervisorWidget::OnCardIdle,
                Qt::QueuedConnection);

        const QString number = QString::fromStdString(centre.m_number);
        int status = VideoTalkSupervisorCard::StatusOffline;
        if (centre.m_local) {
            card->SetName(tr("Admin"));
            if (IsRegistered(number))
                status = m_services.videoTalk->IsSupervisorLeave(centre.m_number) ? VideoTalkSupervisorCard::StatusLeave
                                                                                  : VideoTalkSupervisorCard::StatusOnline;
        } else {
            QString name;
            if (DeviceName(centre.m_deviceId, name))
                card->SetName(name);
            if (IsRegistered(number))
                status = StatusOfReachable(number, centre.m_deviceId);
        }
        card->SetStatus(status);
        card->SetNumber(number);
        card->SetId(centre.m_deviceId);
        m_listCards.append(card);
    }
    emit SignalRefresh();
}

void VideoTalkSupervisorWidget::ClearCards()
{
    qDeleteAll(m_listCards);
    m_listCards.clear();
}

void VideoTalkSupervisorWidget::OnRefresh()
{
    const int perRow = (geometry().width() - 2 * kMargin) / kCardWidth;
    if (perRow < 2)
        return;
    for (int k = 0; k < m_listCards.size(); ++k) {
        VideoTalkSupervisorCard* card = m_listCards.at(k);
        card->setGeometry(kMargin + kColumnStep * (k % perRow), kMargin + kRowStep * (k / perRow), kCardWidth,
                          kCardHeight);
        card->show();
    }
    update();
}

void VideoTalkSupervisorWidget::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    emit SignalRefresh();
}

int VideoTalkSupervisorWidget::IndexOfNumber(const QString& number) const
{
    for (int index = 0; index < m_listCards.size(); ++index) {
        if (m_listCards.at(index)->GetNumber() == number)
            return index;
    }
    return -1;
}

void VideoTalkSupervisorWidget::OnRaisePriority(QString number)
{
    const int index = IndexOfNumber(number);
    if (index <= 0)
        return;
    ExchangeAndPush(index, index - 1);
}

void VideoTalkSupervisorWidget::OnReducePriority(QString number)
{
    const int index = IndexOfNumber(number);
    if (index == -1 || index > m_listCards.size() - 2)
        return;
    ExchangeAndPush(index, index + 1);
}

void VideoTalkSupervisorWidget::OnSupervisorExchange(int64_t draggedId, int64_t targetId)
{
    int dragged = 0;
    int target = 0;
    // An id no card has stands for the first place.
    for (int index = m_listCards.size() - 1; index >= 0; --index) {
        if (m_listCards.at(index)->GetId() == draggedId)
            dragged = index;
        if (m_listCards.at(index)->GetId() == targetId)
            target = index;
    }
    if (m_listCards.isEmpty())
        return;
    ExchangeAndPush(dragged, target);
}

void VideoTalkSupervisorWidget::ExchangeAndPush(int first, int second)
{
    m_listCards.swapItemsAt(first, second);
    if (PushOrder() != 0)
        m_listCards.swapItemsAt(first, second);
    emit SignalRefresh();
}

int VideoTalkSupervisorWidget::PushOrder()
{
    if (!m_services.videoTalk)
        return -1;
    std::vector<std::string> numbers;
    numbers.reserve(size_t(m_listCards.size()));
    for (const VideoTalkSupervisorCard* card : m_listCards)
        numbers.push_back(card->GetNumber().toStdString());
    return m_services.videoTalk->SetSupervisorOrder(numbers);
}

void VideoTalkSupervisorWidget::OnUpdateSupervisor()
{
    // A card in a drag or a call would be deleted under its own loop: rebuild once it is done.
    if (std::any_of(m_listCards.begin(), m_listCards.end(), [](const VideoTalkSupervisorCard* card) { return card->IsBusy(); })) {
        m_bRebuildPending = true;
        return;
    }
    m_bRebuildPending = false;
    ClearCards();
    CreateCards();
}

void VideoTalkSupervisorWidget::OnCardIdle()
{
    if (m_bRebuildPending)
        OnUpdateSupervisor();
}

void VideoTalkSupervisorWidget::OnSupervisorSelected(QObject* selected)
{
    for (VideoTalkSupervisorCard* card : m_listCards)
        card->SetSelected(card == selected);
}

bool VideoTalkSupervisorWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress)
        OnSupervisorSelected(watched);
    return QFrame::eventFilter(watched, event);
}
