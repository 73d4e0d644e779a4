#include "View/Common/qdlgskin.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStyle>
#include <climits>

#include "View/Common/pixmapbuttonex.h"
#include "View/Common/vudevefunc.h"
#include "lxgui/lxmodalhook.h"

namespace {

QScreen* ScreenOf(const QWidget* widget)
{
    QScreen* screen = nullptr;
    if (widget != nullptr) {
        screen = QGuiApplication::screenAt(widget->geometry().center());
        if (screen == nullptr && widget->windowHandle() != nullptr)
            screen = widget->windowHandle()->screen();
    }
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    return screen;
}

QScreen* ScreenByNumber(int number)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (number >= 0 && number < screens.size())
        return screens.at(number);
    return QGuiApplication::primaryScreen();
}

QPoint CentreOn(const QRect& area, const QSize& size)
{
    return QPoint(area.left() + area.width() / 2 - size.width() / 2,
                  area.top() + area.height() / 2 - size.height() / 2);
}

} // namespace

QList<SkinPixmapEntry>& SkinPixmapCache::Entries()
{
    static QList<SkinPixmapEntry> s_entries;
    return s_entries;
}

int SkinPixmapCache::RefCountOf(const QString& path)
{
    for (const SkinPixmapEntry& entry : Entries()) {
        if (entry.path == path)
            return entry.refCount;
    }
    return 0;
}

QDlgSkin::QDlgSkin(QWidget* parent) : QDialog(parent)
{
    m_dragTarget = this;
    m_dragEnabled = false;
    setWindowFlags(Qt::FramelessWindowHint);
}

QDlgSkin::~QDlgSkin()
{
    ReleaseBackground();
    delete m_titleLabel;
    m_titleLabel = nullptr;
}

void QDlgSkin::ReleaseBackground()
{
    if (m_sharedBackground == nullptr)
        return;
    QList<SkinPixmapEntry>& entries = SkinPixmapCache::Entries();
    for (int i = entries.size() - 1; i >= 0; --i) {
        if (entries[i].pixmap != m_sharedBackground)
            continue;
        if (--entries[i].refCount <= 0) {
            delete entries[i].pixmap;
            entries.removeAt(i);
        }
    }
    m_sharedBackground = nullptr;
}

bool QDlgSkin::SetSkin(const char* format, const QString& path, const QString& sizeText,
                       const QString& smallestText)
{
    if (!sizeText.isEmpty())
        m_preferredSize = ParseSizeText(sizeText);
    if (smallestText.isEmpty())
        m_smallestSize = m_preferredSize;
    else
        m_smallestSize = ParseSizeText(smallestText);
    if (!sizeText.isEmpty()) {
        m_normalSize = CalcSkinSize();
        resize(m_normalSize);
    }
    return LoadSkinPixmap(path, format);
}

QSize QDlgSkin::ParseSizeText(const QString& text)
{
    return ::ParseSizeText(text);
}

QRect QDlgSkin::AvailableArea() const
{
    return ScreenOf(this)->availableGeometry();
}

QSize QDlgSkin::CalcSkinSize() const
{
    const QRect available = AvailableArea();
    const int width = m_preferredSize.width() <= available.width()
        ? m_preferredSize.width() : qMax(available.width(), m_smallestSize.width());
    const int height = m_preferredSize.height() <= available.height()
        ? m_preferredSize.height() : qMax(available.height(), m_smallestSize.height());
    return QSize(width, height);
}

bool QDlgSkin::LoadSkinPixmap(const QString& path, const char* format)
{
    ReleaseBackground();
    if (path.isEmpty())
        return false;
    QList<SkinPixmapEntry>& entries = SkinPixmapCache::Entries();
    for (SkinPixmapEntry& entry : entries) {
        if (entry.path == path) {
            ++entry.refCount;
            m_sharedBackground = entry.pixmap;
            return true;
        }
    }
    auto* pixmap = new QPixmap;
    if (!pixmap->load(path, format)) {
        delete pixmap;
        return false;
    }
    SkinPixmapEntry entry;
    entry.pixmap = pixmap;
    entry.path = path;
    entry.refCount = 1;
    entries.append(entry);
    m_sharedBackground = pixmap;
    return true;
}

