#include "RealPlayCtrl/qsingleplaymnger.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QWheelEvent>

#include "RealPlayCtrl/qplaywnd.h"
#include "RealPlayCtrl/qregionseldlg.h"

const char* const kVideoWindowDragFormat = "VideoWindow-Dragdrop";
const char* const kGroupTreeDragFormat = "GroupTree-DragDrop";
const char* const kRegionTreeDragFormat = "RegionTree-DragDrop";

namespace {

// A drag becomes a pane drag once the rectangle from the press point, both corners counted, is wider or
// higher than this.
constexpr int kDragThreshold = 30;

// The picture ratio (width part, height part) of a scale type; false when the surface fills the pane.
bool ScaleRatio(int type, int width, int height, int* w, int* h)
{
    static const int ratios[][2] = {{0, 0}, {0, 0}, {1, 1}, {4, 3}, {3, 4}, {5, 4}, {4, 5}, {16, 9}, {9, 16},
                                    {64, 9}, {9, 64}};
    if (type == 0) {
        if (width <= 0 || height <= 0)
            return false;
        *w = width;
        *h = height;
        return true;
    }
    if (type < 2 || type > 10)
        return false;
    *w = ratios[type][0];
    *h = ratios[type][1];
    return true;
}

// True when the object is a widget of this program.
bool IsOwnWidget(QObject* source)
{
    return source != nullptr && source->isWidgetType();
}

} // namespace

QSinglePlayMnger::QSinglePlayMnger(QWidget* parent, int index) : QWidget(parent), m_iWndIndex(index)
{
    setObjectName(QStringLiteral("SinglePlayMnger"));
    setAcceptDrops(true);
    m_pPlayWnd = new QPlayWnd(this);
    m_pRangeFrame = new QRegionSelDlg(nullptr);
    m_pRangeFrame->hide();
    setMouseTracking(true);
}

QSinglePlayMnger::~QSinglePlayMnger()
{
    // The frame is a top-level window of its own (or a child of the grid); it goes with the pane.
    m_pRangeFrame->setParent(nullptr);
    delete m_pPlayWnd;
    m_pPlayWnd = nullptr;
    delete m_pRangeFrame;
    m_pRangeFrame = nullptr;
}

bool QSinglePlayMnger::SetScaleType(int type, int width, int height)
{
    if (type != 0) {
        m_iCustomWidth = 0;
        m_iCustomHeight = 0;
    }
    m_iScaleType = type;

    int ratioW = 0;
    int ratioH = 0;
    const bool hasRatio = ScaleRatio(type, width, height, &ratioW, &ratioH);
    if (type == 0 && hasRatio) {
        m_iCustomWidth = width;
        m_iCustomHeight = height;
    }

    const int paneW = this->width();
    const int paneH = this->height();
    int childW = paneW;
    int childH = paneH;
    if (hasRatio) {
        // 64-bit products: a custom ratio may carry large parts.
        childH = int(qint64(paneW) * ratioH / ratioW);
        if (childH > paneH) {
            childW = int(qint64(paneH) * ratioW / ratioH);
            childH = paneH;
        }
    }
    const QRect target((paneW - childW) / 2, (paneH - childH) / 2, childW, childH);
    if (m_pPlayWnd->geometry() == target)
        return false;
    m_pPlayWnd->resize(target.size());
    m_pPlayWnd->move(target.topLeft());
    emit sgnRreshCrowd();
    return true;
}

void QSinglePlayMnger::SetMouseMode(bool enable, bool continuous)
{
    m_bMouseMode = enable;
    m_bContinuous = continuous;
    if (enable) {
        m_bPressInLastRegion = true;
        m_iPressRegion = -1;
    }
}

void QSinglePlayMnger::SetText(const QString& text, const QColor& colour)
{
    m_pPlayWnd->SetText(text, colour);
}

void QSinglePlayMnger::SetBackColor(const QColor& colour)
{
    m_pPlayWnd->SetBackColor(colour);
}

void QSinglePlayMnger::SetPicture(const QPixmap& picture, bool stretch)
{
    m_pPlayWnd->SetPicture(picture, stretch);
}

void QSinglePlayMnger::EnableUpdates()
{
    setUpdatesEnabled(true);
    // The surface may have been switched off on its own; painting comes back for both.
    m_pPlayWnd->setUpdatesEnabled(true);
    m_pPlayWnd->update();
}

void QSinglePlayMnger::Notify(_ActiveType kind, const QVariant& payload)
{
    emit sgnChildActive(this, kind, payload);
}

QPoint QSinglePlayMnger::ToSurface(const QPoint& panePoint) const
{
    return m_pPlayWnd->mapFromParent(panePoint);
}

