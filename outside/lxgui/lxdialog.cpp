/*
 * Builds a frameless dialog and does itself what a window frame would do: moving, resizing,
 * maximising and closing. Mouse events on the title bar come through eventFilter and drag the
 * window, while those reaching the dialog itself are tested by EdgesAt and resize it. The close
 * button and Escape meet in OnCloseBtmClicked, which may fade the window out before FinishClose
 * rejects the dialog. A subclass can redirect added content by overriding GetCentralWidget.
 */
#include "lxgui/lxdialog.h"

#include "lxgui/lxmodalhook.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QVBoxLayout>

namespace LXGUI {

namespace {
const int kTitleHeight = 32;
const int kResizeMargin = 5;

// A fade needs a compositor; without a real screen the dialog closes at once.
bool CanAnimate()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}
} // namespace

LXDialog::LXDialog(QWidget* parent, int flags)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_flags(flags)
{
    setObjectName(QStringLiteral("LXDialog"));
    setAttribute(Qt::WA_StyledBackground, true);
    // Without tracking, move events come only while a button is held, and the cursor could not
    // change on hovering over an edge.
    setMouseTracking(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_titleBar = new QWidget(this);
    m_titleBar->setObjectName(QStringLiteral("LXDialogTitleBar"));
    m_titleBar->setAttribute(Qt::WA_StyledBackground, true);
    m_titleBar->setFixedHeight(kTitleHeight);
    m_titleBar->installEventFilter(this);
    auto* titleRow = new QHBoxLayout(m_titleBar);
    titleRow->setContentsMargins(12, 0, 4, 0);
    titleRow->setSpacing(2);
    m_title = new QLabel(m_titleBar);
    m_title->setObjectName(QStringLiteral("LXDialogTitle"));
    // The label lets the mouse through to the title bar, so a drag can start on the text too.
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    titleRow->addWidget(m_title, 1);
    if (flags & MinimizeButton) {
        m_minButton = new QPushButton(m_titleBar);
        m_minButton->setObjectName(QStringLiteral("LXDialogMinButton"));
        m_minButton->setFixedSize(24, 24);
        m_minButton->setFocusPolicy(Qt::NoFocus);
        m_minButton->setToolTip(tr("Minimize"));
        connect(m_minButton, &QPushButton::clicked, this, &QWidget::showMinimized);
        titleRow->addWidget(m_minButton);
    }
    if (flags & CloseButton) {
        m_closeButton = new QPushButton(m_titleBar);
        m_closeButton->setObjectName(QStringLiteral("LXDialogCloseButton"));
        m_closeButton->setFixedSize(24, 24);
        m_closeButton->setFocusPolicy(Qt::NoFocus);
        m_closeButton->setToolTip(tr("Close"));
        connect(m_closeButton, &QPushButton::clicked, this, &LXDialog::OnCloseBtmClicked);
        titleRow->addWidget(m_closeButton);
    }
    layout->addWidget(m_titleBar);

    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("LXDialogCentralWidget"));
    layout->addWidget(m_body, 1);
}

LXDialog::~LXDialog() = default;

QWidget* LXDialog::GetCentralWidget() const
{
    return m_body;
}

void LXDialog::AddCentralWidget(QWidget* widget)
{
    if (!widget)
        return;
    // The call is virtual, so in an LXCustomDialog the widget lands in the content area above the
    // buttons.
    QWidget* holder = GetCentralWidget();
    auto* layout = qobject_cast<QVBoxLayout*>(holder->layout());
    if (!layout) {
        // A widget can hold only one layout, so an existing one of another kind is used as it is.
        if (holder->layout()) {
            holder->layout()->addWidget(widget);
            return;
        }
        layout = new QVBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }
    layout->addWidget(widget);
}

void LXDialog::SetTitle(const QString& title)
{
    m_title->setText(title);
    // The label is what the frameless window shows; the window title serves the desktop, for
    // example in the task bar.
    setWindowTitle(title);
}

QString LXDialog::GetTitle() const
{
    return m_title->text();
}

void LXDialog::SetCloseAnimaEnable(bool enable)
{
    m_closeAnima = enable;
}

void LXDialog::SetOpenDoubleClickTitle(bool enable)
{
    m_doubleClickTitle = enable;
}

int LXDialog::exec()
{
    // A dialog may be run again, and with m_closing still true OnCloseBtmClicked would return at
    // once.
    m_closing = false;
    setWindowOpacity(1.0);
    return LXModalHook::ExecDialog(this);
}

void LXDialog::OnCloseBtmClicked()
{
    // A second click or Escape during the fade is ignored, so only one animation runs and the
    // dialog is rejected once.
    if (m_closing)
        return;
    if (!m_closeAnima || !isVisible() || !CanAnimate()) {
        FinishClose();
        return;
    }
    m_closing = true;
    // As a child of the dialog, the animation is destroyed with it if the dialog goes away in
    // mid-fade.
    auto* fade = new QPropertyAnimation(this, "windowOpacity", this);
    fade->setDuration(150);
    fade->setStartValue(windowOpacity());
    fade->setEndValue(0.0);
    connect(fade, &QPropertyAnimation::finished, this, [this, fade] {
        fade->deleteLater();
        FinishClose();
        setWindowOpacity(1.0);
    });
    fade->start();
}

