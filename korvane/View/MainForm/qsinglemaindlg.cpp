#include "View/MainForm/qsinglemaindlg.h"

#include <QDebug>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include "RealPlayCtrl/qrealmonitordlg.h"
#include "System/qsystem.h"
#include "VideoWall/videowallwidget.h"
#include "View/Common/qtaluievent.h"
#include "View/Common/userright.h"
#include "View/MainForm/alarmwidget.h"
#include "View/MainForm/qrecoversubwnd.h"
#include "View/MainForm/qtalhomepage.h"
#include "View/MainForm/qtaltoolbar.h"
#include "View/Common/windoworder.h"
#include "qtalclientapp.h"
#include "wkl/dprintlog.h"

namespace {

QImage* s_bandImage = nullptr;

QRect AvailableAreaOf(const QWidget* widget)
{
    QScreen* screen = QGuiApplication::screenAt(widget->geometry().center());
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    return screen->availableGeometry();
}

QPolygon CutCornersPolygon(int w, int h)
{
    QPolygon polygon;
    polygon << QPoint(0, 0) << QPoint(w, 0) << QPoint(w, h - 5) << QPoint(w - 5, h) << QPoint(5, h)
            << QPoint(0, h - 5);
    return polygon;
}

} // namespace

QSingleMainDlg::QSingleMainDlg(bool maximized, QWidget* parent) : QDlgSkin(parent)
{
    SetSkin("png", QStringLiteral("./Skin/theme1/main/maindlg.png"), QStringLiteral("1024,768"),
            QStringLiteral("1024,725"));
    setMinimumSize(SmallestSize());
    // The bottom of the client's window order.
    WindowOrder::Instance()->AddMainWindow(this);

    m_toolBar = new QTalToolBar(this, maximized);
    connect(m_toolBar, &QTalToolBar::sgnWantToClose, this, &QSingleMainDlg::OnCloseWindow);
    connect(m_toolBar, &QTalToolBar::SignalOpenAlarmModule, this, &QSingleMainDlg::ShowUI);
    m_toolBar->resize(1024, 50);

    setWindowTitle(tr("Korvane2.02.0"));
    if (s_bandImage == nullptr)
        s_bandImage = new QImage;
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    showState = 0;
    m_pressed = false;
    resizeZone = ZoneOutside;
    m_dirTimerId = startTimer(10000, Qt::CoarseTimer);

    m_alarmWidget = new AlarmWidget(nullptr);
    connect(m_alarmWidget, &AlarmWidget::SignalOpenAlarmModule, this, &QSingleMainDlg::ShowUI);

    if (QSystem::GetInstance()->m_SystemConfig.FirstInstalled)
        QTimer::singleShot(1500, this, &QSingleMainDlg::OnOpenUserGuide);
}

QSingleMainDlg::~QSingleMainDlg()
{
    delete m_alarmWidget;
    m_alarmWidget = nullptr;
    delete m_toolBar;
    m_toolBar = nullptr;
    if (TalClientApp().m_pMainWnd == this)
        TalClientApp().m_pMainWnd = nullptr;
}

bool QSingleMainDlg::IsMainWindow() const
{
    return TalClientApp().m_pMainWnd == this;
}

int QSingleMainDlg::BandHeight()
{
    return s_bandImage != nullptr ? s_bandImage->height() : 0;
}

void QSingleMainDlg::DestroyStaticImage()
{
    delete s_bandImage;
    s_bandImage = nullptr;
}

QRect QSingleMainDlg::PageGeometry(bool framed) const
{
    const int titleHeight = m_toolBar != nullptr ? m_toolBar->height() : 50;
    int h = height() - titleHeight - 4;
    if (framed)
        h -= BandHeight();
    return QRect(2, titleHeight + 2, width() - 4, h);
}

void QSingleMainDlg::ApplyPageGeometry(QWidget* page, bool framed)
{
    const QRect geometry = PageGeometry(framed);
    page->setGeometry(geometry);
    if (framed)
        page->clearMask();
    else
        page->setMask(QRegion(CutCornersPolygon(geometry.width(), geometry.height())));
}

int QSingleMainDlg::AddTab(int moduleIndex, QWidget* widget, ModuleButton* button, bool framed, int position)
{
    if (widget == nullptr || button == nullptr)
        return -1;
    m_toolBar->AddTab(moduleIndex, widget, button, framed, position);
    widget->setParent(this);
    ApplyPageGeometry(widget, framed);
    widget->show();
    return 0;
}

int QSingleMainDlg::RemoveTab(ModuleButton* button, bool close)
{
    if (button == nullptr)
        return -1;
    return m_toolBar->RemoveTab(button, close);
}

void QSingleMainDlg::RecordLayout(int wndIndex)
{
    RecordMainWnd(wndIndex, IsMaximized(), QRect(pos(), size()));
    int position = 0;
    for (const TabItemInfo& tab : m_toolBar->GetTabs()) {
        if (tab.moduleWidget != nullptr) {
            QRecoverSubWndBase* record = nullptr;
            SendUIEvent<UIEVENT_RECOVER_RECORD>(tab.moduleWidget, position, &record);
            if (record != nullptr)
                RecordSubWnd(wndIndex, position, record);
        }
        ++position;
    }
}

