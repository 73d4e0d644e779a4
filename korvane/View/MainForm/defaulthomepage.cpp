#include "View/MainForm/defaulthomepage.h"

#include <QDebug>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>

#include "View/MainForm/autolayout.h"
#include "View/MainForm/homepagecontainer.h"

namespace {

const QSize kCellSize(122, 116);
constexpr int kSpacing = 20;
constexpr int kLeft = 60;
constexpr int kRight = 60;
constexpr int kTop = 42;
constexpr int kBottom = 10;
const QColor kPageColor(44, 49, 56);
const QColor kTextColor(221, 221, 221);

QString MimeType()
{
    return QString::fromLatin1(DefaultHomePage::kMoveMimeType);
}

} // namespace

HomePageWidget::HomePageWidget(QWidget* parent) : QWidget(parent)
{
    setFixedSize(kCellSize);
}

void HomePageWidget::SetModuleInfo(const HomeModuleInfo& info)
{
    m_info = info;
    update();
}

void HomePageWidget::enterEvent(QEvent* /*event*/)
{
    m_hover = 1;
    update();
    emit SignalHoverStateChanged(true);
}

void HomePageWidget::leaveEvent(QEvent* /*event*/)
{
    m_hover = 0;
    update();
    emit SignalHoverStateChanged(false);
}

void HomePageWidget::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), m_hover ? QColor(57, 68, 82) : kPageColor);
    const QRect iconRect(30, 20, 62, 62);
    if (!m_hover) {
        painter.drawPixmap(iconRect, QPixmap(m_info.strIcon), m_info.rcIcon);
    } else {
        painter.drawPixmap(iconRect, QPixmap(m_info.strHoverIcon), m_info.rcHoverIcon);
        painter.setPen(QPen(QColor(71, 83, 98), 1, Qt::SolidLine));
        painter.drawRoundedRect(QRectF(0, 0, width() - 1, height() - 1), 5, 5, Qt::RelativeSize);
    }
    QFont font = this->font();
    font.setBold(true);
    font.setPixelSize(14);
    painter.setFont(font);
    painter.setPen(kTextColor);
    // The name's band holds one line of the tile's width or two of its height, a little inside the edges
    // (bold glyphs reach past their advance). A name that the font makes wider breaks between its words;
    // what still does not fit is shortened, never cut off at the tile's edges.
    const QRect nameRect(2, 82, 118, 34);
    const QFontMetrics metrics(font);
    QString name = m_info.strName;
    int flags = Qt::AlignCenter;
    if (metrics.horizontalAdvance(name) > nameRect.width()) {
        flags |= Qt::TextWordWrap;
        const QRect wrapped = metrics.boundingRect(nameRect, flags, name);
        if (wrapped.width() > nameRect.width() || wrapped.height() > nameRect.height()) {
            flags = Qt::AlignCenter;
            name = metrics.elidedText(name, Qt::ElideRight, nameRect.width());
        }
    }
    painter.drawText(nameRect, flags, name);
}

DefaultHomePage::DefaultHomePage(int count, QWidget* parent) : QFrame(parent)
{
    m_layout = new AutoLayout(this);
    if (count != 0) {
        InitGrid(count);
        for (int i = 0; i < count; ++i)
            AddTile();
    }
    setAcceptDrops(true);
}

int DefaultHomePage::InitGrid(int count)
{
    return m_layout->Init(count, kCellSize, kSpacing, kLeft, kRight, kTop, kBottom);
}

HomePageWidget* DefaultHomePage::AddTile()
{
    auto* tile = new HomePageWidget(this);
    connect(tile, &HomePageWidget::SignalHoverStateChanged, this, &DefaultHomePage::OnHomeWidgetHoverStateChanged);
    m_widgets.append(tile);
    auto* animation = new QPropertyAnimation(tile, "pos", this);
    animation->setDuration(300);
    m_animations.append(animation);
    return tile;
}

int DefaultHomePage::GetRowCount() const
{
    return m_layout->GetRowCount();
}

HomePageWidget* DefaultHomePage::TileWidget(int tile) const
{
    const int index = WidgetIndexOf(tile);
    return index >= 0 && index < m_widgets.size() ? m_widgets.at(index) : nullptr;
}

void DefaultHomePage::SetTitle(const QString& title)
{
    m_title = title;
    update();
}

void DefaultHomePage::SetModules(const QList<int>& order)
{
    m_order = order;
    m_widgetIndex.clear();
    qDeleteAll(m_animations);
    m_animations.clear();
    qDeleteAll(m_widgets);
    m_widgets.clear();
    m_hoveredCell = -1;
    for (int i = 0; i < order.size(); ++i) {
        m_widgetIndex.insert(order.at(i), i);
        AddTile();
    }
    InitGrid(m_order.size());
    UpdateLayout();
}

