#pragma once

#include <QWidget>

class FavoriteTree;
namespace LXGUI {
class LXSearchEdit;
}

// The favourites panel of the video-wall page: a search field above the favourites tree, turning the tree's
// preview and stream choices into the three signals the page listens to.
class FavoriteTreeCtrl : public QWidget
{
    Q_OBJECT
public:
    explicit FavoriteTreeCtrl(QWidget* parent = nullptr);

    // Builds the search field and the tree (which reads Favorite.xml). Called once.
    void Init();
    FavoriteTree* Tree() const { return m_tree; }
    LXGUI::LXSearchEdit* SearchEdit() const { return m_search; }

signals:
    void signalFavoritePreview(qint64 channelId, int channelType);
    // stream 0 main, 1 first assist, 2 second assist
    void signalFavoriteStreamType(qint64 channelId, int channelType, int stream);
    // GroupID 0 stands for the default favourite
    void singalGroupStream(int groupId, int stream);

public slots:
    void OnFavoritePreview(qint64 channelId, int channelType);
    void OnMainStreamVideo(qint64 channelId, int channelType);
    void OnAssistStreamVideo(qint64 channelId, int channelType);
    void OnAssistStream2Video(qint64 channelId, int channelType);
    void OnGroupMainStreamVideo(int groupId, int stream);

private:
    FavoriteTree* m_tree = nullptr;
    LXGUI::LXSearchEdit* m_search = nullptr;
};
