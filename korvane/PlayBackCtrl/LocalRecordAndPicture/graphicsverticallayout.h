#pragma once

#include <vector>

#include <QList>
#include <QSet>
#include <QString>

#include "lxgui/lxgraphicslayout.h"

// Stacks the result tiles of a view in one column, shows those that pass its filters in its display mode,
// keeps the scene as tall as the column and reports which tiles it shows. The tiles are not owned.
class GraphicsVerticalLayout : public LXGUI::LXGraphicsLayout
{
    Q_OBJECT
public:
    explicit GraphicsVerticalLayout(QGraphicsView* view);
    ~GraphicsVerticalLayout() override;

    int AddItem(QGraphicsItem* item) override;
    // Adds the tiles in their order as AddItem does one by one.
    void AddItems(const QList<QGraphicsItem*>& items);
    int InsertItem(const QPointF& position, QGraphicsItem* item) override;
    QGraphicsItem* ItemAt(int index) const override;
    int IndexAt(const QPointF& position) const override;
    int IndexOf(QGraphicsItem* item) const override;
    int Count() const override;
    QList<QGraphicsItem*> Items() const override;
    bool SwapItems(int first, int second) override;
    QRectF PlaceRect(const QPointF& position) const override;
    void Relayout() override;
    QGraphicsItem* ItemAtPos(const QPointF& scenePos) const override;

    // The three filters and the mode only take effect at the next Relayout.
    void SetItemMode(int mode) { m_mode = mode; }
    int ItemMode() const { return m_mode; }
    void SetRecordTypeMask(int mask) { m_recordTypeMask = mask; }
    void SetChannelId(const QString& channelId) { m_channelId = channelId; }
    void SetFilterText(const QString& text, bool relayout);
    QString FilterText() const { return m_filterText; }
    void SelectItem(int index);
    // Forgets every tile without touching it, then lays out (reporting no tile shown).
    void ClearItems();
    bool IsAllChecked() const;
    void GetCheckedIndexes(std::vector<int>& indexes) const;

signals:
    void SignalVisibleItemChange(std::vector<int> items);

private:
    // AddItem without setting the scene's rectangle: the rectangle the scene then needs (null when the
    // tile was not added).
    int PlaceItem(QGraphicsItem* item, QRectF* sceneRect);
    bool PassesFilterText(const QStringList& texts) const;

    QList<QGraphicsItem*> m_items;
    // The same tiles, for a membership test that does not walk the column.
    QSet<QGraphicsItem*> m_itemSet;
    int m_mode = 0;
    int m_recordTypeMask = -1;
    QString m_channelId;
    QString m_filterText;
};