void QSingleMainDlg::RestoreShowState()
{
    switch (showState) {
    case 1: showMaximized(); break;
    case 2: showFullScreen(); break;
    default: showNormal(); break;
    }
}

void QSingleMainDlg::OnCloseWindow()
{
    emit sgnCloseWindow(this);
}

void QSingleMainDlg::ShowUI()
{
    if (!IsMainWindow())
        return;
    RestoreShowState();
    if (TalClientApp().m_pHomePage != nullptr)
        TalClientApp().m_pHomePage->OpenAlarmModule();
}

void QSingleMainDlg::OnOpenUserGuide()
{
    m_toolBar->OpenUserGuide();
    QSystem* system = QSystem::GetInstance();
    system->m_SystemConfig.FirstInstalled = false;
    system->SaveNormalConfig();
    system->SaveFileConfig();
}

void QSingleMainDlg::checkCurrentDir()
{
    // Compared as the file system compares them: folder names that differ in case alone are different
    // folders here.
    const QString programDir = QSystem::GetInstance()->m_AppDir;
    if (QDir(programDir) == QDir::current())
        return;
    wkl::DPrintLog::instance()->Log("View/MainForm/qsinglemaindlg", __LINE__, "QSingleMainDlg::checkCurrentDir",
                                    "", 6, "Current path has been changed!");
    QDir::setCurrent(programDir);
}

int QSingleMainDlg::ZoneAt(const QPoint& p, const QSize& size)
{
    const int W = size.width();
    const int H = size.height();
    if (p.y() <= 7 && p.x() <= 7)
        return ZoneTopLeft;
    if (p.y() >= H - 7 && p.x() >= W - 7)
        return ZoneBottomRight;
    if (p.y() >= H - 7 && p.x() <= 7)
        return ZoneBottomLeft;
    if (p.y() <= 7 && p.x() >= W - 7)
        return ZoneTopRight;
    if (p.y() <= 2)
        return ZoneTop;
    if (p.y() >= H - 2)
        return ZoneBottom;
    if (p.x() <= 2)
        return ZoneLeft;
    if (p.x() >= W - 2)
        return ZoneRight;
    return QRect(QPoint(0, 0), size).contains(p) ? ZoneInside : ZoneOutside;
}

void QSingleMainDlg::SetResizeCursor(int zone)
{
    for (QObject* child : children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget != nullptr && !widget->testAttribute(Qt::WA_SetCursor)
            && !widget->inherits("QWorkspaceTitleBar"))
            widget->setCursor(Qt::ArrowCursor);
    }
    switch (zone) {
    case ZoneTopLeft:
    case ZoneBottomRight: setCursor(Qt::SizeFDiagCursor); break;
    case ZoneBottomLeft:
    case ZoneTopRight: setCursor(Qt::SizeBDiagCursor); break;
    case ZoneTop:
    case ZoneBottom: setCursor(Qt::SizeVerCursor); break;
    case ZoneLeft:
    case ZoneRight: setCursor(Qt::SizeHorCursor); break;
    default: setCursor(Qt::ArrowCursor); break;
    }
}

void QSingleMainDlg::UpdateZone(const QPoint& pos)
{
    resizeZone = ZoneAt(pos, size());
    SetResizeCursor(resizeZone);
}

void QSingleMainDlg::TrackResize()
{
    const QRect g = geometry();
    const QPoint c = QCursor::pos();
    const QRect A = AvailableAreaOf(this);
    const QSize m = minimumSize();
    const QPoint B = c + m_bottomRightOffset;
    const QPoint candidate = c - m_pressOffset;
    QSize S(g.right() - candidate.x() + 1, g.bottom() - candidate.y() + 1);
    S = S.boundedTo(A.size()).expandedTo(m);
    const QPoint D(g.right() - S.width() + 1, g.bottom() - S.height() + 1);

    QRect r;
    switch (resizeZone) {
    case ZoneTopLeft: r = QRect(D, g.bottomRight()); break;
    case ZoneBottomRight: r = QRect(g.topLeft(), B); break;
    case ZoneBottomLeft: r = QRect(QPoint(D.x(), g.top()), QPoint(g.right(), B.y())); break;
    case ZoneTopRight: r = QRect(QPoint(g.left(), D.y()), QPoint(B.x(), g.bottom())); break;
    case ZoneTop: r = QRect(QPoint(g.left(), D.y()), g.bottomRight()); break;
    case ZoneBottom: r = QRect(g.topLeft(), QPoint(g.right(), B.y())); break;
    case ZoneLeft: r = QRect(QPoint(D.x(), g.top()), g.bottomRight()); break;
    case ZoneRight: r = QRect(g.topLeft(), QPoint(B.x(), g.bottom())); break;
    default: return;
    }
    r.setSize(r.size().boundedTo(A.size()).expandedTo(m));
    qDebug() << "QSingleMainDlg resize" << r << A;
    if (r != g)
        setGeometry(r);
}

