#pragma once

#include <map>
#include <vector>

#include <QFrame>
#include <QPixmap>

#include "nexa/imagiopicrec.h"

class GraphicsVerticalLayout;
class QGraphicsItem;
class QHBoxLayout;
class QToolButton;
class QVBoxLayout;
class QueryResultsShowView;
namespace LXGUI {
class LXSearchEdit;
}

// The widgets of the picture result panel, by their object names.
struct PictureQueryResultWgtForm
{
    QVBoxLayout* verticalLayout = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QToolButton* btnSelectAllSwitch = nullptr;
    QToolButton* btnSave = nullptr;
    LXGUI::LXSearchEdit* pSearchBarWdt = nullptr;
    QueryResultsShowView* pictureListInfo = nullptr;
};

// The slide-out list of the pictures a device query found: one item per picture, picture n being item n,
// with a text search, a select-all switch and a save button. It never fetches a picture: it tells its page
// which picture number to show, -1 to start again from the first one shown.
class PictureQueryResultWgt : public QFrame
{
    Q_OBJECT
public:
    explicit PictureQueryResultWgt(QWidget* parent = nullptr);
    ~PictureQueryResultWgt() override;

    void SetPictureList(const std::map<int, Nexa::PictureRecord>& pictures);
    void SelectPicture(int n);
    // Numbers of the checked items the search leaves shown, in list order.
    void GetCheckedPictures(std::vector<int>& pictures) const;

    int CurrentPicture() const { return m_currentPicture; }
    bool IsSelectAll() const { return m_selectAll; }
    GraphicsVerticalLayout* ItemLayout() const { return m_layout; }
    // The size text of an item: megabytes with one significant digit ("0.3MB", "5MB", "1e+01MB").
    static QString SizeText(qint64 bytes);

    PictureQueryResultWgtForm ui;

signals:
    void SignalDownLoadPicture(int iPictureID);
    void SignalVisibleItemChange(std::vector<int> vecItem);
    void SignalSelectAllPictureItems(bool bCheck);
    void SignalSaveDevicePictures();
    void SignalCheckedItem(int iPictureID, bool bChecked);

public slots:
    void OnDownloadPicture(QGraphicsItem* pItem, int iIndex);
    void OnClickFilterSearchBtn(QString& text);
    void OnVisibleItemChange(std::vector<int> vecItem);
    void OnCurrentChanged(QGraphicsItem* pItem);
    void OnSelectAllSwitchClicked();
    void OnSelectAllDevicePicture(bool bCheck);
    void OnCheckedPictureItem(int iPictureID, bool bCheck);

private:
    void SetupUi();
    void SetSelectAllState(bool on);

    GraphicsVerticalLayout* m_layout = nullptr;
    QPixmap m_itemIcon;
    QPixmap m_checkedBox;
    QPixmap m_uncheckedBox;
    std::map<int, Nexa::PictureRecord> m_pictures;
    int m_currentPicture = -1;
    bool m_selectAll = false;
};