void QDlgSkin::SetTitle(const QString& text)
{
    if (m_titleLabel == nullptr) {
        CreateTitleLabel(text);
    } else {
        m_titleLabel->setText(text);
        PlaceTitleLabel();
    }
    setWindowTitle(text);
}

void QDlgSkin::PlaceTitleLabel()
{
    // Centred across the dialog and within the 30-pixel title band.
    const QFontMetrics metrics = m_titleLabel->fontMetrics();
    const int tw = metrics.horizontalAdvance(m_titleLabel->text()) + 1;
    const int th = metrics.height() + 1;
    m_titleLabel->setGeometry((width() - tw) / 2, (30 - th) / 2, tw + 1, th + 1);
}

QLabel* QDlgSkin::CreateTitleLabel(const QString& text)
{
    m_titleLabel = new QLabel(text, this);
    m_titleLabel->setObjectName(QStringLiteral("DlgTiTle"));
    m_titleLabel->style()->polish(m_titleLabel);
    m_titleLabel->ensurePolished();
    PlaceTitleLabel();
    setWindowTitle(text);
    return m_titleLabel;
}

void QDlgSkin::SetDragMoveWidget(QDlgSkin* target, bool enabled)
{
    m_dragTarget = target;
    m_dragEnabled = enabled;
}

void QDlgSkin::SetNormalGeometry(const QRect& rect)
{
    m_normalPos = rect.topLeft();
    m_normalSize = rect.size();
}

void QDlgSkin::RestoreNormal()
{
    m_maximized = false;
    setGeometry(QRect(m_normalPos, m_normalSize));
    if (isHidden())
        show();
}

void QDlgSkin::SwitchMaxNormal()
{
    if (m_maximized)
        RestoreNormal();
    else
        MaximizeToScreen(this, false);
}

void QDlgSkin::OnSwitchSize()
{
    SwitchMaxNormal();
}

QPoint QDlgSkin::GetSkinCenter()
{
    if (m_sharedBackground == nullptr)
        return QPoint();
    return QPoint(m_sharedBackground->width() / 2, m_sharedBackground->height() / 2);
}

QPoint QDlgSkin::CalcCenteredPos() const
{
    const QRect area = AvailableArea();
    if (width() <= area.width() && height() <= area.height())
        return QPoint((area.width() - width()) / 2 + area.left(), (area.height() - height()) / 2 + area.top());
    return area.topLeft();
}

PixmapButtonEx* QDlgSkin::CreateSkinButton(const QPixmap& source, const QRect rects[5], const QString& text)
{
    auto* button = new PixmapButtonEx(text, this);
    QPixmap states[5];
    for (int i = 0; i < 5; ++i) {
        if (rects[i].isValid())
            states[i] = source.copy(rects[i]);
    }
    button->SetPixmaps(states[0], states[1], states[2], states[3], states[4]);
    return button;
}

PixmapButtonEx* QDlgSkin::CreateSkinButton(QWidget* parent, const QRect& geometry, const QPixmap states[5],
                                           const QString& text)
{
    auto* button = new PixmapButtonEx(text, parent);
    button->setGeometry(geometry);
    QPixmap cut[5];
    for (int i = 0; i < 5; ++i) {
        if (!states[i].isNull())
            cut[i] = states[i].copy(geometry);
    }
    button->SetPixmaps(cut[0], cut[1], cut[2], cut[3], cut[4]);
    return button;
}

void QDlgSkin::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_dragEnabled && m_dragTarget != nullptr
        && !m_dragTarget->IsMaximized() && rect().adjusted(4, 4, -4, -4).contains(event->pos())) {
        m_dragging = true;
        m_dragOffset = event->globalPos() - m_dragTarget->pos();
    }
    QWidget::mousePressEvent(event);
}

