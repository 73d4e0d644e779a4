#include "PlayBackCtrl/Query/localpicturethumbnail.h"

#include <QDateTime>

#include "PlayBackCtrl/DeviceRecordAndPicture/queryresultsshowview.h"
#include "PlayBackCtrl/LocalRecordAndPicture/graphicsverticallayout.h"
#include "PlayBackCtrl/LocalRecordAndPicture/localpictureitem.h"
#include "PlayBackCtrl/Query/localliststrips.h"
#include "View/Common/pixmapbuttonex.h"
#include "lxgui/lxsearchedit.h"

LocalPictureThumbnail::LocalPictureThumbnail(QWidget* parent)
    : LocalListFrame(parent, {"LocalPictureThumbnail", 220, 494, 40, "showArea", true}, -1)
{
    connect(m_layout, &GraphicsVerticalLayout::SignalVisibleItemChange, this,
            &LocalPictureThumbnail::OnVisibleItemChange);
    connect(m_btnRefresh, &QPushButton::clicked, this, &LocalPictureThumbnail::OnRefreshFileList);
    connect(m_view, &QueryResultsShowView::SignalClickedItem, this, &LocalPictureThumbnail::OnShowPicture);
    connect(m_searchEdit, &LXGUI::LXSearchEdit::SignalSearchBtnClicked, this,
            &LocalPictureThumbnail::OnClickFilterSearchBtn);
}

void LocalPictureThumbnail::SetPictures(const std::map<int, Nexa::LocalPictureInfo_t>& pictures)
{
    m_pictures = pictures;
    FillItems();
    emit SignalShowPicture(-1);
}

void LocalPictureThumbnail::FillItems()
{
    m_view->ClearGraphicsViewItems();
    const QPixmap icon = QPixmap(QStringLiteral("./Skin/theme1/playback/Device_Picture.png")).copy(0, 0, 16, 16);
    const QPixmap preview =
        icon.isNull() ? QPixmap() : icon.scaled(176, 110, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    for (const auto& entry : m_pictures) {
        const Nexa::LocalPictureInfo_t& picture = entry.second;
        const QString fileName = QString::fromUtf8(picture.szFileName);
        const QString second = QString::fromUtf8(picture.szTitle1) + QString::fromUtf8(picture.szTitle2);
        const QString time =
            QDateTime::fromSecsSinceEpoch(picture.nTime).toString(QStringLiteral("yyyy/MM/dd hh:mm:ss"));
        const QString size =
            QString::number(float(picture.nFileSize) / 1024 / 1024, 'f', 1) + QStringLiteral("MB");
        auto* item = new LocalPictureItem(0, 0, 180, 184);
        item->setPen(QColor(58, 62, 67));
        item->SetTexts(fileName, second, time, size);
        item->SetPicture(preview);
        item->SetPicturePath(QString::fromUtf8(picture.szDirectory) + QLatin1Char('/') + fileName);
        item->SetIcon(icon);
        m_layout->AddItem(item);
    }
    m_view->ApplyItemMode();
}

void LocalPictureThumbnail::OnRefreshFileList()
{
    m_view->ClearGraphicsViewItems();
    m_pictures.clear();
    m_searchEdit->ClearTextContent();
    m_layout->SetFilterText(QString(), false);
    emit SignalRefreshLocalPicture();
}

void LocalPictureThumbnail::OnShowPicture(QGraphicsItem*, int iPictureID)
{
    emit SignalShowPicture(iPictureID);
}

void LocalPictureThumbnail::OnClickFilterSearchBtn(QString& text)
{
    m_layout->SetFilterText(text, true);
    emit SignalShowPicture(text.isEmpty() ? m_currentItem : -1);
}

void LocalPictureThumbnail::OnVisibleItemChange(std::vector<int> items)
{
    bool current = false;
    for (int shown : items)
        current = current || shown == m_currentItem;
    if (current)
        SelectItem(m_currentItem);
    else
        m_currentItem = -1;
    emit SignalVisibleItemChange(items);
}
