#pragma once

#include <QFont>
#include <QHash>
#include <QRect>
#include <QStaticText>
#include <QString>

class QPainter;
class QStyleOptionViewItem;

// Draws an item view cell's one line of text as the style would, from laid-out text kept between
// paints. A busy table repaints the same texts again and again as its rows move, and laying out and
// eliding each one again is most of what drawing a cell costs.
class ItemTextCache
{
public:
    explicit ItemTextCache(int capacity = 4096);

    // Whether the cell shows nothing but one line of text or nothing at all (a cell under a row's
    // buttons), which is what this cache draws.
    static bool IsPlainText(const QStyleOptionViewItem& option);

    // Draws the option's cell: its panel (background, border, selection) by the style, and its text
    // from the cache. The option comes filled in, as QStyledItemDelegate::initStyleOption leaves it.
    void Paint(QPainter* painter, const QStyleOptionViewItem& option);


    struct TextKey
    {
        QString text;
        QFont font;
        int width;
        int layout;
        bool operator==(const TextKey& other) const
        {
            return width == other.width && layout == other.layout && text == other.text && font == other.font;
        }
    };
    struct PlaceKey
    {
        QSize size;
        int state;
        bool operator==(const PlaceKey& other) const { return size == other.size && state == other.state; }
    };

private:
    const QStaticText& Prepared(const QStyleOptionViewItem& option, int width);
    QRect TextRect(const QStyleOptionViewItem& panel);

    int m_capacity;
    QHash<TextKey, QStaticText> m_texts;
    // Where the style puts a cell's text inside the cell, by the cell's size and state: the same for
    // every row of a column.
    QHash<PlaceKey, QRect> m_places;
};

uint qHash(const ItemTextCache::TextKey& key, uint seed = 0);
uint qHash(const ItemTextCache::PlaceKey& key, uint seed = 0);
