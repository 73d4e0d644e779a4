#pragma once

#include <cstdint>

#include <QGraphicsView>

class QGraphicsItem;
namespace LXGUI {
class LXGraphicsLayout;
}

// The graphics view of a picture strip: it owns the scene and the strip layout and turns clicks and
// selection into signals naming strip items. The face and human-trait strips differ only in their scroll
// bars, their wheel and the picture counter a click is numbered by.
class HumanPicShowView : public QGraphicsView
{
    Q_OBJECT
public:
    ~HumanPicShowView() override;

    // Takes the layout (owned from then on) and lays out; null or the current one changes nothing.
    void SetLayout(LXGUI::LXGraphicsLayout* layout);
    LXGUI::LXGraphicsLayout* GetLayout() const { return m_layout; }
    void SetBackgroundBrush(const QBrush& brush);
    void SetShowStyle(int style);
    int ShowStyle() const { return m_showStyle; }
    // Hands the display style to the strip layout and lays out again.
    void ApplyShowStyle();
    // Removes and destroys every strip item.
    void ClearItems();

signals:
    void SignalCurrentChanged(QGraphicsItem* pItem);
    void SignalClickedItem(QGraphicsItem* pItem, int iIndex);
    void SignalDoubleClickedItem(QGraphicsItem* pItem, int iIndex);

public slots:
    void OnSelectionChanged();

protected:
    explicit HumanPicShowView(QWidget* parent);
    // The number of pictures of this strip numbered since the last clear.
    virtual int64_t PictureCounter() const = 0;

    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    LXGUI::LXGraphicsLayout* m_layout = nullptr;
    int m_showStyle = 1;
    bool m_selectionSignals = true;
};
