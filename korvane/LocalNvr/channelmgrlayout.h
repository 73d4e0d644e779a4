#pragma once

#include <QLayout>
#include <QList>

// A flow layout of equal tiles in rows. When the tiles do not all fit in one row, the horizontal gap grows
// so that the columns spread over the whole width.
class ChannelMgrLayout : public QLayout
{
public:
    ChannelMgrLayout(QWidget* parent, int hSpacing, int vSpacing);
    ChannelMgrLayout(int hSpacing, int vSpacing);
    ~ChannelMgrLayout() override;

    // Takes every item out without deleting it.
    void RemoveAllItems();

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override;
    void setGeometry(const QRect& rect) override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

private:
    int ArrangeItems(const QRect& rect, bool place) const;

    QList<QLayoutItem*> m_items;
    int m_hSpacing;
    int m_vSpacing;
};
