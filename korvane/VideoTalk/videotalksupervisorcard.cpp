#include "VideoTalk/videotalksupervisorcard.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

#include "VideoTalk/videotalkcommunicatedialog.h"
#include "VideoTalk/videotalkserversettingdialog.h"
#include "meridlogic/ilogicmodules.h"
#include "ui_videotalksupervisorcard.h"

namespace {
constexpr int kCardWidth = 280;
constexpr int kCardHeight = 180;
const QColor kBorder(58, 62, 67);
const QColor kBorderActive(5, 105, 255);
// Where the number's shown part starts, and how long it is: the leading characters are the same for every
// centre of an installation.
constexpr int kShownNumberStart = 8;
constexpr int kShownNumberLength = 8;
} // namespace

const char VideoTalkSupervisorCard::kDragFormat[] = "VideoTalkSupervisorCard-Drag";

VideoTalkSupervisorCard::VideoTalkSupervisorCard(const VideoTalkSupervisorServices& services, bool local,
                                                 QWidget* parent)
    : QFrame(parent, Qt::WindowFlags()), m_pUi(new Ui::VideoTalkSupervisorCard), m_bLocal(local),
      m_services(services)
{
    m_pUi->setupUi(this);
    m_pIcon = m_pUi->lblIcon;
    m_pStatusButton = m_pUi->btnStatus;
    setAcceptDrops(true);

    // The offline look until the page sets a status.
    m_pIcon->setObjectName(QStringLiteral("lblIconOff"));
    m_pStatusButton->setObjectName(QStringLiteral("btnStatusOff"));

    m_pUi->btnAddress->setVisible(m_bLocal);
    m_pUi->btnCall->setVisible(!m_bLocal);

    for (QWidget* watched : {static_cast<QWidget*>(m_pIcon), static_cast<QWidget*>(m_pStatusButton),
                             static_cast<QWidget*>(m_pUi->btnAddress), static_cast<QWidget*>(m_pUi->btnLeft),
                             static_cast<QWidget*>(m_pUi->btnRight), static_cast<QWidget*>(m_pUi->btnCall)})
        watched->installEventFilter(this);
    // The status label learns its font from the page's style sheet only once the card is on the page.
    m_pUi->lblOnline->installEventFilter(this);

    connect(m_pUi->btnAddress, &QToolButton::clicked, this, &VideoTalkSupervisorCard::OnBtnAddress);
    connect(m_pUi->btnLeft, &QToolButton::clicked, this, &VideoTalkSupervisorCard::OnBtnMoveLeft);
    connect(m_pUi->btnRight, &QToolButton::clicked, this, &VideoTalkSupervisorCard::OnBtnMoveRight);
    connect(m_pStatusButton, &QToolButton::clicked, this, &VideoTalkSupervisorCard::OnBtnChangeStatus);
    connect(m_pUi->btnCall, &QToolButton::clicked, this, &VideoTalkSupervisorCard::OnBtnCall);
}

VideoTalkSupervisorCard::~VideoTalkSupervisorCard()
{
    delete m_pUi;
}

void VideoTalkSupervisorCard::SetName(const QString& name)
{
    m_pUi->lblName->setText(name);
    m_pUi->lblName->setToolTip(name);
}

void VideoTalkSupervisorCard::SetNumber(const QString& number)
{
    m_strNumber = number;
    m_pUi->lblNumber->setText(number.mid(kShownNumberStart, kShownNumberLength));
}

void VideoTalkSupervisorCard::SetStatus(int status)
{
    m_iStatus = status;
    struct Look
    {
        const char* icon;
        const char* button;
        const char* text;
        bool callable;
    };
    static const Look kLooks[] = {
        {"lblIconOff", "btnStatusOff", QT_TR_NOOP("Supervisor Offline"), false},
        {"lblIconOn", "btnStatusOn", QT_TR_NOOP("Supervisor Online"), true},
        {"lblIconOn", "btnStatusBusy", QT_TR_NOOP("Supervisor Busy"), false},
        {"lblIconOn", "btnStatusBusy", QT_TR_NOOP("Supervisor Leave"), false},
    };
    if (status >= StatusOffline && status <= StatusLeave) {
        const Look& look = kLooks[status];
        m_pIcon->setObjectName(QLatin1String(look.icon));
        m_pStatusButton->setObjectName(QLatin1String(look.button));
        m_pUi->lblOnline->setText(tr(look.text));
        m_pUi->btnCall->setEnabled(look.callable);
        FitStatusWidth();
    }
    // The style sheet picks its pictures by object name: only a new polish applies the new names' rules.
    Repolish(m_pIcon);
    Repolish(m_pStatusButton);
}

