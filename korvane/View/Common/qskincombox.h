#pragma once

#include <QColor>
#include <QPixmap>
#include <QStyledItemDelegate>

#include "lxgui/lxcombobox.h"

// Gives every row of a combo box's list the height of 20 pixels.
class QCmbSizeDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit QCmbSizeDelegate(QObject* parent = nullptr);
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// The client's skinned combo box: a background and a four-state arrow from skin images, the current text
// in a colour of its own, and a drop-down list wide enough for its longest entry. Without images it looks
// like a plain combo box.
class QSkinCombox : public LXGUI::LXComboBox
{
    Q_OBJECT
public:
    explicit QSkinCombox(QWidget* parent = nullptr);
    ~QSkinCombox() override;

    void SetBackgroundPixmap(const QPixmap& pixmap) { m_background = pixmap; }
    void SetArrowPixmap(const QPixmap& strip);
    void SetArrowPixmaps(const QPixmap& normal, const QPixmap& hover, const QPixmap& pressed, const QPixmap& disabled);
    void SetColor(const QColor& color) { m_textColor = color; }

    int PaintState() const { return m_state; }
    QPixmap ArrowPixmap(int slot) const { return m_arrows[slot]; }
    // The arrow image the next paint uses; empty when the plain look is painted.
    QPixmap CurrentArrow() const;

    void showPopup() override;
    void hidePopup() override;

signals:
    void sgnMousePress();
    void sgnMouseLeave();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void SetState(int state);
    bool IsListActive() const;

    int m_state = 0;
    QPixmap m_arrows[4];
    QPixmap m_background;
    QColor m_textColor;
    int m_textIndent = 6;
};