void DefaultHomePage::SetModuleInfo(int position, const HomeModuleInfo& info)
{
    if (m_order.isEmpty() || position < 0 || position >= m_order.size())
        return;
    if (HomePageWidget* tile = TileWidget(m_order.at(position)))
        tile->SetModuleInfo(info);
}

void DefaultHomePage::AddModule(int tile, const HomeModuleInfo& info)
{
    m_order.append(tile);
    AddTile()->SetModuleInfo(info);
    m_widgetIndex.insert(tile, m_widgets.size() - 1);
    InitGrid(m_order.size());
    UpdateLayout();
}

void DefaultHomePage::RemoveModule(int tile)
{
    const int w = WidgetIndexOf(tile);
    if (w < 0)
        return;
    HomePageWidget* widget = m_widgets.takeAt(w);
    widget->hide();
    delete m_animations.takeAt(w);
    widget->deleteLater();
    m_order.removeAll(tile);
    m_widgetIndex.remove(tile);
    for (auto it = m_widgetIndex.begin(); it != m_widgetIndex.end(); ++it) {
        if (it.value() >= w)
            it.value() -= 1;
    }
    m_hoveredCell = -1;
    InitGrid(m_order.size());
    UpdateLayout();
    emit SignalDeleteModule(tile);
}

void DefaultHomePage::UpdateLayout()
{
    m_layout->SetLayoutGeometry(rect());
    int count = 0;
    QList<QRect> rects;
    if (m_layout->GetCellRects(rects, count) != 0)
        return;
    m_cellRects = rects;
    for (int i = 0; i < m_cellRects.size() && i < m_order.size(); ++i) {
        if (HomePageWidget* tile = TileWidget(m_order.at(i))) {
            tile->setGeometry(m_cellRects.at(i));
            tile->show();
            tile->raise();
        }
    }
}

void DefaultHomePage::AnimateToLayout()
{
    for (int i = 0; i < m_order.size() && i < m_cellRects.size(); ++i) {
        const int index = WidgetIndexOf(m_order.at(i));
        if (index < 0)
            continue;
        HomePageWidget* tile = m_widgets.at(index);
        if (tile->geometry() != m_cellRects.at(i))
            StartMoveAnimation(index, tile->pos(), m_cellRects.at(i).topLeft());
        tile->setGeometry(m_cellRects.at(i));
        tile->show();
        tile->raise();
    }
}

void DefaultHomePage::StartMoveAnimation(int widgetIndex, const QPoint& from, const QPoint& to)
{
    if (widgetIndex < 0 || widgetIndex >= m_animations.size())
        return;
    QPropertyAnimation* animation = m_animations.at(widgetIndex);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setEasingCurve(QEasingCurve::Linear);
    animation->start();
}

int DefaultHomePage::CellAt(const QPoint& point) const
{
    for (int i = 0; i < m_cellRects.size(); ++i) {
        const QRect& cell = m_cellRects.at(i);
        if (cell.left() < point.x() && point.x() < cell.right() && cell.top() < point.y() && point.y() < cell.bottom())
            return i;
    }
    return -1;
}

bool DefaultHomePage::CellContains(int cell, const QPoint& point) const
{
    return cell >= 0 && cell < m_cellRects.size() && m_cellRects.at(cell).contains(point);
}

void DefaultHomePage::ExchangeWidgetPlace(int from, int to)
{
    const int count = m_order.size();
    if (to >= count)
        to = count - 1;
    if (from == to || from >= count || from < 0 || to < 0) {
        qDebug() << "Maybe Error --- DefaultHomePage::ExchangeWidgetPlace";
        return;
    }
    m_order.move(from, to);
    m_dragSourceCell = to;
    AnimateToLayout();
    emit SignalOrderChanged();
}

void DefaultHomePage::OnHomeWidgetHoverStateChanged(bool hovered)
{
    auto* tile = qobject_cast<HomePageWidget*>(sender());
    if (tile == nullptr)
        return;
    if (hovered) {
        const int index = m_widgets.indexOf(tile);
        m_hoveredCell = -1;
        for (auto it = m_widgetIndex.cbegin(); it != m_widgetIndex.cend(); ++it) {
            if (it.value() == index)
                m_hoveredCell = m_order.indexOf(it.key());
        }
    } else {
        m_hoveredCell = -1;
    }
    update();
}

void DefaultHomePage::mousePressEvent(QMouseEvent* event)
{
    m_pressPos = event->pos();
}

