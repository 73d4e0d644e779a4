#pragma once

#include <QList>
#include <QString>

class QTreeWidgetItem;
struct IvsChannelSource;

// What a source page does for the shared channel tree's set and remove rules (QIvsChannelTree): which
// sources the user selected, whether a channel uses one of them, and how a channel is given or loses a
// source. A source is whatever the page selects from (a tree item, a file record), passed as an address.
class IvsChannelSourceSteps
{
public:
    virtual ~IvsChannelSourceSteps() = default;

    // The selected sources in selection order, none twice.
    virtual QList<void*> SelectedSources() = 0;
    virtual bool Holds(const IvsChannelSource& channel, void* source) const = 0;
    // The channel loses its source: link cleared, enable flag false, item text without link.
    virtual void Release(IvsChannelSource& channel, QTreeWidgetItem* item) = 0;
    // The channel gets the source (replacing what it had): link set, enable flag true, item text with it.
    virtual void Assign(void* source, IvsChannelSource& channel, QTreeWidgetItem* item) = 0;
    // The detail fields for the current item (null, the root or a channel).
    virtual void ShowDetails(QTreeWidgetItem* current) = 0;
    // What follows "%1:" in a linked channel's item text.
    virtual QString LinkDescription(const IvsChannelSource& channel) const = 0;
    // Page-specific looks of a channel item as the tree is built (icons).
    virtual void DecorateItem(QTreeWidgetItem* item, const IvsChannelSource& channel) { Q_UNUSED(item); Q_UNUSED(channel); }
};
