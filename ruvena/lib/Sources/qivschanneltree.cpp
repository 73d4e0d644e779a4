#include "Sources/qivschanneltree.h"

#include <QTreeWidget>
#include <QTreeWidgetItem>

#include "Sources/ivschannelsource.h"
#include "Sources/ivschannelsourcesteps.h"

QIvsChannelTree::QIvsChannelTree(IvsChannelSourceSteps* steps) : m_steps(steps)
{
}

void QIvsChannelTree::Build(const QString& rootName, const QIcon& rootIcon, const QList<IvsChannelSource*>& channels)
{
    if (!m_tree)
        return;
    m_tree->clear();
    auto* root = new QTreeWidgetItem(m_tree);
    root->setText(0, rootName);
    root->setToolTip(0, rootName);
    root->setIcon(0, rootIcon);
    for (IvsChannelSource* channel : channels) {
        auto* item = new QTreeWidgetItem(root);
        item->setData(0, Qt::UserRole, QVariant::fromValue<quint64>(reinterpret_cast<quintptr>(channel)));
        item->setText(0, ItemText(*channel));
        item->setToolTip(0, channel->link ? item->text(0) : QString());
        m_steps->DecorateItem(item, *channel);
    }
    m_tree->expandAll();
    if (root->childCount() > 0)
        m_tree->setCurrentItem(root->child(0));
}

QTreeWidgetItem* QIvsChannelTree::Root() const
{
    return m_tree && m_tree->topLevelItemCount() > 0 ? m_tree->topLevelItem(0) : nullptr;
}

QList<QTreeWidgetItem*> QIvsChannelTree::ChannelItems() const
{
    QList<QTreeWidgetItem*> items;
    if (QTreeWidgetItem* root = Root())
        for (int i = 0; i < root->childCount(); ++i)
            items.append(root->child(i));
    return items;
}

IvsChannelSource* QIvsChannelTree::ChannelOf(const QTreeWidgetItem* item)
{
    if (!item || !item->parent())
        return nullptr;
    return reinterpret_cast<IvsChannelSource*>(quintptr(item->data(0, Qt::UserRole).toULongLong()));
}

QString QIvsChannelTree::ItemText(const IvsChannelSource& channel) const
{
    const QString description = channel.link ? m_steps->LinkDescription(channel) : tr("None");
    return QStringLiteral("%1:").arg(channel.channel + 1) + description;
}

void QIvsChannelTree::SetCurrentEnabled(bool enabled)
{
    if (IvsChannelSource* channel = ChannelOf(m_tree ? m_tree->currentItem() : nullptr))
        channel->source.bEnable = enabled ? 1 : 0;
}

void QIvsChannelTree::SetSources()
{
    QTreeWidgetItem* current = m_tree ? m_tree->currentItem() : nullptr;
    if (!current)
        return;
    const QList<void*> sources = m_steps->SelectedSources();
    const QList<QTreeWidgetItem*> items = ChannelItems();
    const int count = items.size();
    const int n = sources.size();

    for (void* source : sources)
        for (QTreeWidgetItem* item : items) {
            IvsChannelSource* channel = ChannelOf(item);
            if (channel && m_steps->Holds(*channel, source))
                m_steps->Release(*channel, item);
        }

    if (!current->parent()) {
        int k = 0;
        for (QTreeWidgetItem* item : items) {
            if (k >= n)
                break;
            IvsChannelSource* channel = ChannelOf(item);
            if (channel && !channel->link)
                m_steps->Assign(sources.at(k++), *channel, item);
        }
        return;
    }

    const int e = items.indexOf(current);
    if (e < 0 || count == 0)
        return;
    const int used = qMin(count, n);
    for (int j = 0; j < used; ++j) {
        QTreeWidgetItem* item = items.at((e + j) % count);
        if (IvsChannelSource* channel = ChannelOf(item))
            m_steps->Assign(sources.at(j), *channel, item);
    }
    MakeCurrent(items.at((e + used) % count), current);
}

void QIvsChannelTree::RemoveSources(bool releaseUnlinked)
{
    QTreeWidgetItem* current = m_tree ? m_tree->currentItem() : nullptr;
    if (!current)
        return;
    const QList<QTreeWidgetItem*> items = ChannelItems();
    if (!current->parent()) {
        for (QTreeWidgetItem* item : items) {
            IvsChannelSource* channel = ChannelOf(item);
            if (channel && (channel->link || releaseUnlinked))
                m_steps->Release(*channel, item);
        }
        return;
    }

    const int e = items.indexOf(current);
    IvsChannelSource* channel = ChannelOf(current);
    if (e < 0 || !channel)
        return;
    m_steps->Release(*channel, current);
    const int count = items.size();
    QTreeWidgetItem* next = current;
    for (int i = 1; i < count; ++i) {
        QTreeWidgetItem* item = items.at((e + i) % count);
        IvsChannelSource* candidate = ChannelOf(item);
        if (candidate && candidate->link) {
            next = item;
            break;
        }
    }
    MakeCurrent(next, current);
}

void QIvsChannelTree::MakeCurrent(QTreeWidgetItem* item, QTreeWidgetItem* before)
{
    if (item == before)
        m_steps->ShowDetails(item);
    else
        m_tree->setCurrentItem(item);
}
