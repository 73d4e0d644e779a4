#pragma once

#include <QHash>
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

    // Whether the cell shows nothing but one line of text, which is what this cache draws.
    static bool IsPlainText(const QStyleOptionViewItem& option);

    // Draws the option's cell: its panel (background, border, selection) by the style, and its text
    // from the cache. The option comes filled in, as QStyledItemDelegate::initStyleOption leaves it.
    void Paint(QPainter* painter, const QStyleOptionViewItem& option);

    int Size() const { return m_texts.size(); }

private:
    const QStaticText& Prepared(const QStyleOptionViewItem& option, const QString& text, int width);

    int m_capacity;
    QHash<QString, QStaticText> m_texts;
};