void QDlgSkin::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging || !m_dragEnabled || m_dragTarget == nullptr || m_dragTarget->IsMaximized())
        return;
    int top = INT_MAX;
    int bottom = INT_MIN;
    for (QScreen* screen : QGuiApplication::screens()) {
        top = qMin(top, screen->availableGeometry().top());
        bottom = qMax(bottom, screen->availableGeometry().bottom());
    }
    top = qMin(top, 0);
    bottom = qMax(bottom, 0);
    QPoint cursor = event->globalPos();
    cursor.setY(qBound(top, cursor.y(), bottom));
    const QPoint target = cursor - m_dragOffset;
    const QPoint current = m_dragTarget->pos();
    if (qAbs(target.x() - current.x()) > 5 || qAbs(target.y() - current.y()) > 5)
        m_dragTarget->move(target);
}

void QDlgSkin::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}

void QDlgSkin::keyPressEvent(QKeyEvent* event)
{
    // Escape must not close a skinned window, and Return must not press a default button.
    event->accept();
}

void QDlgSkin::paintEvent(QPaintEvent* event)
{
    if (m_paintedBackground.isNull()) {
        QWidget::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.drawPixmap(rect(), m_paintedBackground);
}

void QDlgSkin::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (m_sharedBackground == nullptr || m_sharedBackground->isNull())
        return;
    const QPixmap& background = *m_sharedBackground;
    const QSize size = this->size();
    if (size == background.size()) {
        m_paintedBackground = background;
    } else if (size.width() < background.width() || size.height() < background.height()) {
        if (size.width() > background.width() || size.height() > background.height())
            m_paintedBackground = background;
        else
            m_paintedBackground = background.copy(QRect(QPoint(0, 0), size));
    } else {
        m_paintedBackground = StretchSkinPixmap(background, size, GetSkinCenter());
    }
    if (m_titleLabel != nullptr)
        SetTitle(m_titleLabel->text());
}

void MoveWidgetToScreen(QDlgSkin* dialog, bool clearMoved, int screen)
{
    if (dialog == nullptr)
        return;
    if (clearMoved)
        dialog->setAttribute(Qt::WA_Moved, false);
    if (screen != -1)
        dialog->move(CentreOn(ScreenByNumber(screen)->availableGeometry(), dialog->size()));
    if (dialog->isHidden())
        dialog->show();
    dialog->m_normalPos = dialog->pos();
    dialog->m_normalSize = dialog->size();
}

void MaximizeToScreen(QDlgSkin* dialog, bool fullScreen)
{
    if (dialog == nullptr)
        return;
    dialog->m_maximized = true;
    if (dialog->m_normalPos == QPoint(2147483647, 2147483647))
        dialog->m_normalPos = dialog->CalcCenteredPos();
    else
        dialog->m_normalPos = dialog->pos();
    const QSize preferred = dialog->CalcSkinSize();
    if (dialog->m_normalSize == QSize(0, 0) || !dialog->m_normalSize.isValid())
        dialog->m_normalSize = preferred;
    else
        dialog->m_normalSize = dialog->size();
    QScreen* screen = ScreenOf(dialog);
    const QRect target = fullScreen ? screen->geometry() : screen->availableGeometry();
    if (preferred.width() > target.width() || preferred.height() > target.height())
        dialog->setGeometry(QRect(target.topLeft(), preferred));
    else
        dialog->setGeometry(target);
    if (dialog->isHidden())
        dialog->show();
}

int ExecDialogOnScreen(QDialog* dialog, int screen)
{
    if (dialog == nullptr)
        return 0;
    dialog->setAttribute(Qt::WA_Moved, false);
    if (screen != 0)
        dialog->move(CentreOn(ScreenByNumber(screen)->availableGeometry(), dialog->size()));
    return LXGUI::LXModalHook::ExecDialog(dialog);
}

void SetRoundRectMask(QWidget* widget, int roundX, int roundY)
{
    if (widget == nullptr)
        return;
    QPainterPath path;
    path.addRoundedRect(QRectF(widget->rect()), roundX, roundY, Qt::RelativeSize);
    widget->setMask(QRegion(path.toFillPolygon().toPolygon(), Qt::OddEvenFill));
}
