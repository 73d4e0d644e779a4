#pragma once

#include <QCoreApplication>
#include <QIcon>
#include <QList>
#include <QString>

class QTreeWidget;
class QTreeWidgetItem;
class IvsChannelSourceSteps;
struct IvsChannelSource;

// The analyser's analysis channels in a source page's tree: a root named after the analyser and one item per
// channel record (the record's address in the user role), and the rules by which the page's set and remove
// buttons give sources to channels and take them away. A source is used by one channel at most.
class QIvsChannelTree
{
    Q_DECLARE_TR_FUNCTIONS(QIvsChannelTree)

public:
    explicit QIvsChannelTree(IvsChannelSourceSteps* steps);

    void SetTree(QTreeWidget* tree) { m_tree = tree; }
    QTreeWidget* Tree() const { return m_tree; }

    // Clears the tree and builds the root and one item per record in channel order, expanded; the first
    // channel item becomes current.
    void Build(const QString& rootName, const QIcon& rootIcon, const QList<IvsChannelSource*>& channels);

    QTreeWidgetItem* Root() const;
    QList<QTreeWidgetItem*> ChannelItems() const;
    // The record behind a channel item; null for the root, null or a foreign item.
    static IvsChannelSource* ChannelOf(const QTreeWidgetItem* item);
    // "%1:" with the channel number + 1, then the description, or "None" without a link.
    QString ItemText(const IvsChannelSource& channel) const;

    // The enable box was clicked: the current channel's enable flag follows it (never the root).
    void SetCurrentEnabled(bool enabled);
    // The set button: the selected sources go to the channels (see the source pages).
    void SetSources();
    // The remove button. With the root current: releaseUnlinked false releases the channels that have a
    // source, true every channel.
    void RemoveSources(bool releaseUnlinked);

private:
    void MakeCurrent(QTreeWidgetItem* item, QTreeWidgetItem* before);

    IvsChannelSourceSteps* m_steps = nullptr;
    QTreeWidget* m_tree = nullptr;
};
