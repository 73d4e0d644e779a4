/*
 * Collects what a POS search needs and sends it to the SDK's record module. A check or uncheck in
 * the device tree makes OnGroupItemChecked rebuild the channel list from scratch, resolving tree
 * nodes to device sessions and channel numbers through the device manager. OnSearchClicked later
 * combines that stored list with the time range and keyword read at the click. The constructor
 * creates the widgets, then sets up the tree, then connects the signals, since the later steps use
 * the widgets made by the first.
 */
#include "POS/posquerycondition.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStandardItem>
#include <QVBoxLayout>
#include <map>
#include <vector>

#include "facetta/lximppushbutton.h"
#include "lxgui/lxdatetimecalendar.h"
#include "lxgui/lxlineedit.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridcomponent/regiontreectrl.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/devicetreemodelbase.h"
#include "meridmodel/grouptreemodel.h"
#include "orbsdk/iorbsdkmodules.h"
#include "qtalclientapp.h"

namespace {
// Compared with the node kind the tree model stores under TreeRoleNodeKind, so the two must agree.
const int kNodeChannel = 3;

// Device types that record no POS transactions: they stay out of the tree.
const int kBlackListedTypes[] = {0, 1, 2, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16};

OrbSdk::PosQueryTime Split(const QDateTime& time)
{
    OrbSdk::PosQueryTime split;
    split.nYear = time.date().year();
    split.nMonth = time.date().month();
    split.nDay = time.date().day();
    split.nHour = time.time().hour();
    split.nMinute = time.time().minute();
    split.nSecond = time.time().second();
    return split;
}
} // namespace

POSQueryCondition::POSQueryCondition(QWidget* parent) : QWidget(parent)
{
    SetupUi();
    // A hidden widget takes no room in the layout, so the column starts with only the device tree
    // and the search button in these places.
    wgtRegionTree->hide();
    btnSearching->hide();
    btnCancelSearch->hide();
    InitGroupTree();
    connect(btnSearch, &QPushButton::clicked, this, &POSQueryCondition::OnSearchClicked);
    connect(wgtGroupTree, &MeridComponent::GroupTreeCtrl::SignalChecked, this,
            &POSQueryCondition::OnGroupItemChecked);
}

void POSQueryCondition::SetupUi()
{
    setObjectName(QStringLiteral("POSQueryCondition"));
    setWindowTitle(QStringLiteral("POSQueryCondition"));
    resize(273, 564);
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(6);
    QMargins margins = verticalLayout->contentsMargins();
    margins.setTop(0);
    verticalLayout->setContentsMargins(margins);

    lblDevice = new QLabel(tr("Device"), this);
    lblDevice->setObjectName(QStringLiteral("lblDevice"));
    QFont font = lblDevice->font();
    font.setPointSize(18);
    lblDevice->setFont(font);
    lblDevice->setStyleSheet(QString());
    verticalLayout->addWidget(lblDevice);

    wgtGroupTree = new MeridComponent::GroupTreeCtrl(this);
    wgtGroupTree->setObjectName(QStringLiteral("wgtGroupTree"));
    wgtGroupTree->setMinimumHeight(200);
    verticalLayout->addWidget(wgtGroupTree);

    wgtRegionTree = new MeridComponent::RegionTreeCtrl(this);
    wgtRegionTree->setObjectName(QStringLiteral("wgtRegionTree"));
    wgtRegionTree->setMinimumHeight(200);
    verticalLayout->addWidget(wgtRegionTree);

    lblQueryTime = new QLabel(tr("Time"), this);
    lblQueryTime->setObjectName(QStringLiteral("lblQueryTime"));
    verticalLayout->addWidget(lblQueryTime);

    dataTimeQueryTime = new LXGUI::LXDateTimeCalendar(this);
    dataTimeQueryTime->setObjectName(QStringLiteral("dataTimeQueryTime"));
    verticalLayout->addWidget(dataTimeQueryTime);

    lblQueryKeyWord = new QLabel(tr("Key Word"), this);
    lblQueryKeyWord->setObjectName(QStringLiteral("lblQueryKeyWord"));
    verticalLayout->addWidget(lblQueryKeyWord);

    lineEditQueryKeyWord = new LXGUI::LXLineEdit(this);
    lineEditQueryKeyWord->setObjectName(QStringLiteral("lineEditQueryKeyWord"));
    verticalLayout->addWidget(lineEditQueryKeyWord);

    // Created without a parent because addLayout below hands it to the column's layout.
    auto* horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(6);
    btnSearch = new Facetta::LXImpPushButton(tr("Search"), this);
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    horizontalLayout->addWidget(btnSearch);
    btnSearching = new QPushButton(tr("   Searching"), this);
    btnSearching->setObjectName(QStringLiteral("btnSearching"));
    horizontalLayout->addWidget(btnSearching);
    btnCancelSearch = new Facetta::LXImpPushButton(tr("Cancel Search"), this);
    btnCancelSearch->setObjectName(QStringLiteral("btnCancelSearch"));
    btnCancelSearch->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    horizontalLayout->addWidget(btnCancelSearch);
    verticalLayout->addLayout(horizontalLayout);
}

