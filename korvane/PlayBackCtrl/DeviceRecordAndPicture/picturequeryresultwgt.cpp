#include "PlayBackCtrl/DeviceRecordAndPicture/picturequeryresultwgt.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "PlayBackCtrl/DeviceRecordAndPicture/queryresultsshowview.h"
#include "PlayBackCtrl/LocalRecordAndPicture/devicepictureitem.h"
#include "PlayBackCtrl/LocalRecordAndPicture/graphicsverticallayout.h"
#include "lxgui/lxsearchedit.h"

PictureQueryResultWgt::PictureQueryResultWgt(QWidget* parent)
    : QFrame(parent)
{
    SetupUi();

    m_layout = new GraphicsVerticalLayout(ui.pictureListInfo);
    m_layout->SetScenceMargins(0, 0, 0, 0);
    ui.pictureListInfo->SetGraphicsViewLayout(m_layout);

    m_itemIcon = QPixmap(QStringLiteral("./Skin/theme1/playback/Device_Picture.png")).copy(0, 0, 16, 16);
    m_checkedBox = QPixmap(QStringLiteral("./Skin/theme1/vudeve/checkbox_select.png")).copy(0, 0, 12, 12);
    m_uncheckedBox = QPixmap(QStringLiteral("./Skin/theme1/vudeve/checkbox_unselect.png")).copy(0, 0, 12, 12);

    connect(m_layout, &GraphicsVerticalLayout::SignalVisibleItemChange, this,
            &PictureQueryResultWgt::OnVisibleItemChange);
    connect(ui.pictureListInfo, &QueryResultsShowView::SignalClickedItem, this,
            &PictureQueryResultWgt::OnDownloadPicture);
    connect(ui.pictureListInfo, &QueryResultsShowView::SignalCheckedItem, this,
            &PictureQueryResultWgt::SignalCheckedItem);
    connect(ui.pictureListInfo, &QueryResultsShowView::SignalCheckedItem, this,
            &PictureQueryResultWgt::OnCheckedPictureItem);
    connect(ui.pictureListInfo, &QueryResultsShowView::SignalCurrentChanged, this,
            &PictureQueryResultWgt::OnCurrentChanged);
    connect(ui.pSearchBarWdt, &LXGUI::LXSearchEdit::SignalSearchBtnClicked, this,
            &PictureQueryResultWgt::OnClickFilterSearchBtn);
    connect(ui.btnSelectAllSwitch, &QToolButton::clicked, this, &PictureQueryResultWgt::OnSelectAllSwitchClicked);
    connect(this, &PictureQueryResultWgt::SignalSelectAllPictureItems, ui.pictureListInfo,
            &QueryResultsShowView::OnSelectAllDevicePicture);
    connect(this, &PictureQueryResultWgt::SignalSelectAllPictureItems, this,
            &PictureQueryResultWgt::OnSelectAllDevicePicture);
    connect(ui.btnSave, &QToolButton::clicked, this, &PictureQueryResultWgt::SignalSaveDevicePictures);
}

PictureQueryResultWgt::~PictureQueryResultWgt()
{
    // The list deletes its items as it goes; none of that may reach this half-destroyed panel.
    m_layout->disconnect(this);
    ui.pictureListInfo->disconnect(this);
}

void PictureQueryResultWgt::SetupUi()
{
    setObjectName(QStringLiteral("PictureQueryResultWgt"));
    setWindowTitle(QStringLiteral("PictureQueryResultWgt"));
    resize(691, 705);
    setAutoFillBackground(false);
    setWindowFilePath(QString());

    ui.verticalLayout = new QVBoxLayout(this);
    ui.verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    ui.verticalLayout->setSpacing(6);
    ui.verticalLayout->setContentsMargins(11, 11, 11, 11);
    ui.horizontalLayout = new QHBoxLayout;
    ui.horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    ui.horizontalLayout->setSpacing(6);
    auto toolButton = [this](const char* name) {
        auto* button = new QToolButton(this);
        button->setObjectName(QLatin1String(name));
        button->setFixedSize(18, 18);
        button->setCheckable(true);
        return button;
    };
    ui.btnSelectAllSwitch = toolButton("btnSelectAllSwitch");
    ui.btnSave = toolButton("btnSave");
    ui.pSearchBarWdt = new LXGUI::LXSearchEdit(this);
    ui.pSearchBarWdt->setObjectName(QStringLiteral("pSearchBarWdt"));
    ui.horizontalLayout->addWidget(ui.btnSelectAllSwitch);
    ui.horizontalLayout->addWidget(ui.btnSave);
    ui.horizontalLayout->addWidget(ui.pSearchBarWdt);
    ui.verticalLayout->addLayout(ui.horizontalLayout);
    ui.pictureListInfo = new QueryResultsShowView(this);
    ui.pictureListInfo->setObjectName(QStringLiteral("pictureListInfo"));
    ui.verticalLayout->addWidget(ui.pictureListInfo);
}