void DefaultHomePage::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton)) {
        QFrame::mouseMoveEvent(event);
        return;
    }
    const int cell = CellAt(event->pos());
    if (cell == -1 || cell >= m_order.size()) {
        qDebug() << "Maybe error! void DefaultHomePage::mouseMoveEvent";
        return;
    }
    HomePageWidget* tile = TileWidget(m_order.at(cell));
    if (tile == nullptr)
        return;
    m_dragSourceCell = cell;
    auto* drag = new QDrag(this);
    auto* mime = new QMimeData;
    mime->setData(MimeType(), QByteArray::number(m_order.at(cell)));
    drag->setMimeData(mime);
    QPixmap picture(tile->size());
    tile->render(&picture);
    QPainter painter(&picture);
    painter.setPen(QColor(0, 131, 213));
    painter.drawRect(0, 0, picture.width() - 1, picture.height() - 1);
    painter.end();
    drag->setPixmap(picture);
    drag->setHotSpot(event->pos() - m_cellRects.at(cell).topLeft());
    drag->exec(Qt::MoveAction);
    QFrame::mouseMoveEvent(event);
}

void DefaultHomePage::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->pos() != m_pressPos)
        return;
    if (event->button() == Qt::LeftButton) {
        if (m_hoveredCell >= 0 && m_hoveredCell < m_order.size())
            emit SignalCreateModule(m_order.at(m_hoveredCell));
    } else if (event->button() == Qt::RightButton) {
        const int cell = CellAt(event->pos());
        if (cell >= 0 && cell < m_order.size()) {
            const int tile = m_order.at(cell);
            if (m_favorite)
                RemoveModule(tile);
            else
                emit SignalAddModuleToFavoritePage(tile);
        }
    }
}

void DefaultHomePage::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), kPageColor);
    if (!m_title.isEmpty()) {
        QFont font = this->font();
        font.setBold(true);
        font.setPixelSize(14);
        painter.setFont(font);
        painter.setPen(kTextColor);
        painter.drawText(QRect(44, 18, 400, 20), Qt::AlignLeft | Qt::AlignVCenter, m_title);
    }
    if (m_hoveredCell >= 0 && m_hoveredCell < m_order.size()) {
        if (HomePageWidget* tile = TileWidget(m_order.at(m_hoveredCell))) {
            QFont font = this->font();
            font.setBold(false);
            font.setPixelSize(12);
            painter.setFont(font);
            painter.setPen(kTextColor);
            painter.drawText(QRect(45, height() - 40, width() - 90, 40), Qt::AlignLeft | Qt::AlignVCenter,
                             tile->ModuleInfo().strDetails);
        }
    }
}

void DefaultHomePage::resizeEvent(QResizeEvent* event)
{
    UpdateLayout();
    m_resized = true;
    QFrame::resizeEvent(event);
    emit SignalResizeHomePage();
}

void DefaultHomePage::dragEnterEvent(QDragEnterEvent* event)
{
    if (!event->mimeData()->hasFormat(MimeType())) {
        event->ignore();
        return;
    }
    if (event->source() == this) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->acceptProposedAction();
    }
}

void DefaultHomePage::dragMoveEvent(QDragMoveEvent* event)
{
    if (!event->mimeData()->hasFormat(MimeType())) {
        event->ignore();
        return;
    }
    if (event->source() == this) {
        const int cell = CellAt(event->pos());
        if (cell == -1)
            return;
        if (cell != m_dragSourceCell && CellContains(cell, event->pos()))
            ExchangeWidgetPlace(m_dragSourceCell, cell);
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->acceptProposedAction();
    }
    emit SignalMovePoint(event->answerRect().y());
}

void DefaultHomePage::dragLeaveEvent(QDragLeaveEvent* /*event*/)
{
    emit SignalDragLeave();
}

void DefaultHomePage::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasFormat(MimeType())) {
        event->ignore();
    } else if (event->source() == this) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
        m_hoveredCell = CellAt(event->pos());
    } else if (m_favorite) {
        const int tile = event->mimeData()->data(MimeType()).toInt();
        if (HasModule(tile)) {
            event->ignore();
            return;
        }
        HomeModuleInfo info;
        auto* container = qobject_cast<HomePageContainer*>(parentWidget());
        if (container != nullptr && container->GetModuleInfo(tile, info)) {
            AddModule(tile, info);
            emit SignalMoveFinish(tile);
        }
    } else {
        event->acceptProposedAction();
    }
    if (m_hoveredCell >= 0 && m_hoveredCell < m_order.size())
        emit SignalMoveFinish(m_order.at(m_hoveredCell));
    else
        emit SignalUpdate();
}
