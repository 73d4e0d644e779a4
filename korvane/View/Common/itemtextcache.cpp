/*
 * Paints a cell in two steps: the style draws the panel from a copy of the option without its
 * text, then the text goes on top as a QStaticText. Two hashes serve the second step, one giving
 * the text's rectangle inside the cell, the other the elided and laid-out text for that width.
 * Each is filled on a miss and emptied whole once it holds m_capacity entries. Paint does not test
 * the cell itself, so IsPlainText has to be asked first.
 */
#include "View/Common/itemtextcache.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTextOption>

ItemTextCache::ItemTextCache(int capacity) : m_capacity(qMax(1, capacity))
{
}

bool ItemTextCache::IsPlainText(const QStyleOptionViewItem& option)
{
    const auto features = option.features;
    if (features & (QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration
                    | QStyleOptionViewItem::WrapText))
        return false;
    if (option.state & QStyle::State_Editing)
        return false;
    // Line breaks and tabs are laid out by the style's own rules; keep those cells on its path.
    for (const QChar c : option.text) {
        if (c == QLatin1Char('\n') || c == QChar::LineSeparator || c == QLatin1Char('\t'))
            return false;
    }
    return true;
}

void ItemTextCache::Paint(QPainter* painter, const QStyleOptionViewItem& option)
{
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    QStyleOptionViewItem panel(option);
    // Left in, the text would be drawn twice, once by the style and once from the cache.
    panel.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &panel, painter, widget);
    if (option.text.isEmpty())
        return;

    // Where the style would put the text (its item text rectangle does not depend on the text when the
    // cell has no check box or icon), and in which colour.
    const QRect textRect = TextRect(panel).translated(option.rect.topLeft());
    if (textRect.width() <= 0 || textRect.height() <= 0)
        return;
    // Disabled wins over inactive: a disabled cell keeps the disabled colours whether or not its
    // window is active.
    QPalette::ColorGroup group = option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(option.state & QStyle::State_Active))
        group = QPalette::Inactive;
    const QPalette::ColorRole role =
        option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text;

    // The reference points into m_texts and holds only until that hash next changes, so it must
    // not be kept beyond this paint.
    const QStaticText& text = Prepared(option, textRect.width());
    const QSize size(textRect.width(), qCeil(text.size().height()));
    // Only the vertical alignment counts here, as the box is as wide as textRect and the
    // horizontal one is in the prepared layout. A text 16 high, centred in a rectangle 30 high,
    // starts 7 below its top.
    const QRect placed = QStyle::alignedRect(option.direction, option.displayAlignment & Qt::AlignVertical_Mask,
                                             size, textRect);
    painter->save();
    painter->setClipRect(option.rect);
    painter->setFont(option.font);
    painter->setPen(option.palette.color(group, role));
    painter->drawStaticText(placed.topLeft(), text);
    painter->restore();
}

QRect ItemTextCache::TextRect(const QStyleOptionViewItem& panel)
{
    constexpr int kStates = QStyle::State_Enabled | QStyle::State_Active | QStyle::State_Selected
                            | QStyle::State_MouseOver | QStyle::State_HasFocus;
    // The three parts of the number must not overlap: the masked state flags lie below bit 20, the
    // features start there and the position at bit 28. Masking keeps other state flags from making
    // entries of their own.
    const PlaceKey key{panel.rect.size(),
                       int(panel.state & kStates) | int(panel.features) << 20 | int(panel.viewItemPosition) << 28};
    auto it = m_places.constFind(key);
    if (it != m_places.constEnd())
        return it.value();
    if (m_places.size() >= m_capacity)
        m_places.clear();
    const QWidget* widget = panel.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    // Kept relative to the cell, so that rows at any height share one entry; Paint moves it back.
    // For a cell at x 200 and a margin of 3, a style rectangle starting at 200 is stored as
    // starting at 3.
    const QRect place = style->subElementRect(QStyle::SE_ItemViewItemText, &panel, widget)
                            .adjusted(margin, 0, -margin, 0)
                            .translated(-panel.rect.topLeft());
    return m_places.insert(key, place).value();
}

const QStaticText& ItemTextCache::Prepared(const QStyleOptionViewItem& option, int width)
{
    const QString& text = option.text;
    // The width belongs to the key because eliding depends on it: a resized column gets new
    // entries.
    const TextKey key{text, option.font, width,
                      int(option.displayAlignment) | int(option.textElideMode) << 16 | int(option.direction) << 24};
    auto it = m_texts.constFind(key);
    if (it != m_texts.constEnd())
        return it.value();
    // A full cache starts again rather than tracking use: a table's page of texts is filled again within
    // one paint, and a cache this size holds many pages.
    if (m_texts.size() >= m_capacity)
        m_texts.clear();

    const QFontMetrics metrics(option.font);
    const QString shown = metrics.horizontalAdvance(text) > width
                              ? metrics.elidedText(text, option.textElideMode, width)
                              : text;
    QTextOption layout;
    // ManualWrap breaks only at line breaks, so the text stays on one line although a width is set
    // below. That width is what the horizontal alignment works in.
    layout.setWrapMode(QTextOption::ManualWrap);
    layout.setTextDirection(option.direction);
    layout.setAlignment(QStyle::visualAlignment(option.direction, option.displayAlignment));
    QStaticText prepared(shown);
    prepared.setTextFormat(Qt::PlainText);
    prepared.setTextOption(layout);
    prepared.setTextWidth(width);
    // Laid out here for the font that Paint sets on its painter; drawing with another font would
    // lay the text out again.
    prepared.prepare(QTransform(), option.font);
    return m_texts.insert(key, prepared).value();
}

uint qHash(const ItemTextCache::TextKey& key, uint seed)
{
    // Keys that collide are told apart by operator==, so the hash only has to spread them.
    return qHash(key.text, seed) ^ qHash(key.font, seed) ^ uint(key.width * 31 + key.layout);
}

uint qHash(const ItemTextCache::PlaceKey& key, uint seed)
{
    return qHash(key.size.width() * 4099 + key.size.height(), seed) ^ uint(key.state);
}
