/*
 * Draws a push button from pixmaps, one for each look: normal, hover, pressed, disabled and
 * checked. Two groups of these are held, filled from a strip or ready pixmaps, the first also from
 * single files, and m_firstGroup says which is shown. The mouse handlers change m_paintState,
 * whose change asks for a repaint, and paintEvent picks the matching slot or leaves an empty one
 * to QPushButton. Resizing rewrites the first group's pixmaps in place, with the two skin
 * functions that keep the corners unscaled.
 */
#include "View/Common/pixmapbuttonex.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTextOption>

#include "System/qsystem.h"

// Cuts source at center into four corners, sets them unscaled in the target's corners and fills
// the gaps by repeating the column and row just before the cut. A 20x10 source cut at (10, 5) for
// a 50x30 target repeats its column 9 over x 10 to 39 and its row 4 over y 5 to 24. The target
// must be at least as large as the source, or the corners overlap.
QPixmap StretchSkinPixmap(const QPixmap& source, const QSize& target, const QPoint& center)
{
    const int W = target.width();
    const int H = target.height();
    const int cx = center.x();
    const int cy = center.y();
    const int rw = source.width() - cx;
    const int bh = source.height() - cy;

    QPixmap result(target);
    result.fill(Qt::transparent);
    // An empty target gives a null pixmap, a null source a transparent one of the target's size.
    if (W <= 0 || H <= 0 || source.isNull())
        return result;

    QPainter painter(&result);
    painter.drawPixmap(0, 0, source, 0, 0, cx, cy);
    painter.drawPixmap(W - rw, 0, source, cx, 0, rw, cy);
    painter.drawPixmap(0, H - bh, source, 0, cy, cx, bh);
    painter.drawPixmap(W - rw, H - bh, source, cx, cy, rw, bh);

    // With a cut at 0 there is no column before it to repeat, so the gap stays transparent.
    if (cx >= 1) {
        const QPixmap topColumn = source.copy(cx - 1, 0, 1, cy);
        const QPixmap bottomColumn = source.copy(cx - 1, cy, 1, bh);
        for (int x = cx; x <= W - rw - 1; ++x) {
            painter.drawPixmap(x, 0, topColumn);
            painter.drawPixmap(x, H - bh, bottomColumn);
        }
    }
    if (cy >= 1) {
        const QPixmap leftRow = source.copy(0, cy - 1, cx, 1);
        const QPixmap rightRow = source.copy(cx, cy - 1, rw, 1);
        for (int y = cy; y <= H - bh - 1; ++y) {
            painter.drawPixmap(0, y, leftRow);
            painter.drawPixmap(W - rw, y, rightRow);
        }
    }
    if (W - rw - cx > 0 && H - bh - cy > 0 && cx >= 1 && cy >= 1) {
        // The pixel diagonally before the cut colours the whole middle, so a pattern or gradient
        // there is not carried on.
        const QColor fill = source.toImage().pixelColor(cx - 1, cy - 1);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(QRect(cx, cy, W - rw - cx, H - bh - cy), fill);
    }
    return result;
}

// Keeps the outer parts of source unscaled and leaves out its middle. From 20 columns to 13, hw is
// 6: columns 0 to 5 go left, 13 to 19 go right, and 6 to 12 are dropped. An odd size gives the
// extra pixel to the right or bottom part. The target must not be larger than the source.
QPixmap ShrinkSkinPixmap(const QPixmap& source, const QSize& target)
{
    const int W = target.width();
    const int H = target.height();
    QPixmap result(target);
    result.fill(Qt::transparent);
    if (W <= 0 || H <= 0 || source.isNull())
        return result;

    const int sw = source.width();
    const int sh = source.height();
    const int hw = W / 2;
    const int hh = H / 2;
    QPainter painter(&result);
    painter.drawPixmap(0, 0, source, 0, 0, hw, hh);
    painter.drawPixmap(hw, 0, source, sw - (W - hw), 0, W - hw, hh);
    painter.drawPixmap(0, hh, source, 0, sh - (H - hh), hw, H - hh);
    painter.drawPixmap(hw, hh, source, sw - (W - hw), sh - (H - hh), W - hw, H - hh);
    return result;
}

PixmapButtonEx::PixmapButtonEx(QWidget* parent) : QPushButton(parent)
{
    Init();
}

PixmapButtonEx::PixmapButtonEx(const QString& text, QWidget* parent) : QPushButton(text, parent)
{
    Init();
}

PixmapButtonEx::PixmapButtonEx(const QString& stripPath, const QString& text, QWidget* parent)
    : QPushButton(text, parent)
{
    Init();
    SetPixmapStrip(stripPath, 5);
}

void PixmapButtonEx::Init()
{
    setFont(QSystem::GetInstance()->m_AppFont);
    setFocusPolicy(Qt::ClickFocus);
}

