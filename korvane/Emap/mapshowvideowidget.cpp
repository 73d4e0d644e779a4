#include "Emap/mapshowvideowidget.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QResizeEvent>
#include <QWheelEvent>

#include "Emap/mappanedevicestatus.h"
#include "RealPlayCtrl/qrealplayctrl.h"
#include "RealPlayCtrl/qrealplayfunction.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "RealPlayCtrl/qvideowindow.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/splitinfo.h"
#include "meridlogic/idevicemanager.h"
#include "qtalclientapp.h"

namespace {

const int kProvider = 1;
const int kAssistStream = 2;
const int kMaxWindows = 4;
// Room for an arrow on each side of the windows.
const int kArrowBand = 36;

void SetArrowPixmaps(PixmapButtonEx* button, const QString& direction)
{
    const QString path = QStringLiteral("Skin/theme1/Emap/%1_%2.png");
    button->SetPixmaps(QPixmap(path.arg(direction, QStringLiteral("normal"))),
                       QPixmap(path.arg(direction, QStringLiteral("hover"))),
                       QPixmap(path.arg(direction, QStringLiteral("pressed"))),
                       QPixmap(path.arg(direction, QStringLiteral("disable"))), QPixmap());
    button->resize(24, 32);
}

} // namespace

MapShowVideoWidget::MapShowVideoWidget(const QList<QByteArray>& channelIds, QWidget* parent)
    : QFrame(parent), m_listChannels(channelIds)
{
    setObjectName(QStringLiteral("MapShowVideoWidget"));
    m_nWindows = qBound(1, m_listChannels.size(), kMaxWindows);
    m_nOffset = 0;

    m_pRealPlayCtrl = new QRealPlayCtrl(this);
    m_pRealPlayCtrl->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    m_pCloseBtn = new PixmapButtonEx(this);
    m_pCloseBtn->setObjectName(QStringLiteral("MapShowVideoCloseButton"));
    m_pCloseBtn->SetPixmapStrip(QStringLiteral("./Skin/theme1/homepage/toolbar_close.png"), 4);
    m_pCloseBtn->resize(14, 14);

    m_pNextBtn = new PixmapButtonEx(this);
    m_pNextBtn->setObjectName(QStringLiteral("MapShowVideoNextButton"));
    SetArrowPixmaps(m_pNextBtn, QStringLiteral("right"));
    connect(m_pNextBtn, &QPushButton::clicked, this, &MapShowVideoWidget::OnNextPage);
    m_pPrevBtn = new PixmapButtonEx(this);
    m_pPrevBtn->setObjectName(QStringLiteral("MapShowVideoPrevButton"));
    SetArrowPixmaps(m_pPrevBtn, QStringLiteral("left"));
    connect(m_pPrevBtn, &QPushButton::clicked, this, &MapShowVideoWidget::OnPrevPage);
    if (m_listChannels.size() <= kMaxWindows) {
        m_pNextBtn->hide();
        m_pPrevBtn->hide();
    }
    connect(m_pCloseBtn, &QPushButton::clicked, this, &MapShowVideoWidget::needClose);

    if (parent != nullptr)
        parent->installEventFilter(this);
    PlaceInParent();

    // One row of as many windows as channels, at most four.
    SplitInfo_t split;
    split.Zero();
    split.row = 1;
    split.col = m_nWindows;
    split.count = m_nWindows;
    for (int i = 0; i < m_nWindows; ++i)
        split.wnds[i] = SplitWndInfo_t{true, 0, i, 0, i + 1, 1};
    // The strip's windows keep their places: only the arrows move the channels.
    for (int i = 0; i < kMaxWindows; ++i)
        m_pRealPlayCtrl->GetRealPlayFunction()->SetWndDragEnable(i, false);
    m_pRealPlayCtrl->SetCustomSplit(split);

    QTalClientApp& app = TalClientApp();
    m_pRealPlayCtrl->SetRealStreamComponent(app.m_pRealStreamComponent);
    m_pRealPlayCtrl->SetRenderComponent(app.m_pRenderComponent);
    m_pRealPlayCtrl->setAutoFillBackground(true);
    m_pRealPlayCtrl->SetShowBtns(nullptr, 0);
    m_pRealPlayCtrl->SetWndToolBarEnable(false);

    if (app.m_pDeviceManager != nullptr)
        app.m_pDeviceManager->AddObserver(this);
    qRegisterMetaType<int64_t>("int64_t");
    connect(this, &MapShowVideoWidget::SignalDeviceStatusChanged, this, &MapShowVideoWidget::OnDeviceStatusChanged);
    connect(this, &MapShowVideoWidget::SignalDeviceRemove, this, &MapShowVideoWidget::OnDeviceRemove);

    for (int i = 0; i < m_listChannels.size() && i < kMaxWindows; ++i)
        OpenInWnd(i, i, true);

    connect(m_pRealPlayCtrl->GetVideoPlayDlg(), QOverload<int, int>::of(&QVideoPlayDlg::sgnScreenFoucsChanged), this,
            &MapShowVideoWidget::OnChangeCurrentIndex);
}

MapShowVideoWidget::~MapShowVideoWidget()
{
    // After RemoveObserver no event reaches the strip; signals already posted die with it.
    if (TalClientApp().m_pDeviceManager != nullptr)
        TalClientApp().m_pDeviceManager->RemoveObserver(this);
    m_pRealPlayCtrl->CloseAllVideo();
    m_pRealPlayCtrl->DetachComponent();
}

