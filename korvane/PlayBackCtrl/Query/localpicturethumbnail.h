#pragma once

#include <map>
#include <vector>

#include <QFrame>

#include "nexa/imagiolocalfiles.h"

class GraphicsVerticalLayout;
class PixmapButtonEx;
class QButtonGroup;
class QGraphicsItem;
class QueryResultsShowView;
namespace LXGUI {
class LXSearchEdit;
}

// The list of local pictures, as thumbnails or as a compact list, with a text filter and a refresh; a click
// asks the page to show that picture.
class LocalPictureThumbnail : public QFrame
{
    Q_OBJECT
public:
    explicit LocalPictureThumbnail(QWidget* parent = nullptr);
    ~LocalPictureThumbnail() override;

    // Replaces the list with a query's pictures, keyed by picture number, and tells the page to show none.
    void SetPictures(const std::map<int, Nexa::LocalPictureInfo_t>& pictures);
    void SelectItem(int n);

    int CurrentItem() const { return m_currentItem; }
    int DisplayStyle() const { return m_style; }
    QueryResultsShowView* View() const { return m_view; }
    GraphicsVerticalLayout* Layout() const { return m_layout; }

signals:
    void SignalShowPicture(int iPictureID);
    void SignalVisibleItemChange(std::vector<int> vecItem);
    void SignalRefreshLocalPicture();

private slots:
    void OnShowThumbnailStyle();
    void OnShowFileListStyle();
    void OnRefreshFileList();
    void OnShowPicture(QGraphicsItem* pItem, int iPictureID);
    void OnClickFilterSearchBtn(QString& text);
    void OnVisibleItemChange(std::vector<int> items);
    void OnCurrentChanged(QGraphicsItem* pItem);

private:
    void SetupUi();
    void SetStyle(int style);
    void FillItems();

    PixmapButtonEx* m_btnThumbnail = nullptr;
    PixmapButtonEx* m_btnFileList = nullptr;
    PixmapButtonEx* m_btnRefresh = nullptr;
    QButtonGroup* m_buttonGroup = nullptr;
    LXGUI::LXSearchEdit* m_searchEdit = nullptr;
    QueryResultsShowView* m_view = nullptr;
    GraphicsVerticalLayout* m_layout = nullptr;

    std::map<int, Nexa::LocalPictureInfo_t> m_pictures;
    int m_style = 1;
    int m_currentItem = -1;
};