// group must have room for all five slots, and the slices must come in slot order. Any count but 4
// or 5 leaves it unchanged. The division drops a remainder: a strip 103 wide cut in five gives
// slices of 20, and its last 3 columns go unused.
void PixmapButtonEx::CutStrip(const QPixmap& strip, int count, QPixmap* group)
{
    if (count != 5 && count != 4)
        return;
    const int sliceWidth = strip.width() / count;
    const int height = strip.height();
    for (int k = 0; k < count; ++k)
        group[k] = strip.copy(k * sliceWidth, 0, sliceWidth, height);
    // A strip of four has no checked image, so the hover one stands in for it.
    if (count == 4)
        group[SlotChecked] = group[SlotHover];
}

bool PixmapButtonEx::LoadStrip(const QString& path, int count, QPixmap* group)
{
    if (path.isEmpty())
        return false;
    QPixmap strip;
    if (!strip.load(path))
        return false;
    CutStrip(strip, count, group);
    return true;
}

void PixmapButtonEx::SetPixmapStrip(const QString& path, int count)
{
    if (LoadStrip(path, count, m_group1))
        update();
}

void PixmapButtonEx::SetSecondPixmapStrip(const QString& path)
{
    LoadStrip(path, 5, m_group2);
}

void PixmapButtonEx::SetPixmapFiles(const QString& normal, const QString& hover, const QString& pressed,
                                    const QString& disabled, const QString& checked)
{
    const QString paths[SlotCount] = {normal, hover, pressed, disabled, checked};
    for (int i = 0; i < SlotCount; ++i) {
        // An empty path keeps the slot's present image, while a file that cannot be loaded clears
        // the slot, and that look is then painted by QPushButton.
        if (paths[i].isEmpty())
            continue;
        QPixmap pixmap;
        if (!pixmap.load(paths[i]))
            pixmap = QPixmap();
        m_group1[i] = pixmap;
    }
    update();
}

void PixmapButtonEx::FillGroup(QPixmap* group, const QPixmap& normal, const QPixmap& hover, const QPixmap& pressed,
                               const QPixmap& disabled, const QPixmap& checked)
{
    group[SlotNormal] = normal;
    group[SlotHover] = hover;
    group[SlotPressed] = pressed;
    group[SlotDisabled] = disabled;
    group[SlotChecked] = checked;
}

bool PixmapButtonEx::SetPixmaps(const QPixmap& normal, const QPixmap& hover, const QPixmap& pressed,
                                const QPixmap& disabled, const QPixmap& checked)
{
    FillGroup(m_group1, normal, hover, pressed, disabled, checked);
    update();
    return true;
}

void PixmapButtonEx::SetSecondPixmaps(const QPixmap& normal, const QPixmap& hover, const QPixmap& pressed,
                                      const QPixmap& disabled, const QPixmap& checked)
{
    FillGroup(m_group2, normal, hover, pressed, disabled, checked);
}

void PixmapButtonEx::SwitchPixmapGroup(bool first)
{
    if (first == m_firstGroup)
        return;
    // Without a normal image in the second group the request is dropped and the present group
    // stays.
    if (m_group2[SlotNormal].isNull())
        return;
    m_firstGroup = first;
    update();
}

QPixmap PixmapButtonEx::GroupPixmap(bool first, int slot) const
{
    if (slot < 0 || slot >= SlotCount)
        return QPixmap();
    return first ? m_group1[slot] : m_group2[slot];
}

void PixmapButtonEx::FitToPixmap()
{
    // The resize reaches resizeEvent, which leaves the pixmaps alone when the hover image has this
    // same size.
    if (!m_group1[SlotNormal].isNull())
        resize(m_group1[SlotNormal].size());
}

void PixmapButtonEx::SetPaintState(int state)
{
    if (m_paintState == state)
        return;
    m_paintState = state;
    update();
}

void PixmapButtonEx::SetCheckedState(bool checked)
{
    // This flag is kept apart from QAbstractButton's own checked state, which is not set here. It
    // is remembered so that a release or a leave can return to the checked look after hover or
    // pressed replaced it.
    m_checked = checked;
    SetPaintState(checked ? StateChecked : StateNormal);
}

void PixmapButtonEx::SetTextPosition(int mode, int x, int y)
{
    m_textMode = mode;
    m_textX = x;
    m_textY = y;
}

void PixmapButtonEx::mousePressEvent(QMouseEvent* event)
{
    // The signals go out on the press, before the base class handles it, so their slots run ahead
    // of pressed(). Every button but the right one emits sgnLeftClicked.
    SetPaintState(StatePressed);
    if (event->button() == Qt::RightButton)
        emit sgnRightClicked(event);
    else
        emit sgnLeftClicked(event);
    QAbstractButton::mousePressEvent(event);
}

