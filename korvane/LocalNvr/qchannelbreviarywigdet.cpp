/*
 * Rebuilds a grid of channel tiles from parallel lists of channels and names, and carries ticks
 * between those tiles, the channel list beside it and whoever listens for the select summary. A
 * tile's tick arrives in OnCheckBoxClicked, which copies it to the list and then reports the
 * summary; a tick made in the list comes back through SetCheckState. The layout is the sole record
 * of which tiles exist, so lookups walk it.
 */
#include "LocalNvr/qchannelbreviarywigdet.h"

#include <QStackedWidget>

#include "LocalNvr/channelmgrlayout.h"
#include "LocalNvr/qchannelitem.h"
#include "LocalNvr/qchannellistwidget.h"

QChannelBreviaryWigdet::QChannelBreviaryWigdet(QWidget* parent)
    : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("QChannelBreviaryWigdet"));
    resize(581, 427);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    m_layout = new ChannelMgrLayout(10, 10);
    m_layout->setContentsMargins(20, 20, 20, 20);
    setLayout(m_layout);
}

QChannelBreviaryWigdet::~QChannelBreviaryWigdet() = default;

QList<QChannelItem*> QChannelBreviaryWigdet::Tiles() const
{
    QList<QChannelItem*> tiles;
    for (int n = 0; n < m_layout->count(); ++n) {
        if (auto* tile = qobject_cast<QChannelItem*>(m_layout->itemAt(n)->widget()))
            tiles.append(tile);
    }
    return tiles;
}

void QChannelBreviaryWigdet::SetChannels(const std::vector<int>& channels, const std::vector<QString>& names)
{
    // takeAt hands over the layout item but not its widget, so both are deleted; it returns null
    // once the layout is empty.
    while (QLayoutItem* item = m_layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (channels.empty() || names.empty() || channels.size() != names.size())
        return;
    for (size_t i = 0; i < channels.size(); ++i) {
        auto* tile = new QChannelItem(channels[i]);
        tile->SetText(names[i]);
        connect(tile, &QChannelItem::SignalCheckBoxClicked, this, &QChannelBreviaryWigdet::OnCheckBoxClicked);
        connect(tile, &QChannelItem::SignalRefreshSnapshot, this, &QChannelBreviaryWigdet::SignalRefreshSnapshot);
        m_layout->addWidget(tile);
    }
}

void QChannelBreviaryWigdet::SetSnapshot(int iChannel, QImage image)
{
    for (QChannelItem* tile : Tiles()) {
        if (tile->GetChannel() == iChannel) {
            tile->SetSnapshot(QPixmap::fromImage(image));
            return;
        }
    }
}

void QChannelBreviaryWigdet::SetCheckState(int state, int iChannel)
{
    for (QChannelItem* tile : Tiles()) {
        // Skipping a tile that already has the state ends the mirroring: the list sets the tile,
        // the tile reports back, and the list then finds nothing to change.
        if (tile->GetChannel() == iChannel && tile->GetCheckState() != state) {
            tile->SetCheckState(state);
            return;
        }
    }
}

void QChannelBreviaryWigdet::SetAllCheckState(int state)
{
    for (QChannelItem* tile : Tiles()) {
        if (tile->GetCheckState() != state)
            tile->SetCheckState(state);
    }
}

int QChannelBreviaryWigdet::GetSelectState() const
{
    const QList<QChannelItem*> tiles = Tiles();
    int checked = 0;
    for (const QChannelItem* tile : tiles)
        checked += tile->GetCheckState() == Qt::Checked ? 1 : 0;
    if (checked == 0)
        return 0;
    // The results match Qt::CheckState: with three tiles, two ticked give 1, Qt::PartiallyChecked,
    // and three give 2, Qt::Checked.
    return checked == tiles.size() ? 2 : 1;
}

void QChannelBreviaryWigdet::OnCheckBoxClicked(int state, int index)
{
    if (auto* stack = qobject_cast<QStackedWidget*>(parentWidget())) {
        if (auto* list = qobject_cast<QChannelListWidget*>(stack->widget(1)))
            list->SetCheckState(state, index);
    }
    emit SignalSelectAllState(GetSelectState());
}
