#include "PlayBackCtrl/Query/localrecordview.h"

#include <cstdio>

#include <QButtonGroup>
#include <QDateTime>
#include <QFile>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "PlayBackCtrl/DeviceRecordAndPicture/queryresultsshowview.h"
#include "PlayBackCtrl/LocalRecordAndPicture/graphicsverticallayout.h"
#include "PlayBackCtrl/LocalRecordAndPicture/localrecorditem.h"
#include "PlayBackCtrl/Query/localliststrips.h"
#include "View/Common/pixmapbuttonex.h"
#include "lxgui/lxsearchedit.h"

LocalRecordView::LocalRecordView(QWidget* parent)
    : QFrame(parent)
{
    m_unchecked = QPixmap(QStringLiteral("./Skin/theme1/vudeve/checkbox_unselect.png")).copy(0, 0, 12, 12);
    m_checked = QPixmap(QStringLiteral("./Skin/theme1/vudeve/checkbox_select.png")).copy(0, 0, 12, 12);
    SetupUi();
    m_layout = new GraphicsVerticalLayout(m_view);
    m_layout->SetScenceMargins(0, 0, 0, 0);
    m_view->SetGraphicsViewLayout(m_layout);
    m_layout->SetItemMode(m_style);
    connect(m_layout, &GraphicsVerticalLayout::SignalVisibleItemChange, this, &LocalRecordView::OnVisibleItemChange);
    m_view->SetGraphicsViewBackground(QBrush(QColor(42, 43, 46)));

    connect(m_btnThumbnail, &QPushButton::clicked, this, &LocalRecordView::OnShowThumbnailStyle);
    connect(m_btnFileList, &QPushButton::clicked, this, &LocalRecordView::OnShowFileListStyle);
    connect(m_btnRefresh, &QPushButton::clicked, this, &LocalRecordView::OnRefreshFileList);
    connect(m_view, &QueryResultsShowView::SignalClickedItem, this, &LocalRecordView::OnHandleClicked);
    connect(m_view, &QueryResultsShowView::SignalDoubleClickedItem, this, &LocalRecordView::OnHandleDoubleClicked);
    connect(m_view, &QueryResultsShowView::SignalCurrentChanged, this, &LocalRecordView::OnCurrentChanged);
    connect(m_view, &QueryResultsShowView::SignalCheckedLocalRecordItem, this,
            &LocalRecordView::SignalCheckedLocalRecordItem);
    connect(this, &LocalRecordView::SignalCancleAllCheckedLocalRecordItems, m_view,
            &QueryResultsShowView::SignalCancleAllCheckedLocalRecordItems);
    connect(m_searchEdit, &LXGUI::LXSearchEdit::SignalSearchBtnClicked, this, &LocalRecordView::OnClickFilterSearchBtn);
    connect(this, &LocalRecordView::SignalAddRecordToView, this, &LocalRecordView::OnAddRecordToView);

    m_btnThumbnail->SetCheckedState(true);
    CutListStrips(m_btnThumbnail, m_btnFileList, m_btnRefresh);
}

LocalRecordView::~LocalRecordView()
{
    // The view clears its tiles while it goes; nothing of that reaches this half-destroyed list.
    m_layout->disconnect(this);
    m_view->disconnect(this);
}