void PixmapButtonEx::mouseReleaseEvent(QMouseEvent* event)
{
    SetPaintState(m_checked ? StateChecked : StateHover);
    emit sgnReleased();
    QAbstractButton::mouseReleaseEvent(event);
}

void PixmapButtonEx::mouseMoveEvent(QMouseEvent* event)
{
    // Moves never reach the base class: a drag over the button must not re-arm its press.
    if (event->buttons() & Qt::LeftButton)
        emit sgnMove(event);
}

void PixmapButtonEx::enterEvent(QEvent* event)
{
    // With m_keepCheckedLook set, a button in its checked look neither turns to hover nor emits
    // sgnEnter; leaveEvent still emits sgnLeave, so the two signals need not come in pairs.
    if (!(m_keepCheckedLook && m_paintState == StateChecked)) {
        SetPaintState(StateHover);
        emit sgnEnter();
    }
    QWidget::enterEvent(event);
}

void PixmapButtonEx::leaveEvent(QEvent* event)
{
    SetPaintState(m_checked ? StateChecked : StateNormal);
    emit sgnLeave();
    QWidget::leaveEvent(event);
}

// Places the text by m_textMode, centred on each axis the mode does not set. In a 100x30 button a
// text box of 40x16 starts at x 30, y 7 when centred, at x 58 for TextRight and at y 12 for the
// bottom modes.
QRect PixmapButtonEx::TextRect(const QFontMetrics& metrics) const
{
    const int tw = metrics.horizontalAdvance(text()) + 1;
    const int th = metrics.height() + 1;
    const int W = width();
    const int H = height();
    int x = (W - tw) / 2;
    int y = (H - th) / 2;
    switch (m_textMode) {
    case TextLeft:
        x = 2;
        break;
    case TextRight:
        x = W - 2 - tw;
        break;
    case TextBottomCenter:
        y = H - th - 2;
        break;
    case TextBottomLeft:
        x = 2;
        y = H - th - 2;
        break;
    case TextCustom:
        // In this mode -1 means centred on that axis, so it cannot serve as a coordinate; m_textX
        // and m_textY are read in no other mode.
        x = m_textX == -1 ? (W - tw) / 2 : m_textX;
        y = m_textY == -1 ? (H - th) / 2 : m_textY;
        break;
    default:
        break;
    }
    return QRect(x, y, tw, th);
}

void PixmapButtonEx::paintEvent(QPaintEvent* event)
{
    const QPixmap* group = m_firstGroup ? m_group1 : m_group2;
    QPixmap image;
    // Disabled is tested first because m_paintState may still hold hover or pressed from before.
    if (!isEnabled()) {
        image = group[SlotDisabled];
    } else {
        switch (m_paintState) {
        case StateHover: image = group[SlotHover]; break;
        case StatePressed: image = group[SlotPressed]; break;
        case StateChecked: image = group[SlotChecked]; break;
        default: image = group[SlotNormal]; break;
        }
    }
    if (image.isNull()) {
        QPushButton::paintEvent(event);
        return;
    }

    QPainter painter(this);
    // Drawn into the whole button, so a pixmap of another size is scaled here; the second group
    // relies on this, as resizeEvent does not touch it.
    painter.drawPixmap(rect(), image);
    if (text().isEmpty())
        return;
    if (!isEnabled())
        painter.setPen(QColor(177, 177, 177, 255));
    else if (m_paintState == StateNormal)
        painter.setPen(m_normalTextColor);
    else
        painter.setPen(m_activeTextColor);
    // A default QTextOption aligns left, so the rectangle alone decides where the text starts.
    painter.drawText(TextRect(painter.fontMetrics()), text(), QTextOption());
}

void PixmapButtonEx::resizeEvent(QResizeEvent* event)
{
    QPushButton::resizeEvent(event);
    // The hover image's size stands for the whole first group. Once rescaled it is the reference
    // for the next resize, which therefore works on the scaled images, not on those first loaded.
    const QSize reference = m_group1[SlotHover].size();
    const QSize size = this->size();
    if (m_group1[SlotHover].isNull() || size == reference)
        return;
    if (size.width() >= reference.width() && size.height() >= reference.height()) {
        for (QPixmap& slot : m_group1) {
            if (!slot.isNull())
                slot = StretchSkinPixmap(slot, size, QPoint(slot.width() / 2, slot.height() / 2));
        }
    } else if (size.width() > reference.width() || size.height() > reference.height()) {
        // Larger on one axis and smaller on the other, such as 40x20 to 60x10, suits neither
        // function; the pixmaps stay and paintEvent scales them.
        return;
    } else {
        for (QPixmap& slot : m_group1) {
            if (!slot.isNull())
                slot = ShrinkSkinPixmap(slot, size);
        }
    }
}
