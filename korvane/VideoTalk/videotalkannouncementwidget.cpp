#include "VideoTalk/videotalkannouncementwidget.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QResizeEvent>
#include <QStandardItem>
#include <QTextCursor>

#include "View/Common/vudevefunc.h"
#include "lxgui/lxmessagebox.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogicevents.h"
#include "meridlogic/meridlogicrecords.h"
#include "meridlogic/videotalkserverrecords.h"
#include "meridmodel/devicetreemodelbase.h"
#include "meridmodel/grouptreemodel.h"
#include "ui_videotalkannouncementwidget.h"

namespace {

constexpr int kTreeMode = 1;
constexpr int kSortByType = 2;
constexpr int kDeviceTypeDoorStation = 10;
constexpr int kChannelNode = 3;
// The button set of a notice box.
constexpr int kNoticeButtons = 0x4000;
constexpr int kTitleMaxLength = 63;
constexpr int kContentMaxBytes = 255;
constexpr int kEventAnnouncementSent = 1126;
// Where the station's answer carries the number of monitors that received the announcement.
constexpr size_t kSuccessCountOffset = 112;

// The longest start of text (whole characters, taken from the end) whose UTF-8 form has at most maxBytes
// bytes. A character outside the basic plane goes whole: half of it would reach the monitors as garbage.
QString CutToUtf8Bytes(const QString& text, int maxBytes)
{
    QString cut = text;
    while (cut.toUtf8().size() > maxBytes) {
        cut.chop(1);
        if (!cut.isEmpty() && cut.at(cut.size() - 1).isHighSurrogate())
            cut.chop(1);
    }
    return cut;
}

} // namespace

VideoTalkAnnouncementWidget::VideoTalkAnnouncementWidget(const VideoTalkServices& services, QWidget* parent)
    : QWidget(parent), m_pUi(new Ui::VideoTalkAnnouncementWidget), m_services(services)
{
    m_pUi->setupUi(this);
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("VideoTalkAnnouncementWidget"));

    // A missing skin file leaves the page unstyled.
    QString style;
    ReadFileToString(QDir::currentPath() + QStringLiteral("/Skin/theme1/VideoTalk/VideoTalkAnnouncement.css"), style);
    setStyleSheet(style);

    InitGroupTree();
    m_pUi->edtTitle->setMaxLength(kTitleMaxLength);

    connect(this, &VideoTalkAnnouncementWidget::SignalSendAnnouncementFinished, this,
            &VideoTalkAnnouncementWidget::OnSendAnnouncementFinished);
    connect(this, &VideoTalkAnnouncementWidget::SignalSendAnnouncementFailed, this,
            &VideoTalkAnnouncementWidget::OnSendAnnouncementFailed);
    connect(this, &VideoTalkAnnouncementWidget::SignalSendAnnouncementIncomplete, this,
            &VideoTalkAnnouncementWidget::OnSendAnnouncementIncomplete);
    connect(m_pUi->btnClear, &QPushButton::clicked, this, &VideoTalkAnnouncementWidget::OnBtnClear);
    connect(m_pUi->btnSend, &QPushButton::clicked, this, &VideoTalkAnnouncementWidget::OnBtnSend);
    connect(m_pUi->edtTitle, &QLineEdit::textChanged, this, &VideoTalkAnnouncementWidget::OnLETextChanged);
    connect(m_pUi->edtContent, &QTextEdit::textChanged, this, &VideoTalkAnnouncementWidget::OnTETextChanged);

    // Last: answers may arrive from now on.
    if (m_services.videoTalk != nullptr)
        m_services.videoTalk->AddObserver(this);
}

VideoTalkAnnouncementWidget::~VideoTalkAnnouncementWidget()
{
    if (m_services.videoTalk != nullptr)
        m_services.videoTalk->RemoveObserver(this);
    delete m_pUi;
}

void VideoTalkAnnouncementWidget::InitGroupTree()
{
    if (m_services.deviceManager == nullptr || m_pGroupTreeCtrl != nullptr)
        return;
    m_pGroupTreeModel = new MeridModel::GroupTreeModel(m_services.deviceManager, kTreeMode, this);
    // Not in the form's layout: laid over the placeholder on every resize.
    m_pGroupTreeCtrl = new MeridComponent::GroupTreeCtrl(this);
    m_pGroupTreeCtrl->setObjectName(QStringLiteral("GroupTreeCtrl"));
    m_pGroupTreeCtrl->SetDeviceManager(m_services.deviceManager);
    m_pGroupTreeCtrl->SetModel(m_pGroupTreeModel);
    m_pGroupTreeCtrl->EnableCheckBox(true);
    m_pGroupTreeCtrl->SetSortType(kSortByType);
    m_pGroupTreeCtrl->SetTopDevice(kDeviceTypeDoorStation);
    m_pGroupTreeCtrl->HideNodeEmap(true);
    m_pGroupTreeCtrl->AddDeviceWhiteList(kDeviceTypeDoorStation);
    // Below each station only its indoor monitors: its video channel is no one to announce to.
    m_pGroupTreeCtrl->AddChannelWhiteList(MeridLogic::ChannelIndoorMonitor);
    m_pGroupTreeCtrl->setGeometry(m_pUi->wgtGroupTreeCtrl->geometry());
    m_pGroupTreeCtrl->show();
}

void VideoTalkAnnouncementWidget::Notify(const QString& text) const
{
    if (m_services.notify)
        m_services.notify(QObject::tr("Prompt"), text, 1);
}

void VideoTalkAnnouncementWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_pGroupTreeCtrl != nullptr)
        m_pGroupTreeCtrl->setGeometry(m_pUi->wgtGroupTreeCtrl->geometry());
}

