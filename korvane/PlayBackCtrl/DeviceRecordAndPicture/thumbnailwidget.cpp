/*
 * Turns the answer of a record query into deferred lists of tiles, one for a channel that has
 * files, and keeps the selection and the select-all switch in step with the view.
 * SetRecordTypeMask and SetQueryTimeRange have to come before SetQueryResult, which reads both
 * while it filters the files and hands the layout a function that makes a channel's tiles. Signals
 * of the view and the layout then drive the slots: a change of visible tiles re-selects one, a
 * checked tile updates the switch, and double clicks and checks are passed on to the owner.
 */
#include "PlayBackCtrl/DeviceRecordAndPicture/thumbnailwidget.h"

#include <algorithm>
#include <string>
#include <vector>

#include <QHBoxLayout>
#include <QPen>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "PlayBackCtrl/DeviceRecordAndPicture/devicetimetosecs.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/queryresultsshowview.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/recordtypemaskbit.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/runspread.h"
#include "PlayBackCtrl/LocalRecordAndPicture/devicerecorditem.h"
#include "PlayBackCtrl/LocalRecordAndPicture/graphicsverticallayout.h"
#include "PlayBackCtrl/Query/qstreamcombobox.h"
#include "View/Common/channelidfunc.h"

namespace {
// Answers of this many files are sorted into their channels' tiles on a few threads.
constexpr size_t kSpreadFromFiles = 20000;
constexpr size_t kSpreadThreads = 4;
} // namespace

ThumbnailWidget::ThumbnailWidget(QWidget* parent) : QFrame(parent)
{
    // Comes first: the layout and the connections below need the view, the combo box and the
    // buttons it creates.
    SetupUi();
    auto* layout = new GraphicsVerticalLayout(m_view);
    layout->SetScenceMargins(0, 0, 0, 0);
    m_view->SetGraphicsViewLayout(layout);

    m_iconMotion = QPixmap(QStringLiteral("./Skin/theme1/playback/Icon_Motion_Detection.png"));
    m_iconAlarm = QPixmap(QStringLiteral("./Skin/theme1/playback/Icon_Alarm.png"));
    m_iconNormal = QPixmap(QStringLiteral("./Skin/theme1/playback/Icon_Normal.png"));
    m_iconIntelligent = QPixmap(QStringLiteral("./Skin/theme1/playback/Icon_Intelligent.png"));
    m_iconCard = QPixmap(QStringLiteral("./Skin/theme1/playback/Icon_carID.png"));
    // Keeps just the top left 12 by 12 pixels of the image as the check mark picture.
    m_checked = QPixmap(QStringLiteral("./Skin/theme1/vudeve/checkbox_select.png")).copy(0, 0, 12, 12);
    m_unchecked = QPixmap(QStringLiteral("./Skin/theme1/vudeve/checkbox_unselect.png")).copy(0, 0, 12, 12);

    connect(m_cbxType, &QStreamComboBox::sgnCheckClicked, this, &ThumbnailWidget::OnRecordTypeChanged);
    // The panel listens to its own signal, so whoever emits SignalShowCameraRecords on it switches
    // the channel shown.
    connect(this, &ThumbnailWidget::SignalShowCameraRecords, this, &ThumbnailWidget::OnHandleShowCameraRecords);
    connect(m_view, &QueryResultsShowView::SignalDoubleClickDeviceRecordItem, this,
            &ThumbnailWidget::SignalDoubleClickDeviceRecordItem);
    connect(m_view, &QueryResultsShowView::SignalCheckedDeviceRecordItem, this,
            &ThumbnailWidget::SignalCheckedDeviceRecordItem);
    // The second connection of this signal: the owner hears of the check through the first, then
    // the select-all switch is brought up to date.
    connect(m_view, &QueryResultsShowView::SignalCheckedDeviceRecordItem, this,
            &ThumbnailWidget::OnCheckedDeviceRecordItem);
    connect(m_view, &QueryResultsShowView::SignalClickedItem, this, &ThumbnailWidget::OnClickedItem);
    connect(m_view, &QueryResultsShowView::SignalCurrentChanged, this, &ThumbnailWidget::OnCurrentChanged);
    connect(layout, &GraphicsVerticalLayout::SignalVisibleItemChange, this, &ThumbnailWidget::OnVisibleItemChange);
    connect(m_btnSaveRecord, &QToolButton::clicked, this, &ThumbnailWidget::SignalSaveRecord);
    connect(this, &ThumbnailWidget::SignalCancleChannelItemCheck, m_view,
            &QueryResultsShowView::SignalCancleChannelItemCheck);
    connect(m_btnSelectAllSwitch, &QToolButton::clicked, this, &ThumbnailWidget::OnSelectAllSwitchClicked);
    connect(this, &ThumbnailWidget::SignalSelectAllChannelItems, m_view,
            &QueryResultsShowView::OnSelectAllDeviceRecords);
}

