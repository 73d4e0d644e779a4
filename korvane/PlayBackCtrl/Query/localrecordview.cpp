/*
 * Keeps the found records and turns them into tiles. AddRecords stores each record under its
 * number, gives it the next item position and emits a signal that makes OnAddRecordToView build
 * the tiles still lacking. The view reports clicks by item position, so RecordNoOfItem turns them
 * into record numbers before they leave this class. Refresh empties the view, the maps and the
 * counter together and then asks for a new search, after which positions start at 0 again.
 */
#include "PlayBackCtrl/Query/localrecordview.h"

#include <cstdio>
#include <limits>

#include <QDateTime>
#include <QFile>

#include "PlayBackCtrl/DeviceRecordAndPicture/queryresultsshowview.h"
#include "PlayBackCtrl/LocalRecordAndPicture/graphicsverticallayout.h"
#include "PlayBackCtrl/LocalRecordAndPicture/localrecorditem.h"
#include "PlayBackCtrl/Query/localliststrips.h"
#include "View/Common/pixmapbuttonex.h"
#include "lxgui/lxsearchedit.h"

LocalRecordView::LocalRecordView(QWidget* parent)
    : LocalListFrame(parent, {"LocalRecordView", 249, 543, 10, "graphicsView", false}, 0)
{
    m_unchecked = QPixmap(QStringLiteral("./Skin/theme1/vudeve/checkbox_unselect.png")).copy(0, 0, 12, 12);
    m_checked = QPixmap(QStringLiteral("./Skin/theme1/vudeve/checkbox_select.png")).copy(0, 0, 12, 12);
    connect(m_layout, &GraphicsVerticalLayout::SignalVisibleItemChange, this, &LocalRecordView::OnVisibleItemChange);
    connect(m_btnRefresh, &QPushButton::clicked, this, &LocalRecordView::OnRefreshFileList);
    connect(m_view, &QueryResultsShowView::SignalClickedItem, this, &LocalRecordView::OnHandleClicked);
    connect(m_view, &QueryResultsShowView::SignalDoubleClickedItem, this, &LocalRecordView::OnHandleDoubleClicked);
    connect(m_view, &QueryResultsShowView::SignalCheckedLocalRecordItem, this,
            &LocalRecordView::SignalCheckedLocalRecordItem);
    // Runs the other way from the connection above: a signal of this widget is passed on into the
    // view.
    connect(this, &LocalRecordView::SignalCancleAllCheckedLocalRecordItems, m_view,
            &QueryResultsShowView::SignalCancleAllCheckedLocalRecordItems);
    connect(m_searchEdit, &LXGUI::LXSearchEdit::SignalSearchBtnClicked, this, &LocalRecordView::OnClickFilterSearchBtn);
    // With sender and slot in one thread the slot runs inside the emit, so the tiles are built
    // before AddRecords returns.
    connect(this, &LocalRecordView::SignalAddRecordToView, this, &LocalRecordView::OnAddRecordToView);
}

void LocalRecordView::AddRecords(const std::map<int, Nexa::LocalRecordInfo_t>& records)
{
    for (const auto& entry : records) {
        // A number that comes again overwrites the stored record but still takes a new item
        // position.
        m_records[entry.first] = entry.second;
        m_itemIndex[m_recordCount] = entry.first;
        ++m_recordCount;
    }
    emit SignalAddRecordToView();
}

int LocalRecordView::RecordNoOfItem(int n) const
{
    const auto it = m_itemIndex.find(n);
    return it != m_itemIndex.end() ? it->second : -1;
}

QString LocalRecordView::FormatDuration(int64_t seconds)
{
    // The hours of any span a 64-bit count holds, whole: as an int they would wrap past 2^31 hours.
    char text[32] = {};
    // 3725 seconds give 1 hour with 125 left over, so 2 minutes and 5 seconds: "01:02:05". Even
    // the largest 64-bit count has only 16 hour digits, which fits the buffer.
    std::snprintf(text, sizeof(text), "%02lld:%02d:%02d", static_cast<long long>(seconds / 3600),
                  int((seconds % 3600) / 60), int(seconds % 60));
    return QString::fromLatin1(text);
}

int64_t LocalRecordView::SpanOf(int64_t start, int64_t end)
{
    // A damaged row may end before it starts, or far enough from its start to overflow the difference.
    if (end <= start)
        return 0;
    const uint64_t span = uint64_t(end) - uint64_t(start);
    // From -1 to the largest int64_t the span is 2^63, one more than the result can hold, so it is
    // capped at the maximum.
    return span > uint64_t(std::numeric_limits<int64_t>::max()) ? std::numeric_limits<int64_t>::max() : int64_t(span);
}