void VideoTalkAnnouncementWidget::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    // A two-tone separator under the button row, from the tree's edge to the page's right edge.
    const int x = m_pUi->wgtGroupTreeCtrl->geometry().right() + 5;
    const int y = m_pUi->btnSend->geometry().bottom() + 5;
    QPainter painter(this);
    painter.setPen(QColor(26, 29, 32));
    painter.drawLine(x, y, width(), y);
    painter.setPen(QColor(77, 82, 88));
    painter.drawLine(x + 1, y + 1, width(), y + 1);
}

int VideoTalkAnnouncementWidget::ResponseEvent(const MeridLogic::LogicEvent* event)
{
    if (event == nullptr || event->m_eventId != kEventAnnouncementSent)
        return 0;
    if (event->m_result != 0) {
        emit SignalSendAnnouncementFailed();
        return 0;
    }
    int32_t successCount = 0;
    std::memcpy(&successCount, reinterpret_cast<const char*>(event) + kSuccessCountOffset, sizeof(successCount));
    // A station answers success once any of its monitors took the announcement; those that did not (not
    // registered, gone) are told, not shown as a complete send.
    const int32_t targetCount = static_cast<const MeridLogic::VideoTalkAnnouncementEvent*>(event)->m_targetCount;
    if (targetCount > 0 && successCount < targetCount)
        emit SignalSendAnnouncementIncomplete(successCount, targetCount);
    else
        emit SignalSendAnnouncementFinished(successCount);
    return 0;
}

int VideoTalkAnnouncementWidget::NotifyEvent(const MeridLogic::LogicEvent* event)
{
    Q_UNUSED(event);
    return 0;
}

void VideoTalkAnnouncementWidget::OnSendAnnouncementFinished(int iSuccessCount)
{
    Q_UNUSED(iSuccessCount);
    m_pUi->btnSend->setEnabled(true);
    Notify(tr("Announcement send complete!"));
}

void VideoTalkAnnouncementWidget::OnSendAnnouncementFailed()
{
    // Without this the page would wait for good on an answer that never succeeds.
    m_pUi->btnSend->setEnabled(true);
    Notify(tr("Announcement send failed!"));
}

void VideoTalkAnnouncementWidget::OnSendAnnouncementIncomplete(int iSuccessCount, int iTargetCount)
{
    m_pUi->btnSend->setEnabled(true);
    Notify(tr("Announcement reached %1 of %2 indoor monitors.").arg(iSuccessCount).arg(iTargetCount));
}

void VideoTalkAnnouncementWidget::OnBtnClear()
{
    m_pUi->edtTitle->clear();
    m_pUi->edtContent->clear();
}

void VideoTalkAnnouncementWidget::OnBtnSend()
{
    const QString title = m_pUi->edtTitle->text();
    if (title.isEmpty()) {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Please input title!"), kNoticeButtons);
        return;
    }

    // The ticked indoor monitors, by door station; ticked stations count only through their monitors.
    std::map<int64_t, std::vector<int>> targets;
    int targetCount = 0;
    std::vector<QStandardItem*> checked;
    if (m_pGroupTreeCtrl != nullptr)
        m_pGroupTreeCtrl->GetAllCheckedItem(checked);
    for (const QStandardItem* item : checked) {
        if (item->data(MeridModel::TreeRoleNodeKind).toInt() != kChannelNode)
            continue;
        const qint64 nodeId = item->data(MeridModel::TreeRoleNodeId).toLongLong();
        MeridLogic::ChannelRecord channel;
        if (m_services.deviceManager->GetChannel(nodeId, channel) != 0)
            continue;
        targets[channel.m_deviceId].push_back(channel.m_number);
        ++targetCount;
    }
    if (targetCount == 0) {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Please select a IST!"), kNoticeButtons);
        return;
    }

    const QString content = m_pUi->edtContent->toPlainText();
    if (title.contains(QLatin1Char('\'')) || content.contains(QLatin1Char('\''))) {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Announcement send failed!"), kNoticeButtons);
        return;
    }

    m_pUi->btnSend->setEnabled(false);
    const std::string titleUtf8 = title.toUtf8().toStdString();
    const std::string contentUtf8 = content.toUtf8().toStdString();
    for (const auto& station : targets) {
        if (m_services.videoTalk != nullptr)
            m_services.videoTalk->SendAnnouncement(station.first, titleUtf8, contentUtf8, station.second);
    }
    Notify(tr("Announcement is sending, please waiting..."));
}

void VideoTalkAnnouncementWidget::OnLETextChanged(QString strText)
{
    auto* edit = qobject_cast<QLineEdit*>(sender());
    if (edit == nullptr)
        edit = m_pUi->edtTitle;
    const int cursor = edit->cursorPosition();
    // Cut from the end, whatever the cursor position; putting the text back fires this slot once more, and
    // then the text fits.
    edit->setText(CutToUtf8Bytes(strText, edit->maxLength()));
    edit->setCursorPosition(cursor);
}

void VideoTalkAnnouncementWidget::OnTETextChanged()
{
    QTextEdit* edit = m_pUi->edtContent;
    // Its own edits must not call it again.
    disconnect(edit, &QTextEdit::textChanged, this, &VideoTalkAnnouncementWidget::OnTETextChanged);
    const QString text = edit->toPlainText();
    const int cursor = edit->textCursor().position();
    const QString cut = CutToUtf8Bytes(text, kContentMaxBytes);
    if (cut.size() != text.size()) {
        // The last characters go, not the ones just typed; the cursor stays where it was.
        edit->setPlainText(cut);
        QTextCursor textCursor = edit->textCursor();
        textCursor.setPosition(qMin(cursor, cut.size()));
        edit->setTextCursor(textCursor);
    }
    connect(edit, &QTextEdit::textChanged, this, &VideoTalkAnnouncementWidget::OnTETextChanged);
}
