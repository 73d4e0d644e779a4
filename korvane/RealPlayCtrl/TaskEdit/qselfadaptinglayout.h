#pragma once

#include <QLayout>
#include <QList>

// A flow of equal tiles: rows are filled while one more tile fits with its gaps squeezed to half the
// spacing, every row but the last is spread from the left to the right margin, the last row stands under
// the columns of the row above, and a lone row keeps the nominal spacing.
class QSelfAdaptingLayout : public QLayout
{
public:
    QSelfAdaptingLayout(QWidget* parent, int margin, int hSpacing, int vSpacing);
    QSelfAdaptingLayout(int margin, int hSpacing, int vSpacing);
    ~QSelfAdaptingLayout() override;

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    // Height the items need at the rectangle's width; places them unless testOnly.
    virtual int doLayout(const QRect& rect, bool testOnly) const;

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override;
    void setGeometry(const QRect& rect) override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

    int horizontalSpacing() const;
    int verticalSpacing() const;
    int rowFreeWidth(const QList<QLayoutItem*>& row, int width) const;
    // gapTotal and count below 0 mean "not given".
    void layoutRow(const QList<QLayoutItem*>& row, int y, int width, bool capGaps, int gapTotal = -1,
                   int count = -1) const;

private:
    QList<QLayoutItem*> m_items;
    int m_hSpace;
    int m_vSpace;
};