QString LocalRecordView::FindRecordPicture(const QString& directory, const QString& fileName)
{
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString base = dot >= 0 ? fileName.left(dot) : fileName;
    const QString first = directory + QLatin1Char('/') + base + QStringLiteral(".jpg");
    if (QFile::exists(first))
        return first;
    // The time takes the last 14 characters, so a shorter name cannot hold one.
    if (base.size() < 14)
        return QString();
    const QString format = QStringLiteral("yyyyMMddhhmmss");
    const QString prefix = base.left(base.size() - 14);
    const QDateTime time = QDateTime::fromString(base.right(14), format);
    if (!time.isValid())
        return QString();
    // The later second is tried first: a name ending in 120000 looks for 120001 and then 115959,
    // as addSecs carries over into minutes, hours and days.
    for (int shift : {1, -1}) {
        const QString candidate =
            directory + QLatin1Char('/') + prefix + time.addSecs(shift).toString(format) + QStringLiteral(".jpg");
        if (QFile::exists(candidate))
            return candidate;
    }
    return QString();
}

void LocalRecordView::OnAddRecordToView()
{
    const QPixmap icon = QPixmap(QStringLiteral("./Skin/theme1/playback/Device_Record.png")).copy(0, 0, 16, 16);
    const QPixmap preview =
        QPixmap(QStringLiteral("./Skin/theme1/playback/Local_Record_Def.png")).copy(0, 0, 176, 110);
    // Starts at the number of tiles already there, so a further search step only appends; this
    // relies on AddItem raising the view's count.
    for (int i = m_view->GetItemCount(); i < m_recordCount; ++i) {
        const int recordNo = m_itemIndex[i];
        const Nexa::LocalRecordInfo_t& record = m_records[recordNo];
        const QString name = QString::fromUtf8(record.szTitle1) + QString::fromUtf8(record.szTitle2);
        const QString size = QString::number(record.nFileSize / 1024.0 / 1024.0, 'f', 2) + QStringLiteral("MB");
        const QString time =
            QDateTime::fromSecsSinceEpoch(record.nStartTime).toString(QStringLiteral("yyyy/MM/dd hh:mm:ss"));
        const QString duration = FormatDuration(SpanOf(record.nStartTime, record.nEndTime));

        auto* item = new LocalRecordItem(0, 0, 180, 184, m_unchecked, m_checked);
        item->setPen(QColor(58, 62, 67));
        item->SetRecordFileId(recordNo);
        item->SetTexts(name, size, time, duration);
        item->SetPicture(preview);
        const QString picture =
            FindRecordPicture(QString::fromUtf8(record.szDirectory), QString::fromUtf8(record.szFileName));
        // Without a picture file the tile keeps the preview set above.
        if (!picture.isEmpty())
            item->SetPicturePath(picture);
        item->SetItemMode(m_style);
        item->SetIcon(icon);
        m_layout->AddItem(item);
        // True just after the first tile enters an empty list, so later steps leave the selection
        // alone.
        if (m_view->GetItemCount() == 1)
            SelectItem(0);
    }
}

void LocalRecordView::OnRefreshFileList()
{
    m_view->ClearGraphicsViewItems();
    m_records.clear();
    m_itemIndex.clear();
    m_recordCount = 0;
    m_searchEdit->ClearTextContent();
    m_layout->SetFilterText(QString(), false);
    // Sent last: a receiver that answers at once with AddRecords must find the maps and the
    // counter already empty, or its records would be wiped.
    emit SignalRefreshLocalRecord();
}

void LocalRecordView::OnHandleClicked(QGraphicsItem*, int index)
{
    // Remembered as an item position, so that OnVisibleItemChange can select the item again.
    m_currentItem = index;
    emit SignalClickedItem(RecordNoOfItem(index));
}

void LocalRecordView::OnHandleDoubleClicked(QGraphicsItem*, int index)
{
    emit SignalDoubleClickedItem(RecordNoOfItem(index));
}

void LocalRecordView::OnClickFilterSearchBtn(QString& text)
{
    m_layout->SetFilterText(text, true);
}

void LocalRecordView::OnVisibleItemChange(std::vector<int> items)
{
    for (int shown : items) {
        if (shown == m_currentItem) {
            SelectItem(m_currentItem);
            break;
        }
    }
    // These are item positions, not record numbers; RecordNoOfItem translates them.
    emit SignalVisibleItemChange(items);
}