void POSQueryCondition::InitGroupTree()
{
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    m_model = new MeridModel::GroupTreeModel(devices, 2, this);
    wgtGroupTree->SetDeviceManager(devices);
    wgtGroupTree->SetModel(m_model);
    wgtGroupTree->SetDragDropMode(1);
    // Replaces the object name given in SetupUi, so a style sheet selector or findChild must use
    // this one.
    wgtGroupTree->setObjectName(QStringLiteral("pGroupTreeCtrl"));
    wgtGroupTree->EnableCheckBox(true);
    wgtGroupTree->HideNodeEmap(true);
    for (int type : kBlackListedTypes)
        wgtGroupTree->AddDeviceBlackList(type);
}

// Rebuilds m_channels from the tree's whole checked state, which is why check and uncheck need no
// separate handling. The list is cleared first, so an index without an item or a missing device
// manager leaves it empty, and a search then does nothing.
void POSQueryCondition::OnGroupItemChecked(const QModelIndex& iIndex, bool bCheck)
{
    Q_UNUSED(bCheck);
    m_channels.clear();
    if (wgtGroupTree->GetItem(iIndex) == nullptr)
        return;
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    if (devices == nullptr)
        return;
    // The search goes for the channels the operator checked, in the order the tree shows them; a check on a
    // device or group has already reached the channels below it.
    std::vector<QStandardItem*> items;
    wgtGroupTree->GetAllCheckedItem(items);
    for (QStandardItem* item : items) {
        if (item->data(MeridModel::TreeRoleNodeKind).toInt() != kNodeChannel)
            continue;
        MeridLogic::ChannelRecord channel;
        if (devices->GetChannel(item->data(MeridModel::TreeRoleNodeId).toLongLong(), channel) != 0)
            continue;
        MeridLogic::IDevice* device = devices->GetDevice(channel.m_deviceId);
        if (device == nullptr)
            continue;
        std::map<int, int> numbers;
        device->GetChannelNumberMap(numbers);
        // A lookup with find leaves the map untouched when the number is absent, and such a
        // channel is skipped. If the map holds 7 under key 2, channel number 2 is stored with
        // nChannelNo 2 and nMappedValue 7.
        const auto found = numbers.find(channel.m_number);
        if (found != numbers.end())
            m_channels.append(PosChannel_t{device->GetLoginHandle(), found->first, found->second});
        // Balances GetDevice, so it must be reached with or without a map entry. Leaving the loop
        // body early after the null check would keep the reference.
        device->Release();
    }
}

void POSQueryCondition::OnSearchClicked()
{
    QDateTime begin;
    QDateTime end;
    dataTimeQueryTime->DateTimeRange(begin, end);
    const QString keyword = lineEditQueryKeyWord->text();
    if (m_channels.isEmpty())
        return;
    OrbSdk::IORBSDKRecord* record = TalClientApp().m_pSdkRecord;
    if (record == nullptr)
        return;
    const PosChannel_t& first = m_channels.first();
    OrbSdk::PosQueryParam param;
    param.lLoginHandle = first.lLoginHandle;
    param.nChannelNo = first.nChannelNo;
    param.nMappedValue = first.nMappedValue;
    param.stuStartTime = Split(begin);
    param.stuEndTime = Split(end);
    // The keyword goes out as UTF-8, and an empty field gives an empty string rather than stopping
    // the search.
    param.strKeyWord = keyword.toUtf8().toStdString();
    // The parameter block lives on this stack frame, so the pointer is good only until this method
    // returns.
    record->QueryPosRecord(&param);
}
