#pragma once

#include <functional>
#include <vector>

#include <QList>
#include <QSet>
#include <QString>

#include "lxgui/lxgraphicslayout.h"

// Stacks the result tiles of a view in one column, shows those that pass its filters in its display mode,
// keeps the scene as tall as the column and reports which tiles it shows. The tiles are not owned.
// Device record tiles can be handed over as a channel's promise: they count and keep their places in the
// column from then on, but are only made (hidden, into the scene) once something needs them: their channel
// is shown, or an item of theirs is asked for by index or in the full list. A long answer has far more tiles
// than the operator ever looks at.
class GraphicsVerticalLayout : public LXGUI::LXGraphicsLayout
{
    Q_OBJECT
public:
    explicit GraphicsVerticalLayout(QGraphicsView* view);
    ~GraphicsVerticalLayout() override;

    int AddItem(QGraphicsItem* item) override;
    // Adds the tiles in their order as AddItem does one by one.
    void AddItems(const QList<QGraphicsItem*>& items);
    // Promises the device record tiles of one channel, one per record type bit given, in that order, at
    // the end of the column; make gives exactly those tiles when first needed.
    void AddDeferredItems(const QString& channelId, std::vector<int> typeBits,
                          std::function<QList<QGraphicsItem*>()> make);
    // The tiles made so far, in column order: what the promised but unmade ones would add is their
    // default state (unticked and hidden).
    QList<QGraphicsItem*> MadeItems() const;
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
    // The promise holding that place of the column, null when none does.
    struct Deferred;
    Deferred* DeferredAt(int index) const;
    // Makes the promised tiles into their places, hidden, in the scene and in the display mode of the last
    // layout.
    void MakeDeferred(Deferred& deferred) const;
    void MakeAllDeferred() const;

    struct Deferred
    {
        int first = 0;                 // its first place in the column
        QString channelId;
        std::vector<int> typeBits;     // one per tile
        std::function<QList<QGraphicsItem*>()> make;
        bool made = false;
    };

    // Unmade promised tiles hold null places.
    mutable QList<QGraphicsItem*> m_items;
    mutable std::vector<Deferred> m_deferred;
    bool m_laidOut = false;   // a layout ran since the column was last emptied
    // The same tiles, for a membership test that does not walk the column.
    mutable QSet<QGraphicsItem*> m_itemSet;
    int m_mode = 0;
    int m_recordTypeMask = -1;
    QString m_channelId;
    QString m_filterText;
};