bool QSingleMainDlg::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!IsMaximized()) {
            if (!rect().contains(mouse->pos()))
                return true;
            if (mouse->button() == Qt::LeftButton) {
                UpdateZone(mouse->pos());
                m_pressed = true;
                m_pressOffset = mouse->pos();
                m_bottomRightOffset = rect().bottomRight() - m_pressOffset;
            }
        }
        break;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (IsMaximized()) {
            resizeZone = ZoneOutside;
            setCursor(Qt::ArrowCursor);
        } else if (!m_pressed) {
            UpdateZone(mouse->pos());
        } else if (resizeZone >= ZoneTopLeft && resizeZone <= ZoneRight) {
            TrackResize();
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && !IsMaximized()) {
            if (resizeZone >= ZoneTopLeft && resizeZone <= ZoneRight) {
                const QRect A = AvailableAreaOf(this);
                const QRect g = geometry();
                const QSize diff = A.size() - g.size();
                const QPoint offset = A.topLeft() - g.topLeft();
                if (diff.width() <= 1 && diff.height() <= 1 && qAbs(offset.x()) <= 1 && qAbs(offset.y()) <= 1) {
                    m_toolBar->OnBtnMax();
                    QRect normal(QPoint(0, 0), minimumSize());
                    normal.moveCenter(A.center());
                    SetNormalGeometry(normal);
                }
            }
            m_pressed = false;
        }
        break;
    }
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate: {
        const bool activated = event->type() == QEvent::WindowActivate;
        if (activated)
            qApp->installEventFilter(m_toolBar);
        TabItemInfo current;
        if (m_toolBar->GetCurrentTab(current) != 0 || current.moduleWidget == nullptr)
            return true;
        // The live view left behind in another window then silences its window instead of following it.
        if (activated && current.moduleIndex != REALPLAY_MODULE && current.moduleIndex != PLAYBACK_MODULE)
            QRealMonitorDlg::ClearLiveSoundFollowsSelection();
        if (activated)
            PostUIEvent<UIEVENT_WINDOW_ACTIVE>(current.moduleWidget);
        else
            PostUIEvent<UIEVENT_WINDOW_INACTIVE>(current.moduleWidget);
        break;
    }
    default:
        break;
    }
    return QDlgSkin::event(event);
}

void QSingleMainDlg::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_dirTimerId)
        checkCurrentDir();
    else
        QDlgSkin::timerEvent(event);
}

void QSingleMainDlg::paintEvent(QPaintEvent* event)
{
    QDlgSkin::paintEvent(event);
    if (s_bandImage == nullptr || s_bandImage->isNull())
        return;
    const int b = s_bandImage->height();
    QPainter painter(this);
    painter.drawImage(QRect(2, height() - b - 2, width() - 4, b), *s_bandImage);
}

void QSingleMainDlg::moveEvent(QMoveEvent* event)
{
    QDlgSkin::moveEvent(event);
    // The video wall and the live view re-place what they keep outside this window's layout.
    if (m_toolBar == nullptr)
        return;
    for (const TabItemInfo& tab : m_toolBar->GetTabs()) {
        if (tab.moduleIndex == TVWALL_MODULE) {
            if (auto* page = qobject_cast<VideoWallWidget*>(tab.moduleWidget))
                page->OnMainWindowMoved();
        } else if (tab.moduleIndex == REALPLAY_MODULE) {
            if (auto* page = qobject_cast<QRealMonitorDlg*>(tab.moduleWidget))
                page->OnMainWindowMoved();
        }
    }
}

void QSingleMainDlg::resizeEvent(QResizeEvent* event)
{
    QDlgSkin::resizeEvent(event);
    if (m_toolBar != nullptr) {
        m_toolBar->setGeometry(2, 2, width() - 4, m_toolBar->height());
        for (const TabItemInfo& tab : m_toolBar->GetTabs()) {
            if (tab.moduleWidget != nullptr)
                ApplyPageGeometry(tab.moduleWidget, tab.framed);
        }
    }
    const Qt::WindowStates state = windowState();
    if (state == Qt::WindowMaximized)
        showState = 1;
    else if (state == Qt::WindowFullScreen)
        showState = 2;
    else
        showState = 0;
}

void QSingleMainDlg::showEvent(QShowEvent* event)
{
    QDlgSkin::showEvent(event);
    if (IsMainWindow() && m_alarmWidget != nullptr)
        m_alarmWidget->hide();
}

void QSingleMainDlg::hideEvent(QHideEvent* event)
{
    QDlgSkin::hideEvent(event);
    if (!IsMainWindow() || m_alarmWidget == nullptr)
        return;
    if (QSystem::GetInstance()->m_SystemConfig.ShowFloatingWindow && CheckUserRight(kRightEvent))
        m_alarmWidget->show();
}
