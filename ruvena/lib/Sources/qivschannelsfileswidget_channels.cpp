// What giving files to channels means on the file page: the channel tree's rules call these.
#include "qivschannelsfileswidget.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTreeWidget>

QList<void*> QIvsChannelsFilesWidget::SelectedSources()
{
    QList<void*> sources;
    const QList<QTreeWidgetItem*> selected = m_trMediaFiles->selectedItems();
    for (QTreeWidgetItem* item : selected) {
        const quintptr address = quintptr(item->data(0, Qt::UserRole).toULongLong());
        for (IvsMediaFileInfo& file : m_mediaFiles) {
            if (quintptr(&file) == address && !sources.contains(&file))
                sources.append(&file);
        }
    }
    return sources;
}

bool QIvsChannelsFilesWidget::Holds(const IvsChannelSource& channel, void* source) const
{
    return source && channel.link == source;
}

void QIvsChannelsFilesWidget::Release(IvsChannelSource& channel, QTreeWidgetItem* item)
{
    // The tooltip keeps what the tree was built with.
    channel.link = nullptr;
    channel.source.bEnable = 0;
    item->setText(0, m_channelTree.ItemText(channel));
}

void QIvsChannelsFilesWidget::Assign(void* source, IvsChannelSource& channel, QTreeWidgetItem* item)
{
    channel.link = source;
    channel.source.bEnable = 1;
    item->setText(0, m_channelTree.ItemText(channel));
}

QString QIvsChannelsFilesWidget::LinkDescription(const IvsChannelSource& channel) const
{
    const auto* file = static_cast<const IvsMediaFileInfo*>(channel.link);
    return file ? FileNameOfPath(PathOf(*file)) : QString();
}

void QIvsChannelsFilesWidget::ShowDetails(QTreeWidgetItem* current)
{
    IvsChannelSource* channel = QIvsChannelTree::ChannelOf(current);
    if (!channel) {
        m_ckIVSEnable->setEnabled(false);
        m_ckIVSEnable->setChecked(false);
        m_edtFileName->clear();
        m_edtFilePath->clear();
        return;
    }
    m_ckIVSEnable->setEnabled(true);
    m_ckIVSEnable->setChecked(channel->source.bEnable != 0);
    if (const auto* file = static_cast<const IvsMediaFileInfo*>(channel->link)) {
        const QString path = PathOf(*file);
        m_edtFileName->setText(FileNameOfPath(path));
        m_edtFilePath->setText(path);
    } else {
        m_edtFileName->clear();
        m_edtFilePath->clear();
    }
}