void LXDialog::FinishClose()
{
    // The flag is cleared before reject, so slots run by the rejection already find the dialog
    // ready to be closed again.
    m_closing = false;
    reject();
}

void LXDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // A dialog without a close button (a lock screen, a progress box) cannot be escaped.
        if (m_flags & CloseButton)
            OnCloseBtmClicked();
        // Escape is consumed in both cases, because QDialog::keyPressEvent would reject the dialog
        // by itself.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool LXDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_titleBar) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* me = static_cast<QMouseEvent*>(event);
            if (me->button() == Qt::LeftButton && !isMaximized()) {
                m_dragging = true;
                // The offset keeps the grabbed point under the pointer. A press at (140, 110) on a
                // window at (100, 100) stores (40, 10), and moving the pointer to (200, 150) puts
                // the window at (160, 140).
                m_dragOffset = me->globalPos() - frameGeometry().topLeft();
            }
            break;
        }
        case QEvent::MouseMove: {
            auto* me = static_cast<QMouseEvent*>(event);
            if (m_dragging && (me->buttons() & Qt::LeftButton))
                move(me->globalPos() - m_dragOffset);
            break;
        }
        case QEvent::MouseButtonRelease:
            m_dragging = false;
            break;
        case QEvent::MouseButtonDblClick:
            // Qt sends the second press of a double click as this event type, so it does not start
            // a drag of its own.
            if (m_doubleClickTitle) {
                m_dragging = false;
                if (isMaximized())
                    showNormal();
                else
                    showMaximized();
                return true;
            }
            break;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Returns the edges within the margin of a point, two of them at a corner. In a window 400 wide, x
// up to 5 is the left edge and x from 395 the right. The result is empty when the dialog is
// maximised or not Resizable, which turns off both resizing and the edge cursors.
Qt::Edges LXDialog::EdgesAt(const QPoint& pos) const
{
    Qt::Edges edges;
    if (!(m_flags & Resizable) || isMaximized())
        return edges;
    if (pos.x() <= kResizeMargin)
        edges |= Qt::LeftEdge;
    if (pos.x() >= width() - kResizeMargin)
        edges |= Qt::RightEdge;
    if (pos.y() <= kResizeMargin)
        edges |= Qt::TopEdge;
    if (pos.y() >= height() - kResizeMargin)
        edges |= Qt::BottomEdge;
    return edges;
}

void LXDialog::mousePressEvent(QMouseEvent* event)
{
    m_resizeEdges = event->button() == Qt::LeftButton ? EdgesAt(event->pos()) : Qt::Edges();
    // Geometry and pointer are kept as they were at the press. Each move computes the new
    // rectangle from them, so rounding or clamping in one step does not add up over the drag.
    m_resizeStart = geometry();
    m_resizePress = event->globalPos();
    QDialog::mousePressEvent(event);
}

void LXDialog::mouseMoveEvent(QMouseEvent* event)
{
    if (m_resizeEdges && (event->buttons() & Qt::LeftButton)) {
        const QPoint delta = event->globalPos() - m_resizePress;
        QRect r = m_resizeStart;
        // The right side stays put and qMin stops the left one near the minimum width. With left
        // 100, right 499 and a minimum of 200, a drag of 250 gives min(350, 299) = 299. Without
        // this, setGeometry would enforce the width and the window would slide right.
        if (m_resizeEdges & Qt::LeftEdge)
            r.setLeft(qMin(r.left() + delta.x(), r.right() - minimumWidth()));
        // No clamp is needed on this side: setGeometry enforces the minimum size while the top
        // left corner stays fixed.
        if (m_resizeEdges & Qt::RightEdge)
            r.setRight(r.right() + delta.x());
        if (m_resizeEdges & Qt::TopEdge)
            r.setTop(qMin(r.top() + delta.y(), r.bottom() - minimumHeight()));
        if (m_resizeEdges & Qt::BottomEdge)
            r.setBottom(r.bottom() + delta.y());
        setGeometry(r);
        return;
    }
    const Qt::Edges edges = EdgesAt(event->pos());
    // A corner has one horizontal and one vertical edge. Top left and bottom right share one
    // diagonal cursor, the other two corners the opposite one.
    if ((edges & (Qt::LeftEdge | Qt::RightEdge)) && (edges & (Qt::TopEdge | Qt::BottomEdge)))
        setCursor(((edges & Qt::LeftEdge) && (edges & Qt::TopEdge)) || ((edges & Qt::RightEdge) && (edges & Qt::BottomEdge))
                      ? Qt::SizeFDiagCursor
                      : Qt::SizeBDiagCursor);
    else if (edges & (Qt::LeftEdge | Qt::RightEdge))
        setCursor(Qt::SizeHorCursor);
    else if (edges)
        setCursor(Qt::SizeVerCursor);
    else
        unsetCursor();
    QDialog::mouseMoveEvent(event);
}

void LXDialog::mouseReleaseEvent(QMouseEvent* event)
{
    // Ends the resize, so a later press has to find an edge again.
    m_resizeEdges = Qt::Edges();
    QDialog::mouseReleaseEvent(event);
}

} // namespace LXGUI
