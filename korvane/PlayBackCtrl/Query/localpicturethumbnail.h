#pragma once

#include <map>
#include <vector>

#include "PlayBackCtrl/Query/locallistframe.h"
#include "nexa/imagiolocalfiles.h"

class QGraphicsItem;

// The list of local pictures, as thumbnails or as a compact list, with a text filter and a refresh; a click
// asks the page to show that picture.
class LocalPictureThumbnail : public LocalListFrame
{
    Q_OBJECT
public:
    explicit LocalPictureThumbnail(QWidget* parent = nullptr);

    // Replaces the list with a query's pictures, keyed by picture number, and tells the page to show none.
    void SetPictures(const std::map<int, Nexa::LocalPictureInfo_t>& pictures);

signals:
    void SignalShowPicture(int iPictureID);
    void SignalVisibleItemChange(std::vector<int> vecItem);
    void SignalRefreshLocalPicture();

private slots:
    void OnRefreshFileList();
    void OnShowPicture(QGraphicsItem* pItem, int iPictureID);
    void OnClickFilterSearchBtn(QString& text);
    void OnVisibleItemChange(std::vector<int> items);

private:
    void FillItems();

    std::map<int, Nexa::LocalPictureInfo_t> m_pictures;
};