QString PictureQueryResultWgt::SizeText(qint64 bytes)
{
    const float megabytes = float(bytes) / 1024 / 1024;
    return QString::number(megabytes, 'g', 1) + QStringLiteral("MB");
}

void PictureQueryResultWgt::SetPictureList(const std::map<int, Nexa::PictureRecord>& pictures)
{
    m_pictures = pictures;
    ui.pSearchBarWdt->ClearTextContent();
    m_layout->SetFilterText(QString(), false);

    ui.pictureListInfo->ClearGraphicsViewItems();
    for (const auto& entry : m_pictures) {
        const Nexa::PictureRecord& picture = entry.second;
        auto* item = new DevicePictureItem(0, 0, 200, 92, m_uncheckedBox, m_checkedBox);
        item->setPen(QColor(58, 62, 67, 255));
        item->SetIcon(m_itemIcon);
        item->SetTexts(QString::fromUtf8(picture.szFileName),
                       QString::fromUtf8(picture.szDeviceName) + QString::fromUtf8(picture.szChannelName),
                       QDateTime::fromSecsSinceEpoch(picture.nCaptureTime).toString(QStringLiteral("yyyy/MM/dd hh:mm:ss")),
                       SizeText(picture.nSize));
        m_layout->AddItem(item);
    }
    ui.pictureListInfo->ApplyItemMode();
    emit SignalDownLoadPicture(-1);
}

void PictureQueryResultWgt::SelectPicture(int n)
{
    if (!ui.pictureListInfo->GetLayout())
        return;
    m_layout->SelectItem(n);
    if (QGraphicsItem* item = m_layout->ItemAt(n))
        ui.pictureListInfo->ensureVisible(item, 0, 50);
    m_currentPicture = n;
}

void PictureQueryResultWgt::GetCheckedPictures(std::vector<int>& pictures) const
{
    m_layout->GetCheckedIndexes(pictures);
}

void PictureQueryResultWgt::OnDownloadPicture(QGraphicsItem*, int iIndex)
{
    emit SignalDownLoadPicture(iIndex);
}

void PictureQueryResultWgt::OnClickFilterSearchBtn(QString& text)
{
    m_layout->SetFilterText(text, true);
    SetSelectAllState(ui.pictureListInfo->IsAllVisibleChecked());
    emit SignalDownLoadPicture(-1);
}

void PictureQueryResultWgt::OnVisibleItemChange(std::vector<int> vecItem)
{
    for (int shown : vecItem) {
        if (shown == m_currentPicture) {
            SelectPicture(m_currentPicture);
            break;
        }
    }
    emit SignalVisibleItemChange(vecItem);
}

void PictureQueryResultWgt::OnCurrentChanged(QGraphicsItem* pItem)
{
    // A click beside the items empties the selection; the shown picture stays marked.
    if (!pItem)
        SelectPicture(m_currentPicture);
}

void PictureQueryResultWgt::OnSelectAllSwitchClicked()
{
    emit SignalSelectAllPictureItems(!m_selectAll);
}

void PictureQueryResultWgt::OnSelectAllDevicePicture(bool bCheck)
{
    SetSelectAllState(bCheck);
}

void PictureQueryResultWgt::OnCheckedPictureItem(int, bool bCheck)
{
    SetSelectAllState(bCheck && ui.pictureListInfo->IsAllVisibleChecked());
}

void PictureQueryResultWgt::SetSelectAllState(bool on)
{
    m_selectAll = on;
    ui.btnSelectAllSwitch->setChecked(on);
    ui.btnSelectAllSwitch->style()->unpolish(ui.btnSelectAllSwitch);
    ui.btnSelectAllSwitch->style()->polish(ui.btnSelectAllSwitch);
    ui.btnSelectAllSwitch->update();
}