void LocalRecordView::SetupUi()
{
    setObjectName(QStringLiteral("LocalRecordView"));
    setWindowTitle(QStringLiteral("LocalRecordView"));
    resize(249, 543);
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(6);
    verticalLayout->setContentsMargins(0, 2, 0, 0);
    auto* horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(6);
    m_btnThumbnail = MakeListToolButton(this, QStringLiteral("btnThumbnail"), true);
    m_btnFileList = MakeListToolButton(this, QStringLiteral("btnFileList"), true);
    m_btnRefresh = MakeListToolButton(this, QStringLiteral("btnRefresh"), false);
    m_btnRefresh->setToolTip(tr("Refresh"));
    m_buttonGroup = new QButtonGroup(this);
    m_buttonGroup->setObjectName(QStringLiteral("buttonGroup"));
    m_buttonGroup->setExclusive(true);
    m_buttonGroup->addButton(m_btnThumbnail);
    m_buttonGroup->addButton(m_btnFileList);
    m_searchEdit = MakeListSearchEdit(this);
    horizontalLayout->addWidget(m_btnThumbnail);
    horizontalLayout->addWidget(m_btnFileList);
    horizontalLayout->addWidget(m_btnRefresh);
    horizontalLayout->addItem(new QSpacerItem(10, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout->addWidget(m_searchEdit);
    verticalLayout->addLayout(horizontalLayout);
    m_view = new QueryResultsShowView(this);
    m_view->setObjectName(QStringLiteral("graphicsView"));
    verticalLayout->addWidget(m_view);
}

void LocalRecordView::AddRecords(const std::map<int, Nexa::LocalRecordInfo_t>& records)
{
    for (const auto& entry : records) {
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
    char text[20] = {};
    std::snprintf(text, sizeof(text), "%02d:%02d:%02d", int(seconds / 3600), int((seconds % 3600) / 60),
                  int(seconds % 60));
    return QString::fromLatin1(text);
}

QString LocalRecordView::FindRecordPicture(const QString& directory, const QString& fileName)
{
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString base = dot >= 0 ? fileName.left(dot) : fileName;
    const QString first = directory + QLatin1Char('/') + base + QStringLiteral(".jpg");
    if (QFile::exists(first))
        return first;
    if (base.size() < 14)
        return QString();
    const QString format = QStringLiteral("yyyyMMddhhmmss");
    const QString prefix = base.left(base.size() - 14);
    const QDateTime time = QDateTime::fromString(base.right(14), format);
    if (!time.isValid())
        return QString();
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
    for (int i = m_view->GetItemCount(); i < m_recordCount; ++i) {
        const int recordNo = m_itemIndex[i];
        const Nexa::LocalRecordInfo_t& record = m_records[recordNo];
        const QString name = JoinTitles(QString::fromUtf8(record.szTitle1), QString::fromUtf8(record.szTitle2));
        const QString size = QString::number(record.nFileSize / 1024.0 / 1024.0, 'f', 2) + QStringLiteral("MB");
        const QString time =
            QDateTime::fromSecsSinceEpoch(record.nStartTime).toString(QStringLiteral("yyyy/MM/dd hh:mm:ss"));
        const QString duration = FormatDuration(record.nEndTime - record.nStartTime);

        auto* item = new LocalRecordItem(0, 0, 180, 184, m_unchecked, m_checked);
        item->setPen(QColor(58, 62, 67));
        item->SetRecordFileId(recordNo);
        item->SetTexts(name, size, time, duration);
        item->SetPicture(preview);
        const QString picture =
            FindRecordPicture(QString::fromUtf8(record.szDirectory), QString::fromUtf8(record.szFileName));
        if (!picture.isEmpty())
            item->SetPicturePath(picture);
        item->SetItemMode(m_style);
        item->SetIcon(icon);
        m_layout->AddItem(item);
        if (m_view->GetItemCount() == 1)
            SelectItem(0);
    }
}

void LocalRecordView::SelectItem(int n)
{
    if (m_view->GetLayout()) {
        m_layout->SelectItem(n);
        if (QGraphicsItem* item = m_layout->ItemAt(n))
            m_view->ensureVisible(item, 0, 50);
    }
    m_currentItem = n;
}

void LocalRecordView::SetStyle(int style)
{
    if (m_style != style) {
        m_style = style;
        m_view->SetItemMode(style);
        SelectItem(m_currentItem);
    }
    m_btnThumbnail->SetCheckedState(style == 1);
    m_btnFileList->SetCheckedState(style != 1);
}

void LocalRecordView::OnShowThumbnailStyle()
{
    SetStyle(1);
}

void LocalRecordView::OnShowFileListStyle()
{
    SetStyle(0);
}

void LocalRecordView::OnRefreshFileList()
{
    m_view->ClearGraphicsViewItems();
    m_records.clear();
    m_itemIndex.clear();
    m_recordCount = 0;
    m_searchEdit->ClearTextContent();
    m_layout->SetFilterText(QString(), false);
    emit SignalRefreshLocalRecord();
}

void LocalRecordView::OnHandleClicked(QGraphicsItem*, int index)
{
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
    emit SignalVisibleItemChange(items);
}

void LocalRecordView::OnCurrentChanged(QGraphicsItem* pItem)
{
    if (!pItem)
        SelectItem(m_currentItem);
}