void VideoTalkSupervisorCard::Repolish(QWidget* widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

void VideoTalkSupervisorCard::FitStatusWidth()
{
    // The row's trailing spacer asks for 40 pixels that a 280-pixel card lacks beside a long status; the
    // layout would then take them from the status as well, and its text would be cut.
    QLabel* label = m_pUi->lblOnline;
    label->setMinimumWidth(qBound(60, label->sizeHint().width(), label->maximumWidth()));
}

void VideoTalkSupervisorCard::SetSelected(bool selected)
{
    m_bSelected = selected;
    update();
}

bool VideoTalkSupervisorCard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pUi->lblOnline) {
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            FitStatusWidth();
        return QFrame::eventFilter(watched, event);
    }
    // A press on a button or the icon selects the card; the child still gets the press.
    if (event->type() == QEvent::MouseButtonPress)
        emit SignalSelected(this);
    return QFrame::eventFilter(watched, event);
}

void VideoTalkSupervisorCard::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    emit SignalSelected(this);
}

void VideoTalkSupervisorCard::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    auto* data = new QMimeData;
    data->setData(QLatin1String(kDragFormat), QString::number(qlonglong(m_iId)).toUtf8());
    auto* drag = new QDrag(this);
    drag->setMimeData(data);

    QPixmap picture(size());
    picture.fill(Qt::transparent);
    render(&picture, QPoint(0, 0), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    picture = picture.scaled(kCardWidth, kCardHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    {
        QPainter painter(&picture);
        painter.setPen(kBorderActive);
        painter.drawRect(0, 0, picture.width() - 1, picture.height() - 1);
    }
    drag->setPixmap(picture);
    drag->setHotSpot(QPoint(10, 10));
    ++m_iBusy;
    drag->exec(Qt::MoveAction);
    --m_iBusy;
    emit SignalIdle();
}

void VideoTalkSupervisorCard::enterEvent(QEvent* event)
{
    QFrame::enterEvent(event);
    m_bHovered = true;
    update();
}

void VideoTalkSupervisorCard::leaveEvent(QEvent* event)
{
    QFrame::leaveEvent(event);
    m_bHovered = false;
    update();
}

void VideoTalkSupervisorCard::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setPen((m_bSelected || m_bHovered) ? kBorderActive : kBorder);
    const int w = kCardWidth - 1;
    const int h = kCardHeight - 1;
    painter.drawRect(0, 0, w, h);
    if (!m_bHovered)
        return;
    // The grip in the lower right corner says the card can be dragged.
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(kBorder);
    painter.drawLine(w - 4, h - 10, w - 10, h - 4);
    painter.drawLine(w - 4, h - 7, w - 7, h - 4);
    painter.drawLine(w - 4, h - 5, w - 5, h - 4);
    painter.setRenderHint(QPainter::Antialiasing, false);
}

bool VideoTalkSupervisorCard::IsCardDrag(const QDropEvent* event) const
{
    return event->source() != this && event->mimeData() != nullptr &&
           event->mimeData()->hasFormat(QLatin1String(kDragFormat));
}

void VideoTalkSupervisorCard::dragEnterEvent(QDragEnterEvent* event)
{
    if (IsCardDrag(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void VideoTalkSupervisorCard::dropEvent(QDropEvent* event)
{
    if (!IsCardDrag(event)) {
        event->ignore();
        return;
    }
    event->accept();
    // Text that is no number stands for 0, as the page expects.
    const qlonglong dragged = QString::fromUtf8(event->mimeData()->data(QLatin1String(kDragFormat))).toLongLong();
    emit SignalExchange(int64_t(dragged), m_iId);
}

void VideoTalkSupervisorCard::OnBtnAddress()
{
    // The page makes its cards anew whenever the centres change, and a new server address is such a change:
    // the dialog hangs on the page, which outlives the card, so that it stays open for the operator.
    QWidget* owner = parentWidget() ? parentWidget() : this;
    auto* dialog = new VideoTalkServerSettingDialog(m_services, owner);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}

void VideoTalkSupervisorCard::OnBtnMoveLeft()
{
    emit SignalRaisePriority(m_strNumber);
}

void VideoTalkSupervisorCard::OnBtnMoveRight()
{
    emit SignalReducePriority(m_strNumber);
}

void VideoTalkSupervisorCard::OnBtnChangeStatus()
{
    if (!m_bLocal)
        return;
    MeridLogic::IVideoTalkManager* talk = m_services.videoTalk;
    int status = m_iStatus;
    if (status == StatusOnline) {
        if (talk)
            talk->SetSupervisorStatus(m_strNumber.toStdString(), true);
        status = StatusLeave;
    } else if (status == StatusLeave) {
        if (talk)
            talk->SetSupervisorStatus(m_strNumber.toStdString(), false);
        status = StatusOnline;
    }
    SetStatus(status);
    emit SignalStatusChanged(m_strNumber);
}

void VideoTalkSupervisorCard::OnBtnCall()
{
    VideoTalkCommunicateDialog* dialog = m_services.callDialog;
    if (m_bLocal || m_iStatus != StatusOnline || dialog == nullptr || dialog->ShowsSession())
        return;
    dialog->SetIncoming(false);
    dialog->SetDeviceId(m_iId);
    // Shown whatever the preparation gave: the dialog tells the operator itself.
    dialog->PrepareCall(VideoTalkCommunicateDialog::ModeCall, m_strNumber);
    ++m_iBusy;
    dialog->exec();
    --m_iBusy;
    emit SignalIdle();
}
