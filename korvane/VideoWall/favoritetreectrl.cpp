#include "VideoWall/favoritetreectrl.h"

#include <QVBoxLayout>

#include "VideoWall/favoritemanager.h"
#include "VideoWall/favoritetree.h"
#include "View/Common/damagedstorenotes.h"
#include "lxgui/lxsearchedit.h"

FavoriteTreeCtrl::FavoriteTreeCtrl(QWidget* parent)
    : QWidget(parent)
{
}

void FavoriteTreeCtrl::Init()
{
    m_search = new LXGUI::LXSearchEdit(this);
    m_tree = FavoriteManager::GetInstance()->CreateFavoriteTree(this);
    connect(m_tree, &FavoriteTree::signalPreview, this, &FavoriteTreeCtrl::OnFavoritePreview);
    connect(m_tree, &FavoriteTree::signalMainStreamVideo, this, &FavoriteTreeCtrl::OnMainStreamVideo);
    connect(m_tree, &FavoriteTree::signalAssitStreamVideo, this, &FavoriteTreeCtrl::OnAssistStreamVideo);
    connect(m_tree, &FavoriteTree::signalAssitStream2Video, this, &FavoriteTreeCtrl::OnAssistStream2Video);
    connect(m_tree, &FavoriteTree::signalGroupTreeStreamVideo, this, &FavoriteTreeCtrl::OnGroupMainStreamVideo);
    m_tree->setGeometry(0, 0, 200, 800);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_search);
    layout->addWidget(m_tree);
    connect(m_search, &LXGUI::LXSearchEdit::SignalSearchBtnClicked, m_tree, &FavoriteTree::OnBtnSearch);
    // The store was just read: a damaged file it set aside is the operator's to know of.
    ShowDamagedStoreNotes(this);
}

void FavoriteTreeCtrl::OnFavoritePreview(qint64 channelId, int channelType)
{
    emit signalFavoritePreview(channelId, channelType);
}

void FavoriteTreeCtrl::OnMainStreamVideo(qint64 channelId, int channelType)
{
    emit signalFavoriteStreamType(channelId, channelType, 0);
}

void FavoriteTreeCtrl::OnAssistStreamVideo(qint64 channelId, int channelType)
{
    emit signalFavoriteStreamType(channelId, channelType, 1);
}

void FavoriteTreeCtrl::OnAssistStream2Video(qint64 channelId, int channelType)
{
    emit signalFavoriteStreamType(channelId, channelType, 2);
}

void FavoriteTreeCtrl::OnGroupMainStreamVideo(int groupId, int stream)
{
    emit singalGroupStream(groupId, stream);
}
