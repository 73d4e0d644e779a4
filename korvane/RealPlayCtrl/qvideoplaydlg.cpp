#include "RealPlayCtrl/qvideoplaydlg.h"

#include "RealPlayCtrl/iplayctrllistener.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

QVideoPlayWnd::QVideoPlayWnd(int index, QWidget* parent) : QWidget(parent), m_index(index)
{
    setObjectName(QStringLiteral("VideoPlayWnd"));
    setAttribute(Qt::WA_StyledBackground);
    m_surface = new QWidget(this);
    m_surface->setObjectName(QStringLiteral("VideoPlaySurface"));
    m_surface->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("VideoWndText"));
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setWordWrap(true);
    m_text->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_text->hide();
}

void QVideoPlayWnd::SetText(const QString& text)
{
    m_text->setText(text);
    m_text->setVisible(!text.isEmpty());
    // Above the picture layer the render lays over the surface.
    m_text->raise();
}

void QVideoPlayWnd::SetSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
}

void QVideoPlayWnd::SetScaleType(int type, int customWidth, int customHeight)
{
    m_scaleType = type;
    m_customWidth = customWidth;
    m_customHeight = customHeight;
    LayoutSurface();
}

void QVideoPlayWnd::SetMouseMode(int enable, int continuous)
{
    m_mouseEnable = enable;
    m_mouseContinuous = continuous;
}

void QVideoPlayWnd::mousePressEvent(QMouseEvent* event)
{
    emit sgnClicked(m_index);
    QWidget::mousePressEvent(event);
}

void QVideoPlayWnd::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutSurface();
}

void QVideoPlayWnd::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0x10, 0x12, 0x16));
    painter.setPen(m_selected ? QColor(0x2f, 0x9b, 0xff) : QColor(0x30, 0x34, 0x3c));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void QVideoPlayWnd::LayoutSurface()
{
    const QRect inner = rect().adjusted(1, 1, -1, -1);
    QRect target = inner;
    if (m_scaleType == 1 && inner.width() > 0 && inner.height() > 0) {
        const QSize ratio = m_customWidth > 0 && m_customHeight > 0 ? QSize(m_customWidth, m_customHeight)
                                                                    : QSize(16, 9);
        const QSize fitted = ratio.scaled(inner.size(), Qt::KeepAspectRatio);
        target = QRect(QPoint(0, 0), fitted);
        target.moveCenter(inner.center());
    }
    m_surface->setGeometry(target);
    m_text->setGeometry(inner);
}

QVideoPlayDlg::QVideoPlayDlg(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("VideoPlayDlg"));
    for (int i = 0; i < MaxWnd; ++i) {
        m_wnds[i] = new QVideoPlayWnd(i, this);
        m_wnds[i]->hide();
        connect(m_wnds[i], &QVideoPlayWnd::sgnClicked, this, &QVideoPlayDlg::SetSelectedWnd);
    }
    SetSplitNum(1);
}

void QVideoPlayDlg::SetSplitNum(int count)
{
    const int side = qBound(1, int(std::ceil(std::sqrt(double(qMax(count, 1))))), 8);
    SplitInfo_t split;
    split.Zero();
    split.row = side;
    split.col = side;
    split.count = side * side;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x)
            split.wnds[y * side + x] = SplitWndInfo_t{true, 0, x, y, x + 1, y + 1};
    }
    SetCustomSplit(split);
}

void QVideoPlayDlg::SetCustomSplit(const SplitInfo_t& split)
{
    m_split = split;
    m_split.row = qBound(0, m_split.row, 8);
    m_split.col = qBound(0, m_split.col, 8);
    // The windows are the cells that carry one, in row-major order.
    int windows = 0;
    for (int i = 0; i < m_split.row * m_split.col; ++i) {
        if (m_split.wnds[i].enable)
            ++windows;
    }
    m_split.count = windows;
    if (m_selected >= windows)
        SetSelectedWnd(-1);
    if (m_selected < 0 && windows > 0)
        SetSelectedWnd(0);
    Relayout();
}

