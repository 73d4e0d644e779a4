#pragma once

#include <QIcon>
#include <QList>
#include <QWidget>

namespace LXGUI {

// A narrow vertical strip of icon buttons, one entry per row, one of them current. A click on an enabled
// entry reports it and makes it current; a disabled entry neither reacts nor can be made current by a
// click. Each entry shows its icon (normal, hovered with the active mode, current with the selected mode,
// disabled greyed) and, when it has one, its text under the icon.
class LXToolListView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kItemHeight = 40;

    explicit LXToolListView(QWidget* parent = nullptr);
    ~LXToolListView() override;

    // Appends an entry; answers its index.
    int AddItem(const QIcon& icon, const QString& text);
    void SetItemToolTip(int index, const QString& text);
    // Makes the entry current (out-of-range indexes are ignored); a change is reported.
    void SetCurrentIndex(int index);
    void SetItemEnabled(int index, bool enabled);

    int CurrentIndex() const { return m_current; }
    int Count() const { return m_items.size(); }
    QString GetItemText(int index) const;
    QString GetItemToolTip(int index) const;
    QIcon GetItemIcon(int index) const;
    bool IsItemEnabled(int index) const;
    // The entry at a point of the strip, -1 for none.
    int IndexAt(const QPoint& pos) const;
    QRect ItemRect(int index) const;

    QSize sizeHint() const override;

signals:
    // The current entry changed (by a click or by SetCurrentIndex).
    void SignalCurrentIndexChanged(int index);
    // An enabled entry was clicked, current or not.
    void SignalClickedItem(int index);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    struct Item
    {
        QIcon icon;
        QString text;
        QString toolTip;
        bool enabled = true;
    };
    bool IsValid(int index) const { return index >= 0 && index < m_items.size(); }

    QList<Item> m_items;
    int m_current = -1;
    int m_hover = -1;
};

} // namespace LXGUI