void QSinglePlayMnger::mousePressEvent(QMouseEvent* event)
{
    Notify(AT_MOUSE_PRESS, ToSurface(event->pos()));
    // The press point starts a possible pane drag.
    m_rcDrag.setTopLeft(event->pos());
    m_pRangeFrame->setParent(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    Notify(AT_SELECT, 0);
}

void QSinglePlayMnger::mouseMoveEvent(QMouseEvent* event)
{
    if ((event->buttons() & Qt::LeftButton) && m_bDragEnable) {
        m_rcDrag.setBottomRight(event->pos());
        if (qAbs(m_rcDrag.width()) > kDragThreshold || qAbs(m_rcDrag.height()) > kDragThreshold)
            StartDrag();
        return;
    }
    Notify(AT_JUST_MOVE, m_rcDrag);
}

void QSinglePlayMnger::StartDrag()
{
    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(kVideoWindowDragFormat), QString::number(m_iWndIndex).toLatin1());
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->exec(Qt::MoveAction);
    drag->deleteLater();
}

void QSinglePlayMnger::mouseReleaseEvent(QMouseEvent* event)
{
    unsetCursor();
    const QPoint p = ToSurface(event->pos());
    m_pRangeFrame->hide();
    const QPoint c(qBound(0, p.x(), qMax(0, m_pPlayWnd->width() - 1)),
                   qBound(0, p.y(), qMax(0, m_pPlayWnd->height() - 1)));
    m_rcDrag.setBottomRight(c);

    if (event->button() == Qt::RightButton)
        Notify(AT_RCLICK, p);
    else
        Notify(AT_CLICK, p);

    Notify(AT_MOUSE_RELEASE, 0);
    m_bPressInLastRegion = true;
    m_iPressRegion = -1;
}

void QSinglePlayMnger::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    QPoint p = ToSurface(event->pos());
    p.setX(qMax(0, p.x()));
    p.setY(qMax(0, p.y()));
    Notify(AT_DBCLICK, p);
    m_iPressRegion = -1;
    m_bPressInLastRegion = true;
}

void QSinglePlayMnger::wheelEvent(QWheelEvent* event)
{
    const QPoint angle = event->angleDelta();
    const int delta = angle.y() != 0 ? angle.y() : angle.x();
    // Eighths of a degree to 15-degree notches, each step truncated toward zero.
    Notify(AT_WHEEL, delta / 8 / 15);
}

void QSinglePlayMnger::enterEvent(QEvent* /*event*/)
{
    Notify(AT_ENTER, 0);
}

void QSinglePlayMnger::leaveEvent(QEvent* /*event*/)
{
    Notify(AT_LEAVE, 0);
}

void QSinglePlayMnger::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    emit sgnRreshCrowd();
}

void QSinglePlayMnger::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_rcDrag.setLeft(-1);
    m_rcDrag.setTop(-1);
    emit sgnRreshCrowd();
}

void QSinglePlayMnger::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    emit sgnShow(true);
}

void QSinglePlayMnger::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    emit sgnShow(false);
}

bool QSinglePlayMnger::CanAcceptDrag(const QMimeData* data, QObject* source) const
{
    if (!m_bDragEnable || data == nullptr || !IsOwnWidget(source) || source == this)
        return false;
    if (data->hasFormat(QString::fromLatin1(kVideoWindowDragFormat))) {
        // A pane only trades places within its own grid.
        if (static_cast<QWidget*>(source)->parentWidget() == parentWidget())
            return true;
    }
    return data->hasFormat(QString::fromLatin1(kGroupTreeDragFormat)) ||
           data->hasFormat(QString::fromLatin1(kRegionTreeDragFormat));
}

bool QSinglePlayMnger::HandleDrop(const QMimeData* data, QObject* source)
{
    if (data == nullptr || !IsOwnWidget(source) || !m_bDragEnable)
        return false;
    if (data->hasFormat(QString::fromLatin1(kVideoWindowDragFormat))) {
        QByteArray bytes = data->data(QString::fromLatin1(kVideoWindowDragFormat));
        if (qobject_cast<QSinglePlayMnger*>(source) != nullptr) {
            // Not a number counts as place 0, as the grid has always read it.
            int pair[2] = {bytes.toInt(), m_iWndIndex};
            Notify(AT_EXCHANGE, qint64(quintptr(pair)));
        } else {
            Notify(AT_DROP_DATA, qint64(quintptr(&bytes)));
        }
        return true;
    }
    if (data->hasFormat(QString::fromLatin1(kGroupTreeDragFormat))) {
        Notify(AT_DROP_GROUP, data->data(QString::fromLatin1(kGroupTreeDragFormat)));
        return true;
    }
    if (data->hasFormat(QString::fromLatin1(kRegionTreeDragFormat))) {
        Notify(AT_DROP_REGION, data->data(QString::fromLatin1(kRegionTreeDragFormat)));
        return true;
    }
    return false;
}

void QSinglePlayMnger::dragEnterEvent(QDragEnterEvent* event)
{
    if (CanAcceptDrag(event->mimeData(), event->source()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void QSinglePlayMnger::dropEvent(QDropEvent* event)
{
    if (!IsOwnWidget(event->source()))
        return;
    if (HandleDrop(event->mimeData(), event->source()))
        event->accept();
    else
        event->ignore();
}