ThumbnailWidget::~ThumbnailWidget()
{
    // The view goes with the base class and empties its layout on the way: nothing may reach this panel
    // then.
    if (LXGUI::LXGraphicsLayout* layout = m_view->GetLayout())
        layout->disconnect(this);
    m_view->disconnect(this);
}

void ThumbnailWidget::SetupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ThumbnailWidget"));
    resize(210, 646);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    setMinimumSize(200, 0);
    setWindowTitle(QStringLiteral("ThumbnailWidget"));
    m_verticalLayout = new QVBoxLayout(this);
    m_verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_verticalLayout->setSpacing(6);
    m_verticalLayout->setContentsMargins(9, 9, 9, 9);
    m_horizontalLayout = new QHBoxLayout();
    m_horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_horizontalLayout->setSpacing(6);
    m_btnSelectAllSwitch = new QToolButton(this);
    m_btnSelectAllSwitch->setObjectName(QStringLiteral("btnSelectAllSwitch"));
    m_btnSelectAllSwitch->setFixedSize(18, 18);
    m_btnSelectAllSwitch->setCheckable(true);
    m_btnSaveRecord = new QToolButton(this);
    m_btnSaveRecord->setObjectName(QStringLiteral("btnSaveRecord"));
    m_btnSaveRecord->setFixedSize(18, 18);
    m_cbxType = new QStreamComboBox(this);
    m_cbxType->setObjectName(QStringLiteral("cbxType"));
    m_horizontalLayout->addWidget(m_btnSelectAllSwitch);
    m_horizontalLayout->addWidget(m_btnSaveRecord);
    m_horizontalLayout->addWidget(m_cbxType);
    m_verticalLayout->addLayout(m_horizontalLayout);
    m_view = new QueryResultsShowView(this);
    m_view->setObjectName(QStringLiteral("widget"));
    m_view->setMinimumSize(0, 600);
    m_verticalLayout->addWidget(m_view);
}

// Type 4 has no case and gets a null pixmap; RecordTypeMaskBit gives it no bit either, so its
// recordings are not listed.
QPixmap ThumbnailWidget::TypeIcon(int recordType) const
{
    switch (recordType) {
    case 0:
        return m_iconNormal;
    case 1:
        return m_iconAlarm;
    case 2:
        return m_iconMotion;
    case 3:
        return m_iconCard;
    case 5:
        return m_iconIntelligent;
    default:
        return QPixmap();
    }
}

bool ThumbnailWidget::IsRecordTypeQueried(int recordType) const
{
    // A type without a bit fails under every mask. With mask 0x06, types 1 and 2 pass and type 0
    // does not.
    return (m_recordTypeMask & RecordTypeMaskBit(recordType)) != 0;
}

void ThumbnailWidget::SetRecordTypeMask(int mask)
{
    // Stored for the next SetQueryResult; tiles already listed stay as they are.
    m_recordTypeMask = mask;
}

void ThumbnailWidget::SetQueryTimeRange(const QDateTime& begin, const QDateTime& end)
{
    m_queryBegin = begin;
    m_queryEnd = end;
}

int ThumbnailWidget::GetItemCount() const
{
    return m_view->GetItemCount();
}

void ThumbnailWidget::SetQueryResult(const Nexa::QueryRecFileSet* result)
{
    // The empty deleter lets a borrowed set run through the shared path without being freed. A
    // null pointer still makes a shared_ptr that tests false, so it just empties the panel.
    SetQueryResult(std::shared_ptr<const Nexa::QueryRecFileSet>(result, [](const Nexa::QueryRecFileSet*) {}));
}