QVideoPlayWnd* QVideoPlayDlg::GetWnd(int index) const
{
    return index >= 0 && index < m_split.count ? m_wnds[index] : nullptr;
}

int QVideoPlayDlg::GetSelectedWnd(int& index, QWidget*& handle) const
{
    if (m_selected < 0 || m_selected >= m_split.count)
        return -1;
    index = m_selected;
    handle = m_wnds[m_selected]->PlaySurface();
    return 0;
}

void QVideoPlayDlg::SetSelectedWnd(int index)
{
    if (index >= m_split.count)
        return;
    const int old = m_selected;
    if (old == index)
        return;
    if (old >= 0)
        m_wnds[old]->SetSelected(false);
    m_selected = index;
    if (index >= 0)
        m_wnds[index]->SetSelected(true);
    emit sgnScreenFoucsChanged(old, index);
}

int QVideoPlayDlg::SetWndMouseMode(int wnd, int enable, int continuous)
{
    QVideoPlayWnd* pane = GetWnd(wnd);
    if (pane == nullptr)
        return -1;
    pane->SetMouseMode(enable, continuous);
    return 0;
}

quint64 QVideoPlayDlg::GetWndHandle(int wnd) const
{
    QVideoPlayWnd* pane = GetPane(wnd);
    return pane != nullptr ? quint64(quintptr(pane->PlaySurface())) : 0;
}

int QVideoPlayDlg::SetWndText(int wnd, const QString& text, bool)
{
    if (QVideoPlayWnd* pane = GetPane(wnd))
        pane->SetText(text);
    return 0;
}

int QVideoPlayDlg::SetWndUpdatesEnabled(int wnd, bool enable)
{
    if (QVideoPlayWnd* pane = GetPane(wnd))
        pane->SetSurfaceUpdatesEnabled(enable);
    return 0;
}

int QVideoPlayDlg::SetWndScaleType(int wnd, int type, int width, int height)
{
    if (QVideoPlayWnd* pane = GetPane(wnd))
        pane->SetScaleType(type, width, height);
    return 0;
}

int QVideoPlayDlg::GetWndScaleType(int wnd, int* type) const
{
    if (type != nullptr) {
        QVideoPlayWnd* pane = GetPane(wnd);
        *type = pane != nullptr ? pane->ScaleType() : 1;
    }
    return 0;
}

int QVideoPlayDlg::AddPlayCtrlListener(IPlayCtrlListener* listener)
{
    if (listener == nullptr)
        return -1;
    m_listPlayCtrlListener.append(listener);
    return 0;
}

int QVideoPlayDlg::RemovePlayCtrlListener(IPlayCtrlListener* listener)
{
    m_listPlayCtrlListener.removeOne(listener);
    return 0;
}

int QVideoPlayDlg::NotifyVideoStateChanged(const char* chnlId, int state)
{
    for (IPlayCtrlListener* listener : m_listPlayCtrlListener) {
        if (listener != nullptr)
            listener->OnVideoStateChanged(chnlId, state);
    }
    return 0;
}

void QVideoPlayDlg::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Relayout();
}

void QVideoPlayDlg::Relayout()
{
    const int rows = qMax(m_split.row, 1);
    const int cols = qMax(m_split.col, 1);
    auto edgeX = [&](int line) { return width() * line / cols; };
    auto edgeY = [&](int line) { return height() * line / rows; };
    int window = 0;
    for (int i = 0; i < m_split.row * m_split.col && window < MaxWnd; ++i) {
        const SplitWndInfo_t& cell = m_split.wnds[i];
        if (!cell.enable)
            continue;
        const QRect area(QPoint(edgeX(cell.x1), edgeY(cell.y1)), QPoint(edgeX(cell.x2) - 1, edgeY(cell.y2) - 1));
        m_wnds[window]->setGeometry(area);
        m_wnds[window]->show();
        ++window;
    }
    for (; window < MaxWnd; ++window)
        m_wnds[window]->hide();
}