QByteArray MapShowVideoWidget::ChannelOfWnd(int wnd) const
{
    // No window selected (or none yet) names no channel.
    if (wnd < 0 || m_listChannels.isEmpty())
        return QByteArray();
    int index = wnd + m_nOffset;
    if (index >= m_listChannels.size())
        index -= m_listChannels.size();
    return index < m_listChannels.size() ? m_listChannels.at(index) : QByteArray();
}

QByteArray MapShowVideoWidget::GetCurrentChannel() const
{
    return ChannelOfWnd(m_pRealPlayCtrl->GetVideoPlayDlg()->GetVideoWindow()->GetSelectedWnd());
}

void MapShowVideoWidget::OpenInWnd(int index, int wnd, bool focusNext)
{
    m_pRealPlayCtrl->OpenVideo(kProvider, m_listChannels.at(index).constData(), kAssistStream, wnd, focusNext, false,
                               true, -1, -1);
}

void MapShowVideoWidget::PlaceInParent()
{
    QWidget* parent = parentWidget();
    if (parent == nullptr)
        return;
    const QRect p = parent->contentsRect();
    const int usable = p.width() - 2 * kArrowBand;
    const int w = usable * m_nWindows / kMaxWindows + 2 * kArrowBand;
    const int h = usable * 9 / 64;
    const int top = p.bottom() - h + 1;
    const int left = (p.left() + p.right() - w + 1) / 2;
    setGeometry(left, top, w, h);
}

void MapShowVideoWidget::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    const QRect r = contentsRect();
    m_pRealPlayCtrl->setGeometry(r.left() + kArrowBand, r.top(), r.width() - 2 * kArrowBand, r.height());
    m_pCloseBtn->setGeometry(r.right() - 16, r.top(), 14, 14);
    m_pPrevBtn->setGeometry(r.left() + 10, r.top() + r.height() / 2 - 16, 24, 32);
    m_pNextBtn->setGeometry(r.right() - 34, r.top() + r.height() / 2 - 16, 24, 32);
}

bool MapShowVideoWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        PlaceInParent();
        return false;
    }
    return QFrame::eventFilter(watched, event);
}

void MapShowVideoWidget::ExchangeWnd(int a, int b)
{
    m_pRealPlayCtrl->GetVideoPlayDlg()->GetVideoWindow()->ExchangeWnd(a, b);
    m_pRealPlayCtrl->GetRealPlayFunction()->ExchangeWndPlayInfo(a, b);
}

void MapShowVideoWidget::OnNextPage()
{
    const int size = m_listChannels.size();
    if (size <= kMaxWindows)
        return;
    m_nOffset = m_nOffset + 1 >= size ? m_nOffset + 1 - size : m_nOffset + 1;
    // The first window's video leaves; the others move one place left and the freed window takes the end.
    m_pRealPlayCtrl->CloseVideo(0, false);
    ExchangeWnd(0, 1);
    ExchangeWnd(1, 2);
    ExchangeWnd(2, 3);
    int index = m_nOffset + 3;
    if (index >= size)
        index -= size;
    OpenInWnd(index, 3, false);
}

void MapShowVideoWidget::OnPrevPage()
{
    const int size = m_listChannels.size();
    if (size <= kMaxWindows)
        return;
    m_nOffset = m_nOffset - 1 < 0 ? m_nOffset - 1 + size : m_nOffset - 1;
    m_pRealPlayCtrl->CloseVideo(3, false);
    ExchangeWnd(3, 2);
    ExchangeWnd(2, 1);
    ExchangeWnd(1, 0);
    OpenInWnd(m_nOffset, 0, false);
}

void MapShowVideoWidget::OnChangeCurrentIndex(int /*prev*/, int current)
{
    emit highLight(ChannelOfWnd(current));
}

int MapShowVideoWidget::ResponseEvent(const MeridLogic::LogicEvent* event)
{
    int64_t deviceId = -1;
    if (MapPaneDeviceStatus::ReadDeviceRemoved(event, &deviceId))
        emit SignalDeviceRemove(deviceId);
    return 0;
}

int MapShowVideoWidget::NotifyEvent(const MeridLogic::LogicEvent* event)
{
    int64_t deviceId = -1;
    bool online = false;
    if (MapPaneDeviceStatus::ReadStatusChanged(event, &deviceId, &online))
        emit SignalDeviceStatusChanged(deviceId, online);
    return 0;
}

void MapShowVideoWidget::OnDeviceStatusChanged(int64_t iUniqueID, bool bOnline)
{
    MapPaneDeviceStatus::OnStatusChanged(m_pRealPlayCtrl, iUniqueID, bOnline);
}

void MapShowVideoWidget::OnDeviceRemove(int64_t iUniqueID)
{
    MapPaneDeviceStatus::OnRemoved(m_pRealPlayCtrl, iUniqueID);
}

// The strip floats over the map: presses, drags and wheel turns on its frame belong to the map.
void MapShowVideoWidget::mousePressEvent(QMouseEvent* event)
{
    event->ignore();
}

void MapShowVideoWidget::mouseReleaseEvent(QMouseEvent* event)
{
    event->ignore();
}

void MapShowVideoWidget::mouseMoveEvent(QMouseEvent* event)
{
    event->ignore();
}

void MapShowVideoWidget::wheelEvent(QWheelEvent* event)
{
    event->ignore();
}