void ThumbnailWidget::SetQueryResult(std::shared_ptr<const Nexa::QueryRecFileSet> result)
{
    // 128 is 0x80, the mask that asks for type 3 alone.
    m_cbxType->SetAllRecordType(m_recordTypeMask != 128);
    // The old tiles are cleared while m_result still holds the set they were made from.
    m_view->ClearGraphicsViewItems();
    m_view->SetRecordTypeMask(m_recordTypeMask);
    m_allSelected = false;
    UpdateSelectAllSwitch();
    m_result = std::move(result);
    const std::shared_ptr<const Nexa::QueryRecFileSet>& answer = m_result;
    auto* layout = qobject_cast<GraphicsVerticalLayout*>(m_view->GetLayout());
    if (!answer || answer->pRecFiles == nullptr || layout == nullptr)
        return;
    // An unset begin becomes 0 and so sets practically no lower bound, while an unset end rejects
    // every record through hasEnd.
    const qint64 queryBegin = m_queryBegin.isValid() ? m_queryBegin.toSecsSinceEpoch() : 0;
    const bool hasEnd = m_queryEnd.isValid();
    const qint64 queryEnd = hasEnd ? m_queryEnd.toSecsSinceEpoch() : 0;
    // Which files each channel lists: for a long answer, the channels on a few threads.
    const int channels = std::max(0, answer->nChannelCount);
    // Each channel has its own pair of vectors, sized before the threads start, so they write
    // without a lock.
    std::vector<std::vector<int>> listed(static_cast<size_t>(channels));
    std::vector<std::vector<int>> listedBits(static_cast<size_t>(channels));
    size_t fileCount = 0;
    for (int k = 0; k < channels; ++k)
        fileCount += answer->pRecFiles[k].pFiles != nullptr ? size_t(std::max(0, answer->pRecFiles[k].nRecordCount)) : 0;
    // With 19999 files the thread count is 1 and everything runs on the calling thread; from 20000
    // up to four threads share the channels.
    RunSpread(size_t(channels), fileCount >= kSpreadFromFiles ? kSpreadThreads : 1, [&](size_t k) {
        const Nexa::RecFiles& channel = answer->pRecFiles[k];
        if (channel.pFiles == nullptr)
            return;
        const DeviceTimeBatch times;
        std::vector<int>& records = listed[k];
        std::vector<int>& typeBits = listedBits[k];
        records.reserve(size_t(std::max(0, channel.nRecordCount)));
        typeBits.reserve(records.capacity());
        for (int j = 0; j < channel.nRecordCount; ++j) {
            const Nexa::TalRecordFile& record = channel.pFiles[j];
            if (!IsRecordTypeQueried(record.nRecordType))
                continue;
            // Compared in seconds: an unset range bound lets nothing through, as the date-time comparison did.
            const qint64 start = times.ToSecs(record.stStartTime);
            const qint64 end = times.ToSecs(record.stEndTime);
            // Keeps records that overlap the range, touching ends excluded. For a range of 1000 to
            // 2000, a record of 900 to 1001 stays, while 900 to 1000 and 2000 to 2100 are dropped.
            if (!(end > queryBegin && hasEnd && start < queryEnd))
                continue;
            // The two lists grow together: entry i of both belongs to the same file.
            records.push_back(j);
            typeBits.push_back(RecordTypeMaskBit(record.nRecordType));
        }
    });
    // Back on the calling thread, in channel order: names are looked up and the lists handed to
    // the layout here, not in the workers.
    for (int k = 0; k < channels; ++k) {
        const Nexa::RecFiles& channel = answer->pRecFiles[k];
        if (channel.pFiles == nullptr)
            continue;
        // strnlen stops at the field's size, so an id that fills it without a terminating zero is
        // not read past its end.
        const std::string channelId(channel.szCameraId, strnlen(channel.szCameraId, sizeof channel.szCameraId));
        const QString channelText = QString::fromStdString(channelId);
        std::string deviceName;
        std::string channelName;
        GetDeviceChannelNames(channelId, deviceName, channelName);
        const QString title = QString::fromStdString(deviceName) + QLatin1Char(' ') + QString::fromStdString(channelName);
        std::vector<int> records = std::move(listed[size_t(k)]);
        std::vector<int> typeBits = std::move(listedBits[size_t(k)]);
        // The channel's tiles are made when the list first needs them (mostly: when the channel is shown).
        const Nexa::TalRecordFile* files = channel.pFiles;
        const QPixmap unchecked = m_unchecked;
        const QPixmap checked = m_checked;
        // Indexed by record type. Copies are taken now so that the maker below does not need the
        // panel.
        const QPixmap icons[6] = {TypeIcon(0), TypeIcon(1), TypeIcon(2), TypeIcon(3), TypeIcon(4), TypeIcon(5)};
        // Everything is captured by value because the function may run long after this call. The
        // copy of answer keeps an owned set alive, and with it the memory that files points into.
        auto make = [answer, files, records, unchecked, checked, icons, title, channelText]() {
            QList<QGraphicsItem*> tiles;
            tiles.reserve(int(records.size()));
            // One pen the tiles share.
            const QPen frame(QColor(58, 62, 67, 255));
            for (const int j : records) {
                const Nexa::TalRecordFile& record = files[j];
                auto* item = new DeviceRecordItem(0, 0, 180, 100, unchecked, checked);
                item->setPen(frame);
                item->UpdateRect();
                item->SetTypeIcon(record.nRecordType < 6 ? icons[record.nRecordType] : QPixmap());
                item->SetTitle(title);
                item->SetCameraId(channelText);
                // The aliasing constructor: the pointer leads to one record but shares ownership
                // of the whole set, so an owned set lives as long as a tile refers to it.
                item->SetRecordInfo(std::shared_ptr<const Nexa::TalRecordFile>(answer, &record));
                tiles.append(item);
            }
            return tiles;
        };
        // The bits match the tiles one for one and in the same order. A channel whose files were
        // all filtered out is still added, with an empty list.
        layout->AddDeferredItems(channelText, std::move(typeBits), make);
    }
}

void ThumbnailWidget::SelectItem(int index)
{
    auto* layout = qobject_cast<GraphicsVerticalLayout*>(m_view->GetLayout());
    if (!layout)
        return;
    layout->SelectItem(index);
    // Scrolls vertically with a 50-pixel margin around the tile. The index is remembered below
    // even when no item stands there.
    if (QGraphicsItem* item = layout->ItemAt(index))
        m_view->ensureVisible(item, 0, 50);
    m_currentIndex = index;
}

// Writes m_allSelected to the button. Unpolish and polish make the style evaluate its rules again,
// so that one depending on the checked state takes effect.
void ThumbnailWidget::UpdateSelectAllSwitch()
{
    m_btnSelectAllSwitch->setChecked(m_allSelected);
    m_btnSelectAllSwitch->style()->unpolish(m_btnSelectAllSwitch);
    m_btnSelectAllSwitch->style()->polish(m_btnSelectAllSwitch);
    m_btnSelectAllSwitch->update();
}

void ThumbnailWidget::OnRecordTypeChanged(bool /*bCard*/)
{
    m_view->FilterByRecordType(m_cbxType->GetRecordType());
    // A filter that leaves just checked tiles visible turns the switch on; otherwise the switch
    // keeps its state.
    if (m_view->IsAllVisibleChecked()) {
        m_allSelected = true;
        UpdateSelectAllSwitch();
    }
}

void ThumbnailWidget::OnHandleShowCameraRecords(QString strCameraID)
{
    // The channel is switched first, since the next line asks about the tiles then visible.
    m_view->ShowCameraRecords(strCameraID);
    m_allSelected = m_view->IsAllVisibleChecked();
    UpdateSelectAllSwitch();
}

void ThumbnailWidget::OnClickedItem(QGraphicsItem* /*pItem*/, int iIndex)
{
    m_currentIndex = iIndex;
}

void ThumbnailWidget::OnVisibleItemChange(std::vector<int> vecItems)
{
    m_visible = std::move(vecItems);
    if (m_visible.empty())
        return;
    // Keeps the current tile while it is visible, otherwise takes the first: with 4, 5 and 6
    // visible, 5 stays and 2 becomes 4. An empty list leaves the index alone, so it can still
    // apply when tiles return.
    if (std::find(m_visible.begin(), m_visible.end(), m_currentIndex) == m_visible.end())
        m_currentIndex = m_visible.front();
    SelectItem(m_currentIndex);
}

// Answers just the loss of the current item, by selecting the remembered one again if it is
// visible. A change to another item returns at once, so it does not trigger a further selection.
void ThumbnailWidget::OnCurrentChanged(QGraphicsItem* pItem)
{
    if (pItem != nullptr)
        return;
    if (std::find(m_visible.begin(), m_visible.end(), m_currentIndex) != m_visible.end())
        SelectItem(m_currentIndex);
}

void ThumbnailWidget::OnSelectAllSwitchClicked()
{
    // The flag decides, not the button, which has already toggled itself by the time clicked
    // arrives; setChecked then makes the two agree before the view is told.
    m_allSelected = !m_allSelected;
    UpdateSelectAllSwitch();
    emit SignalSelectAllChannelItems(m_allSelected);
}

void ThumbnailWidget::OnCheckedDeviceRecordItem(QString /*strCameraID*/, void* /*pSingalRecordInfo*/, bool bCheck)
{
    // Unchecking one tile is enough to turn the switch off, so the view is asked only after a
    // check.
    m_allSelected = bCheck && m_view->IsAllVisibleChecked();
    UpdateSelectAllSwitch();
}
