/*
 * Keeps a table of the managed devices in a source model behind a proxy and links it to the device
 * manager. Operator actions send requests to the manager, and the rows change when the answer
 * comes back: ResponseEvent and NotifyEvent turn the manager's events into signals of this object,
 * whose slots edit the cells. Rows are looked up by the device id stored in column 0, because a
 * row number differs between source and proxy and changes with sorting. A category button picks a
 * filter text and rebuilds the list. Two timers keep the online count and the channel number
 * button current.
 */
#include "DeviceManager/devaddwidget.h"

#include <algorithm>
#include <vector>

#include <QButtonGroup>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QStandardItemModel>
#include <QTimer>
#include <QTimerEvent>
#include <QVBoxLayout>

#include "DeviceManager/devaddtableview.h"
#include "DeviceManager/devchlnumdefinedmanager.h"
#include "DeviceManager/devdeletetip.h"
#include "DeviceManager/devmanageruns.h"
#include "View/Common/alarmcontrollermodels.h"
#include "DeviceManager/devmanageskin.h"
#include "DeviceManager/manuladddevice.h"
#include "DeviceManager/qdefinechnlnum.h"
#include "DeviceManager/qreplaceemptywithna.h"
#include "Fisheye/qfishlinkcfgmanage.h"
#include "QLogSearchCtrl/clientlogctrl.h"
#include "System/qsystem.h"
#include "System/systemfiledeleter.h"
#include "View/Common/qtaluievent.h"
#include "View/Common/userright.h"
#include "View/Common/waitingwidget.h"
#include "View/Common/widgettextfixer.h"
#include "View/MainForm/qcontainmanager.h"
#include "View/MainForm/qrecoversubwnd.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxpushbutton.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogicevents.h"
#include "qtalclientapp.h"
#include "wkl/dprintlog.h"

namespace {

// Must match the header list in InitDeviceTable and the shares in devaddtableview.cpp;
// AddDeviceToList creates this many cells for a row.
constexpr int kColumnCount = 13;
constexpr int kColNo = 0;
constexpr int kColTitle = 1;
constexpr int kColIP = 2;
constexpr int kColType = 3;
constexpr int kColModel = 4;
constexpr int kColPort = 5;
constexpr int kColChannels = 6;
constexpr int kColOperate = 7;
constexpr int kColOnline = 8;
constexpr int kColSerial = 11;
constexpr int kColMac = 12;
// Key of the All Device button in m_typeButtons and of its empty filter in m_typeFilters. It is
// also the highest key, and InitDeviceTable loops up to it.
constexpr int kAllDeviceIndex = 8;
// Not a key of m_typeButtons: looking it up would give a null button, so callers compare with it
// before they use the result.
constexpr int kNoCategory = 9;

// These roles lie above Qt::UserRole (256), which the cells use for the device id, type number,
// channel count and online flag.
constexpr int kSortCountRole = 266;
constexpr int kSortKeyRole1 = 267;
constexpr int kSortKeyRole2 = 268;
constexpr int kSortKeyRole3 = 269;
constexpr int kSortKindRole = 276;

using Roles = LXGUI::struTreeViewData;

// Sorting by the item's column orders by these three keys in turn.
void SetSortKeys(QStandardItem* item, const QString& first, const QString& second, const QString& third)
{
    item->setData(3, kSortCountRole);
    item->setData(first, kSortKeyRole1);
    item->setData(second, kSortKeyRole2);
    item->setData(third, kSortKeyRole3);
}

const char kLogFile[] = "DeviceManager\\DevAddWidget";

// A macro and not a function, so that __LINE__ is the line of the call.
#define DEVPAGE_LOG(function, level, ...) \
    wkl::DPrintLog::instance()->Log(kLogFile, __LINE__, function, "", level, __VA_ARGS__)

// Decides whether a new row starts with the configuration button disabled. The list differs from
// the one below: type 0 is only here and type 18 only there. A row added with type 0 therefore
// starts without the link and gains it when a report names it type 3.
bool LinkDisabledForType(int type)
{
    return type == 0 || type == 5 || type == 7 || type == 8 || type == 9 || type == 10 || type == 14;
}

// Types whose configuration link a device-information report leaves as it was.
bool InfoKeepsLinkForType(int type)
{
    return type == 5 || type == 7 || type == 8 || type == 9 || type == 10 || type == 14 || type == 18;
}

// Looks the text up in the context DevAddWidget, the one the QT_TRANSLATE_NOOP entries of the
// category table are marked with. A text without a translation comes back unchanged.
QString TrPage(const char* text)
{
    return QCoreApplication::translate("DevAddWidget", text);
}

QString TrGlobal(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

} // namespace

// --- row helpers -------------------------------------------------------------------------------------------

QString DevAddWidget::GetDeviceTypeName(int type)
{
    // These names do more than fill a column: the category filters match against them, so a name
    // here and its entry in m_typeFilters must come from the same source text. Type 17 and unknown
    // types give an empty name, which passes only the empty filter.
    switch (type) {
    case 1: return TrPage("IPC");
    case 2: return TrPage("DVR");
    case 3: return TrPage("NVR");
    case 4: return TrPage("EVS");
    case 5: return TrPage("Omnix");
    case 6: return TrPage("NVS");
    case 7: return TrPage("NDC");
    case 8: return TrPage("Matrix");
    case 9: return TrPage("BIGSCREEN");
    case 10: return TrPage("OST");
    case 11: return TrPage("Supervisor");
    case 12: return TrPage("Access Controller");
    case 13: return TrPage("ATM");
    case 14: return TrPage("Vaultor");
    case 15: return TrPage("AlarmHost");
    case 16: return TrPage("Attendance Device");
    case 18: return TrPage("THM");
    default: return QString();
    }
}

// Type numbers and category keys run in different orders: type 10 gives key 5, type 12 gives key
// 4. Types 11, 17, 18 and unknown ones give kNoCategory, so their rows bring up no category
// button.
int DevAddWidget::GetTypeButtonIndex(int type)
{
    switch (type) {
    case 1: case 2: case 3: case 4: case 5: case 6: case 13: case 14: return 0;
    case 7: return 1;
    case 8: return 2;
    case 9: return 3;
    case 10: return 5;
    case 12: return 4;
    case 15: return 6;
    case 16: return 7;
    default: return kNoCategory;
    }
}

// Cuts one number after another off the front of its own copy of the text. "16/1/8/4" gives 16 and
// leaves "1/8/4", then 1, then 8; the last part has no slash and is read whole as 4. A part that
// isn't a number counts as 0.
void DevAddWidget::SplitChannelCounts(QString counts, int* values, int count)
{
    for (int i = 0; i < count; ++i) {
        const int slash = counts.indexOf(QLatin1Char('/'));
        if (slash < 0) {
            values[i] = counts.toInt();
            continue;
        }
        values[i] = counts.left(slash).toInt();
        counts = counts.mid(slash + 1);
    }
}

// Expects the four parts in the order MakeRow writes them: video in, video out, alarm in, alarm
// out. An empty text gives an empty tip, so a row whose counts aren't known yet shows none.
QString DevAddWidget::GetChannelCountTip(const QString& counts)
{
    if (counts.isEmpty())
        return QString();
    int values[4] = {0, 0, 0, 0};
    SplitChannelCounts(counts, values, 4);
    return QStringLiteral("%1%2\n%3%4\n%5%6\n%7%8")
        .arg(TrPage("Video Input:"))
        .arg(values[0])
        .arg(TrPage("Video Output:"))
        .arg(values[1])
        .arg(TrPage("Alarm Input:"))
        .arg(values[2])
        .arg(TrPage("Alarm Output:"))
        .arg(values[3]);
}

QString DevAddWidget::TextOrNA(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("N/A") : text;
}

// Copies what the table needs out of the device, so the result stays valid after the device is
// released or its event has ended. A null device gives a row that carries just the id.
TabDevice_t DevAddWidget::MakeRow(int64_t deviceId, const MeridLogic::IDevice* device)
{
    TabDevice_t row;
    row.iDevID = deviceId;
    if (device == nullptr)
        return row;
    row.strName = QString::fromStdString(device->GetName());
    row.strIP = QString::fromStdString(device->GetIP());
    row.iDevType = device->GetType();
    row.strModel = QString::fromStdString(device->GetDeviceTypeName());
    row.iPort = device->GetPort();
    row.bOnline = device->IsOnline();
    row.strSerialNo = QString::fromStdString(device->GetSerialNumber());
    const std::string model = device->GetDeviceTypeName();
    const bool alarmController = IsAlarmControllerModel(model);
    QString videoInputs;
    // The first count depends on the kind of device. Alarm controller models report 0. Type 5
    // counts only the channels that are alarm inputs, so 20 channels with 6 alarm inputs give 6.
    // Other types report the number of channels as it is.
    if (alarmController) {
        videoInputs = QStringLiteral("0");
    } else if (row.iDevType == 5) {
        int count = 0;
        const int indexes = device->GetChannelCount(1);
        for (int index = 0; index < indexes; ++index) {
            if (device->IsAlarmInChannel(index))
                ++count;
        }
        videoInputs = QString::number(count);
    } else {
        videoInputs = QString::number(device->GetChannelCount(1));
    }
    // SplitChannelCounts and the section calls on this text rely on this order and on the slash as
    // separator.
    row.strChannels = QStringLiteral("%1/%2/%3/%4")
                          .arg(videoInputs)
                          .arg(device->GetChannelCount(2))
                          .arg(device->GetChannelCount(3))
                          .arg(device->GetChannelCount(4));
    return row;
}

// --- construction ------------------------------------------------------------------------------------------

DevAddWidget::DevAddWidget(QWidget* parent)
    : QWidget(parent)
{
    // The order matters: the table needs the widgets, the list needs the models, and the observer
    // is registered last so that no event finds the page half built.
    SetupUi();
    InitDeviceTable();
    RefreshDeviceList();
    if (MeridLogic::IDeviceManager* devices = Devices())
        devices->AddObserver(this);
    m_onlineTimer = new QTimer(this);
    connect(m_onlineTimer, &QTimer::timeout, this, &DevAddWidget::OnUpOnlineDevNum);
    m_onlineTimer->start(2000);
    // Drives UpdateChannelNumberButtons through timerEvent. The id is kept to recognise this
    // timer's events and to stop it in the destructor.
    m_refreshTimerId = startTimer(100, Qt::CoarseTimer);
    DevManageSkin::ApplyStyleSheet(this, QStringLiteral("DevAddWidget.css"));
    // The tool buttons' texts were fitted when they were made; their icons and the style sheet's padding
    // and bold font came later and need room beside the text too.
    for (QPushButton* button : {m_btnAutoSearch, m_btnAdd, m_btnDel, m_btnImportDev, m_btnExportDev})
        WidgetTextFixer(button).FixGrowToSizeHint();
    // The category names need more than the form's 100 to 120 pixels in the style sheet's font; the row has
    // room for them, so each button grows to its whole name.
    for (QAbstractButton* button : m_typeButtons)
        WidgetTextFixer(button).FixGrowToSizeHint();
}

DevAddWidget::~DevAddWidget()
{
    if (m_refreshTimerId != 0) {
        killTimer(m_refreshTimerId);
        m_refreshTimerId = 0;
    }
    // No event may reach the page once its members start to go.
    if (MeridLogic::IDeviceManager* devices = Devices())
        devices->RemoveObserver(this);
    delete m_onlineTimer;
    m_onlineTimer = nullptr;
    // The proxy reads from the source model and therefore goes first. The source model was created
    // without a parent, so this is the place that frees it.
    delete m_proxy;
    m_proxy = nullptr;
    delete m_sourceModel;
    m_sourceModel = nullptr;
}

// May be null, so the callers here test the pointer before they use it.
MeridLogic::IDeviceManager* DevAddWidget::Devices() const
{
    return TalClientApp().m_pDeviceManager;
}

void DevAddWidget::SetupUi()
{
    setObjectName(QStringLiteral("DevAddWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(1028, 594);
    auto* verticalLayout2 = new QVBoxLayout(this);
    verticalLayout2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout2->setSpacing(10);
    verticalLayout2->setContentsMargins(10, 10, 10, 10);

    auto* horizontalLayout5 = new QHBoxLayout;
    horizontalLayout5->setObjectName(QStringLiteral("horizontalLayout_5"));
    horizontalLayout5->setSpacing(10);
    // Adds each button to the tool row as it is made, so the order of the calls below is the order
    // on screen.
    auto makeButton = [this, horizontalLayout5](const char* name, const QString& text, int minimumWidth,
                                                Qt::FocusPolicy focus) {
        auto* button = new LXGUI::LXPushButton(this);
        button->setObjectName(QLatin1String(name));
        button->setText(text);
        button->setMinimumSize(minimumWidth, 24);
        button->setMaximumSize(100, 24);
        button->setFocusPolicy(focus);
        WidgetTextFixer(button).FixGrowToSizeHint();
        horizontalLayout5->addWidget(button);
        return button;
    };
    m_btnAutoSearch = makeButton("btnAutoSearch", TrPage("Auto Search"), 90, Qt::NoFocus);
    m_btnAdd = makeButton("btnAdd", TrPage("Add"), 85, Qt::StrongFocus);
    m_btnDel = makeButton("btnDel", TrPage("Delete"), 85, Qt::NoFocus);
    m_btnImportDev = makeButton("btnImportDev", TrPage("Import"), 85, Qt::NoFocus);
    m_btnExportDev = makeButton("btnExportDev", TrPage("Export"), 85, Qt::NoFocus);
    // The stretching spacer pushes the counters to the right edge of the row.
    horizontalLayout5->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto makeLabel = [this, horizontalLayout5](const char* name, const QString& text, bool fixed) {
        auto* label = new QLabel(text, this);
        label->setObjectName(QLatin1String(name));
        // The number labels keep a width of 40 pixels, so a changing count doesn't shift the
        // labels beside it.
        if (fixed)
            label->setFixedSize(40, 20);
        else
            label->setFixedHeight(20);
        horizontalLayout5->addWidget(label);
        return label;
    };
    m_lblAllDev = makeLabel("lblAllDev", TrPage("All Devices:"), false);
    m_lblAllDevNum = makeLabel("lblAllDevNum", QString(), true);
    m_lblOnlineDev = makeLabel("lblOnlineDev", TrPage("Online Device:"), false);
    m_lblOnlineDevNum = makeLabel("lblOnlineDevNum", QString(), true);
    verticalLayout2->addLayout(horizontalLayout5);

    auto* verticalLayout = new QVBoxLayout;
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    m_wgtBtns = new QWidget(this);
    m_wgtBtns->setObjectName(QStringLiteral("wgtBtns"));
    m_wgtBtns->setFixedHeight(40);
    auto* horizontalLayout = new QHBoxLayout(m_wgtBtns);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    m_btnGroupDev = new QButtonGroup(this);
    m_btnGroupDev->setObjectName(QStringLiteral("btnGroupDev"));
    struct Category
    {
        const char* name;
        const char* text;
        int index;
    };
    // The order here is the order on screen. The index is the key that m_typeFilters and
    // GetTypeButtonIndex share, which is why the first button can have key 8.
    static const Category kCategories[] = {
        {"btnAllDevice", QT_TRANSLATE_NOOP("DevAddWidget", "All Device"), 8},
        {"btnEncodeDevice", QT_TRANSLATE_NOOP("DevAddWidget", "Encode Device"), 0},
        {"btnDecodeDevice", QT_TRANSLATE_NOOP("DevAddWidget", "Decode Device"), 1},
        {"btnMatrixDevice", QT_TRANSLATE_NOOP("DevAddWidget", "Matrix"), 2},
        {"btnControllerDevice", QT_TRANSLATE_NOOP("DevAddWidget", "Big Screen"), 3},
        {"btnACSDevice", QT_TRANSLATE_NOOP("DevAddWidget", "Access Controller"), 4},
        {"btnVDPDevice", QT_TRANSLATE_NOOP("DevAddWidget", "VDP"), 5},
        {"btnAlarmHostDevice", QT_TRANSLATE_NOOP("DevAddWidget", "AlarmHost"), 6},
        {"btnAttendanceDevice", QT_TRANSLATE_NOOP("DevAddWidget", "Attendance Device"), 7},
    };
    for (const Category& category : kCategories) {
        auto* button = new QPushButton(TrPage(category.text), m_wgtBtns);
        button->setObjectName(QLatin1String(category.name));
        button->setMinimumSize(100, 40);
        button->setMaximumSize(120, 40);
        button->setFocusPolicy(Qt::NoFocus);
        m_btnGroupDev->addButton(button);
        horizontalLayout->addWidget(button);
        m_typeButtons.insert(category.index, button);
    }
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout->addWidget(m_wgtBtns);
    m_tabviewDevice = new DevAddTableview(this);
    m_tabviewDevice->setObjectName(QStringLiteral("tabviewDevice"));
    m_tabviewDevice->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    verticalLayout->addWidget(m_tabviewDevice);
    verticalLayout2->addLayout(verticalLayout);
}

// Builds the models, connects the signals and fills the filter table. It needs the widgets from
// SetupUi and must be done before RefreshDeviceList adds rows.
void DevAddWidget::InitDeviceTable()
{
    // The position in this list is the column number, so it has to follow the kCol constants.
    const QStringList headers = {TrGlobal("No."),
                                 TrPage("Title"),
                                 TrPage("IP/Domain Name"),
                                 TrPage("Device Type"),
                                 TrPage("Device Model"),
                                 TrPage("Port"),
                                 TrPage("Channel Nums"),
                                 TrPage("Operation"),
                                 TrPage("Online Status"),
                                 TrPage("Record Status"),
                                 TrPage("Disk Status"),
                                 TrPage("Serial Number"),
                                 TrPage("Mac")};
    m_sourceModel = new QStandardItemModel(0, headers.size());
    m_proxy = new QReplaceEmptyWithNA(this);
    m_proxy->setSourceModel(m_sourceModel);
    // Filtering compares the text of the type column, which is the translated type name.
    m_proxy->setFilterKeyColumn(kColType);
    // Comes after setSourceModel because SetModel hides the columns by count, and the proxy takes
    // its columns from the source.
    m_tabviewDevice->SetModel(m_proxy);
    // Mac, record status and disk status keep their cells and column numbers and are just not
    // shown.
    m_tabviewDevice->SetColumnHidden(kColMac, true);
    m_tabviewDevice->SetColumnHidden(9, true);
    m_tabviewDevice->SetColumnHidden(10, true);
    for (int column = 0; column < headers.size(); ++column) {
        m_sourceModel->setHeaderData(column, Qt::Horizontal, headers[column], Qt::DisplayRole);
        m_sourceModel->setHeaderData(column, Qt::Horizontal, true, Roles::HeaderCheckRole);
    }
    // With a check state in the header of column 0, the view draws the select-all box and
    // HeaderRoom adds space for it.
    m_sourceModel->setHeaderData(kColNo, Qt::Horizontal, Qt::Unchecked, Qt::CheckStateRole);

    connect(m_btnAutoSearch, &QPushButton::clicked, this, &DevAddWidget::OnBtnSearchClicked);
    connect(m_btnAdd, &QPushButton::clicked, this, &DevAddWidget::OnBtnAddClicked);
    connect(m_btnDel, &QPushButton::clicked, this, &DevAddWidget::OnBtnDeleteClicked);
    connect(m_btnImportDev, &QPushButton::clicked, this, &DevAddWidget::OnBtnImportClicked);
    connect(m_btnExportDev, &QPushButton::clicked, this, &DevAddWidget::OnBtnExportClicked);
    InitToolButtonIcons();

    // A queued connection copies its arguments by registered type name. Without the registrations
    // here and below, a signal emitted on another thread could not be delivered.
    qRegisterMetaType<int64_t>("int64_t");
    // The page connects its own signals to its own slots so that an event arriving on another
    // thread is queued to the page's thread, where widgets may be touched.
    connect(this, &DevAddWidget::SignalAddDevResponse, this, &DevAddWidget::OnDealWithAddDevResponse);
    connect(this, &DevAddWidget::SignalModifyDevResponse, this, &DevAddWidget::OnDealWithModifyDeviceResponse);
    connect(this, &DevAddWidget::SignalDelDevResponse, this, &DevAddWidget::OnDealWithDelDevResponse);
    connect(this, &DevAddWidget::SignalUpdateDeviceOnlineStatus, this, &DevAddWidget::OnUpdateDeviceOnlineStatus);
    qRegisterMetaType<TabDevice_t>("TabDevice_t");
    connect(this, &DevAddWidget::SignalUpdateDeviceInfo, this, &DevAddWidget::OnUpdateDeviceInfo);
    connect(this, &DevAddWidget::SignalQueryNimboDevResponse, this, &DevAddWidget::OnQueryNimboDevResponse);
    connect(this, &DevAddWidget::SignalNotifyDeviceUpLimit, this, &DevAddWidget::OnNotifyDeviceUplimit);

    // Starting order, title ascending. RefreshDeviceList reads the order back from the indicator
    // when it sorts for the first time.
    m_sortColumn = 1;
    m_sortOrder = Qt::AscendingOrder;
    m_tabviewDevice->SetSortIndicator(1, Qt::AscendingOrder);

    connect(m_tabviewDevice, &DevAddTableview::SignalSectionClicked, this, &DevAddWidget::OnTableViewHeaderClicked);
    connect(m_tabviewDevice, &DevAddTableview::SignalRowDoubleClicked, this, &DevAddWidget::OnRowDoubleClicked);
    connect(m_tabviewDevice, &DevAddTableview::SignalOperateBtnClicked, this, &DevAddWidget::OnOperateBtnClicked);

    // Gives the type names joined by bars, such as "IPC|DVR|NVR". The text serves twice: as an
    // alternation in the proxy's regular expression and as a plain text that FilterAcceptsType
    // searches for a name.
    m_typeFilters.insert(0, QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
                                .arg(TrPage("IPC"), 0, QLatin1Char(' '))
                                .arg(TrPage("DVR"), 0, QLatin1Char(' '))
                                .arg(TrPage("NVR"), 0, QLatin1Char(' '))
                                .arg(TrPage("EVS"), 0, QLatin1Char(' '))
                                .arg(TrPage("Vaultor"), 0, QLatin1Char(' '))
                                .arg(TrPage("NVS"), 0, QLatin1Char(' '))
                                .arg(TrPage("ATM"), 0, QLatin1Char(' '))
                                .arg(TrPage("THM"), 0, QLatin1Char(' ')));
    m_typeFilters.insert(1, TrPage("NDC"));
    m_typeFilters.insert(2, TrPage("Matrix"));
    m_typeFilters.insert(3, TrPage("BIGSCREEN"));
    m_typeFilters.insert(4, TrPage("Access Controller"));
    m_typeFilters.insert(5, TrPage("OST"));
    m_typeFilters.insert(6, TrPage("AlarmHost"));
    m_typeFilters.insert(7, TrPage("Attendance Device"));
    // The empty filter accepts each type, also one without a name.
    m_typeFilters.insert(8, QString());

    // Needs a button for each key from 0 to 8. Apart from All Device they start hidden and come up
    // when a device of their category is listed.
    for (int index = 0; index <= kAllDeviceIndex; ++index) {
        QAbstractButton* button = m_typeButtons.value(index);
        button->setCheckable(true);
        connect(button, &QAbstractButton::clicked, this, &DevAddWidget::OnDevBtnsClicked);
        if (index == kAllDeviceIndex)
            button->setChecked(true);
        else
            button->hide();
    }
    m_btnGroupDev->setExclusive(true);

    m_lblAllDevNum->setText(QString::number(0, 10));
    m_lblOnlineDevNum->setText(QString::number(0, 10));

    m_waiting = new WaitingWidget(this);
    m_waiting->SetEscapeEnabled(false);
    // Created last because it is handed the source model and the waiting widget made above.
    m_runs = new DevManageRuns(this, m_sourceModel, m_waiting);
}

void DevAddWidget::InitToolButtonIcons()
{
    m_btnAutoSearch->setIcon(QIcon(DevManageSkin::Frame(QStringLiteral("Search.png"), 18, 18)));
    m_btnAdd->setIcon(QIcon(DevManageSkin::Frame(QStringLiteral("add.png"), 0, 18)));
    m_btnDel->setIcon(QIcon(DevManageSkin::Frame(QStringLiteral("delete.png"), 0, 18)));
    m_btnImportDev->setIcon(QIcon(DevManageSkin::Frame(QStringLiteral("import.png"), 0, 18)));
    m_btnExportDev->setIcon(QIcon(DevManageSkin::Frame(QStringLiteral("export.png"), 0, 18)));
}

// --- the list ----------------------------------------------------------------------------------------------

void DevAddWidget::RefreshDeviceList()
{
    // Removing the rows keeps the columns and header texts, which clear() would take away too.
    m_sourceModel->removeRows(0, m_sourceModel->rowCount());
    MeridLogic::IDeviceManager* devices = Devices();
    if (devices != nullptr) {
        std::vector<int64_t> ids;
        devices->GetAllDevices(ids);
        for (int64_t id : ids) {
            // A pointer from GetDevice has to be given back with Release. MakeRow has copied the
            // values by then, so the row doesn't depend on the device.
            if (MeridLogic::IDevice* device = devices->GetDevice(id)) {
                const TabDevice_t row = MakeRow(id, device);
                AddDeviceToList(row);
                device->Release();
                continue;
            }
            // An id without a device object is still listed with its stored name, address and
            // port, and with zero channel counts. If that record can't be read either, the id is
            // skipped.
            MeridLogic::LogicDeviceInfo info;
            if (devices->GetDeviceInfo(id, info) != 0)
                continue;
            TabDevice_t row;
            row.iDevID = id;
            row.strName = QString::fromStdString(info.m_name);
            row.strIP = QString::fromStdString(info.m_address);
            row.iPort = info.m_port;
            row.strChannels = QStringLiteral("0/0/0/0");
            AddDeviceToList(row);
        }
    }
    // Sorts by title whatever column was chosen before, and keeps the direction the arrow shows.
    // It also numbers the rows, which is needed after adding them one by one.
    OnTableViewHeaderClicked(1);
}

// Decides whether a row enters the source model at all, so a device of another category is absent
// there and not just hidden. The filter "IPC|DVR|NVR" contains "DVR" and accepts type 2; an empty
// filter accepts everything, and a type without a name fails the others.
bool DevAddWidget::FilterAcceptsType(int type) const
{
    if (m_filterText.isEmpty())
        return true;
    const QByteArray name = GetDeviceTypeName(type).toUtf8();
    const QByteArray filter = m_filterText.toUtf8();
    if (name.isEmpty())
        return false;
    const bool accepted = name == filter || filter.contains(name);
    DEVPAGE_LOG("DevAddWidget::FilterAcceptsType", 2, "%s : %s %d", filter.constData(), name.constData(),
                accepted ? 1 : 0);
    return accepted;
}

// A row counts as a duplicate if its title is the same, or if address and port are both the same.
// Two devices at one address on ports 8000 and 8001 can thus be listed together when their titles
// differ. The device id plays no part.
bool DevAddWidget::CheckDeviceIsExist(const TabDevice_t& device) const
{
    DEVPAGE_LOG("DevAddWidget::CheckDeviceIsExist", 2, "in [%s,%s,%d]", device.strName.toUtf8().constData(),
                device.strIP.toUtf8().constData(), device.iPort);
    bool found = false;
    for (int row = 0; row < m_sourceModel->rowCount() && !found; ++row) {
        const QString title = m_sourceModel->index(row, kColTitle).data().toString();
        const QString address = m_sourceModel->index(row, kColIP).data().toString();
        const int port = m_sourceModel->index(row, kColPort).data().toInt();
        found = device.strName == title || (device.strIP == address && device.iPort == port);
    }
    DEVPAGE_LOG("DevAddWidget::CheckDeviceIsExist", 2, "out result:%d", found ? 1 : 0);
    return found;
}

// Builds the cells of one row and appends it to the end of the source model, unless the filter or
// the duplicate check turns it away. Sorting and final numbers are left to the caller, which runs
// OnTableViewHeaderClicked afterwards.
void DevAddWidget::AddDeviceToList(const TabDevice_t& device)
{
    static const char kFunction[] = "DevAddWidget::AddDeviceToList";
    DEVPAGE_LOG(kFunction, 2, "In %d", m_sourceModel->rowCount());
    if (!FilterAcceptsType(device.iDevType)) {
        DEVPAGE_LOG(kFunction, 2, "Ignore Out");
        return;
    }
    if (CheckDeviceIsExist(device)) {
        DEVPAGE_LOG(kFunction, 2, "Out[device show has exist!]");
        return;
    }
    const QString typeName = GetDeviceTypeName(device.iDevType);
    // The items belong to nobody until appendRow takes them over, so both early returns come
    // before they are created.
    QList<QStandardItem*> items;
    for (int column = 0; column < kColumnCount; ++column)
        items.append(new QStandardItem);

    QStandardItem* number = items[kColNo];
    number->setCheckable(true);
    number->setCheckState(Qt::Unchecked);
    // A provisional number; RenumberRows replaces it with the position on screen.
    number->setData(m_sourceModel->rowCount() + 1, Qt::DisplayRole);
    // The id that SourceRowOf, ProxyRowOf and DeviceIdOfProxyRow look for. Without it no event
    // could find its row again.
    number->setData(QVariant::fromValue<qint64>(device.iDevID), Qt::UserRole);

    QStandardItem* title = items[kColTitle];
    title->setText(device.strName);
    // The three keys are the same values in a different order for title, address and type. Two
    // devices with one title are ordered by address, then by type.
    SetSortKeys(title, device.strName, device.strIP, typeName);
    title->setData(QStringLiteral("IP"), kSortKindRole);

    QStandardItem* address = items[kColIP];
    // A loopback address is shown as a word, while the sort key keeps the address itself.
    address->setText(device.strIP.contains(QLatin1String("127.0.0.1")) ? TrPage("Local") : device.strIP);
    SetSortKeys(address, device.strIP, device.strName, typeName);
    address->setData(QStringLiteral("IP"), kSortKindRole);

    QStandardItem* type = items[kColType];
    type->setText(typeName);
    // The number is stored beside the name because the name is translated;
    // OnDealWithDelDevResponse reads the type back from here.
    type->setData(device.iDevType, Qt::UserRole);
    SetSortKeys(type, typeName, device.strName, device.strIP);

    items[kColModel]->setText(device.strModel);

    // The port is shown only for devices connected by address. For others, or when the manager
    // can't give the record, the cell stays empty.
    MeridLogic::LogicDeviceInfo info;
    MeridLogic::IDeviceManager* devices = Devices();
    if (devices != nullptr && devices->GetDeviceInfo(device.iDevID, info) == 0 &&
        info.m_connectKind == MeridLogic::ConnectByAddress)
        items[kColPort]->setData(device.iPort, Qt::DisplayRole);

    QStandardItem* channels = items[kColChannels];
    channels->setText(device.strChannels);
    // The first part as a number, 16 for "16/1/8/4" and 0 for an empty text.
    // UpdateChannelNumberButtons reads it from here.
    channels->setData(device.strChannels.section(QLatin1Char('/'), 0, 0).toInt(), Qt::UserRole);
    channels->setToolTip(GetChannelCountTip(device.strChannels));

    QStandardItem* operate = items[kColOperate];
    // Each button in this cell has its own role: 0 modify, 1 link, 2 login or logout, 3 delete.
    // OnOperateBtnClicked chooses the action by the same roles, and role 4 is filled later by
    // UpdateChannelNumberButtons.
    operate->setData(DevManageSkin::StateFrames(QStringLiteral("modify.png")), Roles::PixmapRole0);
    operate->setData(TrPage("Modify"), Roles::PixmapTipRole0);
    const bool linkEnabled = !LinkDisabledForType(device.iDevType);
    operate->setData(linkEnabled ? DevManageSkin::StateFrames(QStringLiteral("LinkToDevCfg.png"))
                                 : DevManageSkin::SingleFrame(QStringLiteral("LinkToDevCfg.png"), 3),
                     Roles::PixmapRole1);
    operate->setData(TrPage("Link To Devcfg"), Roles::PixmapTipRole1);
    // Tells whether the link button works. The picture alone doesn't stop a click, so
    // OnOperateBtnClicked tests this value before it opens the configuration.
    operate->setData(linkEnabled, Qt::UserRole);
    // The button shows what a click will do and not the present state: an online device gets the
    // logout picture.
    operate->setData(DevManageSkin::StateFrames(device.bOnline ? QStringLiteral("Logout.png")
                                                               : QStringLiteral("Login.png")),
                     Roles::PixmapRole2);
    operate->setData(device.bOnline ? TrPage("Manual Logout") : TrPage("Manual Login"), Roles::PixmapTipRole2);
    operate->setData(DevManageSkin::StateFrames(QStringLiteral("delete.png")), Roles::PixmapRole3);
    operate->setData(TrPage("Delete"), Roles::PixmapTipRole3);
    operate->setData(int(Qt::AlignCenter), Roles::PixmapAlignRole);

    QStandardItem* online = items[kColOnline];
    online->setIcon(QIcon(DevManageSkin::Frame(QStringLiteral("OnlineState.png"), device.bOnline ? 0 : 12, 12)));
    online->setText(device.bOnline ? TrPage("Online") : TrPage("Offline"));
    // Counting and the login button read this flag and not the text, which is translated and can
    // also be an error message.
    online->setData(device.bOnline, Qt::UserRole);

    items[kColSerial]->setText(TextOrNA(device.strSerialNo));
    items[kColMac]->setText(QString());

    m_sourceModel->appendRow(items);
    // Both counts go over the proxy's rows, so they come after the row has been added.
    UpdateAllDevNum();
    OnUpOnlineDevNum();
    const int category = GetTypeButtonIndex(device.iDevType);
    // isHidden tells whether the button itself was hidden, so the test also works while the whole
    // page is off screen.
    if (category != kNoCategory && m_typeButtons.value(category)->isHidden())
        m_typeButtons.value(category)->show();
    // The arrow stays off until the caller sorts again and OnTableViewHeaderClicked shows it.
    m_tabviewDevice->SetSortIndicatorShown(false);
    DEVPAGE_LOG(kFunction, 2, "Out %d", m_sourceModel->rowCount());
}

// Counts the rows on show, so with a category chosen it is the number in that category and not of
// all managed devices.
void DevAddWidget::UpdateAllDevNum()
{
    m_lblAllDevNum->setText(QString::number(m_proxy->rowCount(), 10));
}

// The number belongs to the position on screen and not to the device, so this runs after a sort, a
// removal or a filter change. When the second of four rows goes, the remaining 1, 3, 4 become 1,
// 2, 3.
void DevAddWidget::RenumberRows()
{
    for (int row = 0; row < m_proxy->rowCount(); ++row)
        m_proxy->setData(m_proxy->index(row, kColNo), QString::number(row + 1, 10), Qt::DisplayRole);
}

// The result is valid for m_sourceModel only. It is -1 for a device that isn't listed, for
// instance because its type is outside the chosen category; callers then drop the event.
int DevAddWidget::SourceRowOf(int64_t deviceId) const
{
    for (int row = 0; row < m_sourceModel->rowCount(); ++row) {
        if (m_sourceModel->index(row, kColNo).data(Qt::UserRole).toLongLong() == deviceId)
            return row;
    }
    return -1;
}

// The same search in the order on screen. Its result has to be mapped before it can be used on the
// source model.
int DevAddWidget::ProxyRowOf(int64_t deviceId) const
{
    for (int row = 0; row < m_proxy->rowCount(); ++row) {
        if (m_proxy->index(row, kColNo).data(Qt::UserRole).toLongLong() == deviceId)
            return row;
    }
    return -1;
}

// Takes a proxy row that the caller has checked: for a row outside the table the data is empty and
// the id comes out as 0.
int64_t DevAddWidget::DeviceIdOfProxyRow(int row) const
{
    return m_proxy->index(row, kColNo).data(Qt::UserRole).toLongLong();
}

// --- observer ----------------------------------------------------------------------------------------------

int DevAddWidget::ResponseEvent(const MeridLogic::LogicEvent* event)
{
    // Answers to requests. The event id decides which event type the pointer is cast to, so each
    // case must pair the two correctly. Texts are copied into QString before the signal goes out,
    // so no slot depends on the event after this returns.
    if (event == nullptr)
        return 0;
    switch (event->m_eventId) {
    case MeridLogic::EventDeviceAdded: {
        const auto* added = static_cast<const MeridLogic::DeviceChangedEvent*>(event);
        emit SignalAddDevResponse(added->m_result, added->m_deviceId, QString::fromStdString(added->m_name),
                                  QString::fromStdString(added->m_address), added->m_port);
        DEVPAGE_LOG("DevAddWidget::ResponseEvent", 4, "%s AddDevResponse IP[%s] Port[%d] Result[%d] ",
                    "DevAddWidget::ResponseEvent", added->m_address.c_str(), added->m_port, added->m_result);
        break;
    }
    case MeridLogic::EventDeviceDeleted: {
        const auto* deleted = static_cast<const MeridLogic::DeviceDeletedEvent*>(event);
        emit SignalDelDevResponse(deleted->m_result, deleted->m_deviceId);
        break;
    }
    // A change arrives in the same event type as an addition and uses the connection kind as well,
    // which decides whether the port is shown.
    case MeridLogic::EventDeviceModified: {
        const auto* modified = static_cast<const MeridLogic::DeviceChangedEvent*>(event);
        emit SignalModifyDevResponse(modified->m_result, modified->m_deviceId,
                                     QString::fromStdString(modified->m_name),
                                     QString::fromStdString(modified->m_address), modified->m_port,
                                     modified->m_connectKind);
        break;
    }
    case MeridLogic::EventNimboDevicesQueried:
        emit SignalQueryNimboDevResponse(event->m_result);
        break;
    default:
        break;
    }
    return 0;
}

int DevAddWidget::NotifyEvent(const MeridLogic::LogicEvent* event)
{
    if (event == nullptr)
        return 0;
    // Events that come without a request from this page, read in the same way. A found device is
    // only written to the debug output here.
    switch (event->m_eventId) {
    case MeridLogic::EventDeviceFound: {
        const auto* found = static_cast<const MeridLogic::DeviceFoundEvent*>(event);
        qDebug("Search %s %d %s", found->m_deviceType.c_str(), found->m_port, found->m_ip.c_str());
        break;
    }
    case MeridLogic::EventDeviceOnlineStateChanged: {
        const auto* state = static_cast<const MeridLogic::DeviceOnlineStateChangedEvent*>(event);
        emit SignalUpdateDeviceOnlineStatus(state->m_deviceId, state->m_online, state->m_errorCode,
                                            state->m_loginAttemptsLeft);
        break;
    }
    case MeridLogic::EventDeviceInfoChanged: {
        const auto* info = static_cast<const MeridLogic::DeviceInfoChangedEvent*>(event);
        // The device object belongs to the event: read it here, never keep it.
        emit SignalUpdateDeviceInfo(MakeRow(info->m_deviceId, info->m_device));
        break;
    }
    case MeridLogic::EventDeviceLimitExceeded: {
        const auto* limit = static_cast<const MeridLogic::DeviceLimitExceededEvent*>(event);
        emit SignalNotifyDeviceUpLimit(limit->m_deviceId, limit->m_deviceLimit,
                                       QString::fromStdString(limit->m_deviceName), limit->m_limit);
        break;
    }
    default:
        break;
    }
    return 0;
}

// --- answers -----------------------------------------------------------------------------------------------

void DevAddWidget::OnDealWithAddDevResponse(int iResult, int64_t iDevID, QString strName, QString strIP, int iPort)
{
    // In both cases nothing was added, so the table stays as it is and no operation is logged.
    if (iResult == MeridLogic::RequestFailed || iResult == MeridLogic::RequestAlreadyExists) {
        LXGUI::LXMessageBox::ShowInformation(this, TrPage("Prompt"), TrPage("Add device %1 failed!").arg(strIP));
        return;
    }
    // The answer carries just id, name, address and port. Type, model, channel counts and serial
    // number are filled in by OnUpdateDeviceInfo when the device reports them.
    TabDevice_t row;
    row.iDevID = iDevID;
    row.strName = strName;
    row.strIP = strIP;
    row.iPort = iPort;
    AddDeviceToList(row);
    // Puts the new row in its place under the column already chosen, shows the arrow again and
    // numbers the rows.
    OnTableViewHeaderClicked(m_sortColumn);
    ClientLogCtrl::GetInstance()->WriteOperateLog(13, iDevID, -1, std::string());
}

void DevAddWidget::OnDealWithModifyDeviceResponse(int iResult, int64_t iDevID, QString strName, QString strIP,
                                                  int iPort, int iConnect)
{
    if (iResult == MeridLogic::RequestFailed) {
        LXGUI::LXMessageBox::ShowInformation(this, TrPage("Prompt"), TrPage("Modify device %1 failed!").arg(strIP));
        return;
    }
    const int proxyRow = ProxyRowOf(iDevID);
    if (proxyRow < 0)
        return;
    // Items are reached by source row. The row and the item pointers are fetched before the first
    // write, because changed texts may move the row in the proxy while its place in the source
    // stays the same.
    const int row = m_proxy->mapToSource(m_proxy->index(proxyRow, 0)).row();
    QStandardItem* title = m_sourceModel->item(row, kColTitle);
    QStandardItem* address = m_sourceModel->item(row, kColIP);
    QStandardItem* type = m_sourceModel->item(row, kColType);
    title->setText(strName);
    address->setText(strIP.contains(QLatin1String("127.0.0.1")) ? TrPage("Local") : strIP);
    // The same rule as for a new row: without a connection by address the port cell is left alone.
    if (iConnect == MeridLogic::ConnectByAddress)
        m_sourceModel->item(row, kColPort)->setData(iPort, Qt::DisplayRole);
    // The name is the first key of the title cell and the second of the other two; the address is
    // second, first and third. The type name among the keys isn't touched, as this answer doesn't
    // carry it.
    title->setData(strName, kSortKeyRole1);
    title->setData(strIP, kSortKeyRole2);
    address->setData(strIP, kSortKeyRole1);
    address->setData(strName, kSortKeyRole2);
    type->setData(strName, kSortKeyRole2);
    type->setData(strIP, kSortKeyRole3);
    OnTableViewHeaderClicked(m_sortColumn);
    ClientLogCtrl::GetInstance()->WriteOperateLog(15, iDevID, -1, std::string());
}

void DevAddWidget::OnDealWithDelDevResponse(int iResult, int64_t iDevID)
{
    const int row = SourceRowOf(iDevID);
    if (row < 0)
        return;
    // Address, type and name are read while the row exists, because removeRow destroys its cells
    // and they are needed later for the message, the category and the log.
    const QString address = m_sourceModel->index(row, kColIP).data().toString();
    if (iResult == MeridLogic::RequestFailed) {
        LXGUI::LXMessageBox::ShowInformation(this, TrPage("Prompt"), TrPage("Delete device %1 failed!").arg(address));
        return;
    }
    const int type = m_sourceModel->index(row, kColType).data(Qt::UserRole).toInt();
    const QString name = m_sourceModel->index(row, kColTitle).data().toString();
    m_sourceModel->removeRow(row);
    RenumberRows();

    const int category = GetTypeButtonIndex(type);
    if (category != kNoCategory) {
        // A temporary proxy counts the category's remaining devices without touching the filter on
        // show. After the last device of type 8 has gone, the category is 2, its filter leaves 0
        // rows and the Matrix button is hidden.
        QReplaceEmptyWithNA remaining;
        remaining.setSourceModel(m_sourceModel);
        remaining.setFilterKeyColumn(kColType);
        remaining.setFilterRegExp(QRegExp(m_typeFilters.value(category), Qt::CaseSensitive));
        QAbstractButton* button = m_typeButtons.value(category);
        if (remaining.rowCount() == 0 && !button->isHidden()) {
            button->hide();
            m_typeButtons.value(kAllDeviceIndex)->setChecked(true);
            m_proxy->setFilterRegExp(QRegExp(m_typeFilters.value(kAllDeviceIndex), Qt::CaseSensitive));
            // The rows on show may differ after the filter change, so they are numbered a second
            // time.
            RenumberRows();
        }
    }

    ClientLogCtrl::GetInstance()->WriteOperateLog(14, iDevID, -1, name.toStdString());
    if (QFishLinkCFGManage* fishLinks = TalClientApp().m_pFishLinkCFGManage)
        fishLinks->RemoveDevice(iDevID);
    DeleteStoredDeviceData(iDevID);
    // The channel numbers are dropped by their store, which hears the same deletion.
    UpdateAllDevNum();
    OnUpOnlineDevNum();
}

// Writes the state, the login button and the link button of one source row. Going offline disables
// the link, but going online doesn't bring it back: that is left to OnUpdateDeviceInfo, which
// knows the type.
void DevAddWidget::SetOnlineCells(int sourceRow, bool online, const QString& statusText)
{
    QStandardItem* state = m_sourceModel->item(sourceRow, kColOnline);
    state->setIcon(QIcon(DevManageSkin::Frame(QStringLiteral("OnlineState.png"), online ? 0 : 12, 12)));
    state->setText(statusText);
    state->setData(online, Qt::UserRole);
    QStandardItem* operate = m_sourceModel->item(sourceRow, kColOperate);
    operate->setData(online ? TrPage("Manual Logout") : TrPage("Manual Login"), Roles::PixmapTipRole2);
    operate->setData(DevManageSkin::StateFrames(online ? QStringLiteral("Logout.png") : QStringLiteral("Login.png")),
                     Roles::PixmapRole2);
    if (!online) {
        operate->setData(false, Qt::UserRole);
        operate->setData(DevManageSkin::SingleFrame(QStringLiteral("LinkToDevCfg.png"), 3), Roles::PixmapRole1);
    }
}

void DevAddWidget::OnUpdateDeviceOnlineStatus(int64_t iDevID, bool bOnline, int iErrorCode, int leftTimes)
{
    const int row = SourceRowOf(iDevID);
    if (row < 0)
        return;
    // The error code is looked at only when the device is offline; an online report shows Online
    // whatever the code says.
    QString status = TrPage("Online");
    if (!bOnline) {
        switch (iErrorCode) {
        case 1:
            status = TrPage("Password Error");
            // Remembers one device, the latest with a password error, so that a lock that follows
            // can be tied to it.
            m_passwordErrorDevice = iDevID;
            // The remaining attempts are announced only from 1 to 5: a value of 3 gives a notice,
            // 0 or 6 gives none.
            if (leftTimes >= 1 && leftTimes <= 5)
                TalClientApp().AddNotification(TrGlobal("Prompt"), TrPage("left %1 times").arg(leftTimes), 1);
            break;
        case 2: status = TrPage("User Does Not Exist"); break;
        case 3: status = TrPage("Offline(Timeout)"); break;
        case 4: status = TrPage("Reloggin Failed"); break;
        case 5:
            status = TrPage("Locked");
            // The lock is announced only for the device whose password error came last. Setting
            // the id back to -1 keeps a repeated lock report from showing the notice again.
            if (m_passwordErrorDevice == iDevID) {
                m_passwordErrorDevice = -1;
                TalClientApp().AddNotification(TrGlobal("Prompt"), TrPage("Login Fail - User Locked"), 1);
            }
            break;
        case 6: status = TrPage("Offline(Blacklist)"); break;
        case 7: status = TrPage("System Is Busy"); break;
        case 8:
        case 9: status = TrPage("Can Not Find the Network Host"); break;
        case 10: status = TrPage("Maxconnect"); break;
        case 11: status = TrPage("Not Support"); break;
        default: status = TrPage("Offline"); break;
        }
    }
    SetOnlineCells(row, bOnline, status);
    OnUpOnlineDevNum();
}

void DevAddWidget::OnUpdateDeviceInfo(TabDevice_t stuDevice)
{
    // Fills in what a device reports about itself. Title, address, port and online state are left
    // as they are, since other events bring them.
    const int row = SourceRowOf(stuDevice.iDevID);
    if (row < 0)
        return;
    const QString typeName = GetDeviceTypeName(stuDevice.iDevType);
    QStandardItem* type = m_sourceModel->item(row, kColType);
    type->setText(typeName);
    type->setData(stuDevice.iDevType, Qt::UserRole);
    m_sourceModel->item(row, kColModel)->setText(stuDevice.strModel);
    QStandardItem* channels = m_sourceModel->item(row, kColChannels);
    channels->setText(stuDevice.strChannels);
    channels->setToolTip(GetChannelCountTip(stuDevice.strChannels));
    channels->setData(stuDevice.strChannels.section(QLatin1Char('/'), 0, 0).toInt(), Qt::UserRole);
    m_sourceModel->item(row, kColSerial)->setText(TextOrNA(stuDevice.strSerialNo));
    m_sourceModel->item(row, kColMac)->setText(QString());
    // The type name is the third sort key of title and address and the first of the type cell. All
    // three must change with the text, or sorting would go by the old type.
    m_sourceModel->item(row, kColTitle)->setData(typeName, kSortKeyRole3);
    m_sourceModel->item(row, kColIP)->setData(typeName, kSortKeyRole3);
    type->setData(typeName, kSortKeyRole1);
    // This is where the link comes back after the device was offline, or is enabled for a row
    // whose type was unknown when it was added. The types in the list keep the state they have.
    if (!InfoKeepsLinkForType(stuDevice.iDevType)) {
        QStandardItem* operate = m_sourceModel->item(row, kColOperate);
        operate->setData(DevManageSkin::StateFrames(QStringLiteral("LinkToDevCfg.png")), Roles::PixmapRole1);
        operate->setData(true, Qt::UserRole);
        operate->setData(TrPage("Link To Devcfg"), Roles::PixmapTipRole1);
    }
    const int category = GetTypeButtonIndex(stuDevice.iDevType);
    if (category != kNoCategory) {
        QAbstractButton* button = m_typeButtons.value(category);
        if (button->isHidden())
            button->show();
        // Setting the filter again makes the proxy test the rows with the new type name, while
        // this category is the one chosen.
        if (button->isChecked())
            m_proxy->setFilterRegExp(QRegExp(m_typeFilters.value(category), Qt::CaseSensitive));
    }
    // Only in the type column does the changed name lead the order, so the table is sorted again
    // just in that case.
    if (m_sortColumn == kColType)
        OnTableViewHeaderClicked(m_sortColumn);
}

void DevAddWidget::OnNotifyDeviceUplimit(int64_t, bool bDevUplimit, QString strName, int iUplimit)
{
    const QString kind = bDevUplimit ? TrPage("Device") : TrPage("Channel");
    const QString text = TrPage("Device %1, more than max %2 channels %3 limit, will logout this device")
                             .arg(strName)
                             .arg(iUplimit)
                             .arg(kind);
    TalClientApp().AddNotification(TrGlobal("Prompt"), text, 1);
}

// Counts the online flags of the rows on show. It runs every two seconds and also right after a
// row is added or removed or changes its state, so that the label doesn't lag behind.
void DevAddWidget::OnUpOnlineDevNum()
{
    int online = 0;
    for (int row = 0; row < m_proxy->rowCount(); ++row) {
        if (m_proxy->index(row, kColOnline).data(Qt::UserRole).toBool())
            ++online;
    }
    m_lblOnlineDevNum->setText(QString::number(online, 10));
}

// --- operator actions --------------------------------------------------------------------------------------

void DevAddWidget::OnBtnSearchClicked()
{
    // Search, import, export and the query answer below are passed on to m_runs, which works on
    // the same source model.
    m_runs->OnBtnSearchClicked();
}

void DevAddWidget::OnBtnImportClicked()
{
    m_runs->OnBtnImportClicked();
}

void DevAddWidget::OnBtnExportClicked()
{
    m_runs->OnBtnExportClicked();
}

void DevAddWidget::OnQueryNimboDevResponse(int iResult)
{
    m_runs->OnQueryNimboDevResponse(iResult);
}

void DevAddWidget::OnBtnAddClicked()
{
    // The dialog is modal and adds no row here. The row comes with the manager's answer through
    // OnDealWithAddDevResponse. The id -1 with mode 0 stands for a new device, whereas
    // OnRowDoubleClicked passes the device's id with mode 1.
    ManulAddDevice dialog(this);
    dialog.SetMode(-1, 0);
    dialog.exec();
}

void DevAddWidget::OnRowDoubleClicked(int iRow)
{
    // The modify button comes here too, with a row that its caller hasn't checked, so the range is
    // tested here.
    if (iRow < 0 || iRow >= m_proxy->rowCount())
        return;
    ManulAddDevice dialog(nullptr);
    dialog.SetMode(DeviceIdOfProxyRow(iRow), 1);
    dialog.exec();
}

// Returns true only if the operator accepts. The tick for deleting pictures and records is then
// kept in m_syncDelete for DeleteDeviceAtRow; on cancel the earlier value stays.
bool DevAddWidget::ConfirmDelete(const QString& question)
{
    DevDeleteTip tip(this);
    tip.SetTitle(TrPage("Information"));
    tip.SetTipText(question, TrPage("Sync delete Picture and Record"));
    if (tip.exec() != QDialog::Accepted)
        return false;
    m_syncDelete = tip.IsSyncDelete();
    return true;
}

void DevAddWidget::OnBtnDeleteClicked()
{
    QList<int> rows;
    for (int row = 0; row < m_proxy->rowCount(); ++row) {
        // The loop goes over the rows on show, so a ticked row that the proxy filters out is not
        // deleted.
        const QModelIndex source = m_proxy->mapToSource(m_proxy->index(row, kColNo));
        QStandardItem* item = m_sourceModel->itemFromIndex(source);
        if (item != nullptr && item->checkState() == Qt::Checked)
            rows.append(row);
    }
    if (rows.isEmpty() || m_sourceModel->rowCount() == 0) {
        LXGUI::LXMessageBox::ShowInformation(this, TrPage("Prompt"), TrPage("No device is selected!"));
        return;
    }
    const QString question = rows.size() == 1 ? TrPage("Are you sure to delete the device?")
                                              : TrPage("Are you sure to delete these devices?");
    if (!ConfirmDelete(question))
        return;
    // The row numbers were collected up front and have to hold until the loop ends. Rows leave the
    // model in OnDealWithDelDevResponse, not here.
    for (int row : qAsConst(rows))
        DeleteDeviceAtRow(row);
}

void DevAddWidget::DeleteDeviceAtRow(int row)
{
    if (row < 0 || row >= m_proxy->rowCount())
        return;
    const int64_t deviceId = DeviceIdOfProxyRow(row);
    // The choice is recorded for this id before the request is sent, so it is in place when the
    // deletion is carried out.
    SystemFileDeleter::SetSyncDelete(m_syncDelete, deviceId);
    if (MeridLogic::IDeviceManager* devices = Devices())
        devices->DeleteDevice(deviceId);
}

void DevAddWidget::ManualLoginOrLogout(int row)
{
    if (row < 0 || row >= m_proxy->rowCount())
        return;
    // Id and state are read before the question is shown. The message box runs its own event loop,
    // in which rows can move, so the row number isn't used after it.
    const int64_t deviceId = DeviceIdOfProxyRow(row);
    const bool online = m_proxy->index(row, kColOnline).data(Qt::UserRole).toBool();
    const QString question = online ? TrGlobal("Are you sure to manual logout this device?")
                                    : TrGlobal("Are you sure to manual login this device?");
    const int answer = LXGUI::LXMessageBox::ShowInformation(this, TrPage("Prompt"), question,
                                                            LXGUI::LXMessageBox::Ok | LXGUI::LXMessageBox::Cancel);
    if (answer != LXGUI::LXMessageBox::Ok)
        return;
    MeridLogic::IDeviceManager* devices = Devices();
    if (devices == nullptr)
        return;
    // Goes by the state the question was about, so the operator gets what was confirmed even if
    // the device has changed state meanwhile.
    if (online)
        devices->LogoutDevice(deviceId);
    else
        devices->LoginDevice(deviceId);
}

void DevAddWidget::OpenDeviceConfig(qint64 deviceId)
{
    auto* window = qobject_cast<QSingleMainDlg*>(this->window());
    QWidget* module = nullptr;
    if (QContainManager::GetInstance()->ActivateOrOpenModule(window, DEV_CFG_MODULE, &module, QString(), false) != 0)
        return;
    // The module opens in either case; the device is selected in it only if the user has the right
    // to configure devices.
    if (module != nullptr && CheckUserRight(kRightDeviceConfig))
        SendUIEvent<UIEVENT_SELECT_DEVICE>(module, deviceId);
}

void DevAddWidget::ModifyChannelNumber(qint64 deviceId)
{
    QDefineChnlNum dialog(this);
    dialog.SetDeviceId(deviceId);
    // The value 1 is QDialog::Accepted. The numbers are written to the file only then, and only if
    // the store exists.
    if (dialog.exec() == 1) {
        if (DevChlNumDefinedManager* store = TalClientApp().m_pDevChlNumManager)
            store->WriteToXml();
    }
}

void DevAddWidget::OnOperateBtnClicked(const QModelIndex& miItem, LXGUI::struTreeViewData::LXItemDataRole enumItemRole)
{
    const int row = miItem.row();
    // Guards the actions that don't check the row themselves. For deletion it also keeps the
    // question from being asked about a row that isn't there. Modify and login test the range in
    // their own methods.
    const bool rowExists = miItem.isValid() && row >= 0 && row < m_proxy->rowCount();
    switch (enumItemRole) {
    case Roles::PixmapRole0:
        OnRowDoubleClicked(row);
        break;
    case Roles::PixmapRole1:
        // The button is drawn even when the link is disabled, so the flag in the cell decides.
        if (rowExists && m_proxy->index(row, kColOperate).data(Qt::UserRole).toBool())
            OpenDeviceConfig(DeviceIdOfProxyRow(row));
        break;
    case Roles::PixmapRole2:
        ManualLoginOrLogout(row);
        break;
    case Roles::PixmapRole3:
        if (rowExists && ConfirmDelete(TrPage("Are you sure to delete the device?")))
            DeleteDeviceAtRow(row);
        break;
    case Roles::PixmapRole4:
        if (rowExists)
            ModifyChannelNumber(DeviceIdOfProxyRow(row));
        break;
    default:
        break;
    }
}

void DevAddWidget::OnTableViewHeaderClicked(int iCloumn)
{
    // Only title, address and type can be sorted. A click elsewhere has already moved the header's
    // arrow, so the other branch puts it back: sorted by title, a click on column 6 returns the
    // arrow to column 1 with the saved order.
    if (iCloumn == kColTitle || iCloumn == kColIP || iCloumn == kColType) {
        // On a click the header has flipped its arrow before this slot runs, so this is the new
        // order. When the page calls the method itself, the order stays the same.
        const Qt::SortOrder order = m_tabviewDevice->GetSortIndicatorOrder();
        m_tabviewDevice->SortByColumn(iCloumn, order);
        m_tabviewDevice->SetSortIndicator(iCloumn, order);
        m_tabviewDevice->SetSortIndicatorShown(true);
        m_sortColumn = iCloumn;
        m_sortOrder = order;
    } else {
        m_tabviewDevice->SetSortIndicator(m_sortColumn, m_sortOrder);
        m_tabviewDevice->SetSortIndicatorShown(true);
    }
    RenumberRows();
}

void DevAddWidget::OnDevBtnsClicked()
{
    // The buttons are in the group without ids, so the key is found by comparing each button with
    // the sender.
    int index = 0;
    for (auto it = m_typeButtons.cbegin(); it != m_typeButtons.cend(); ++it) {
        if (it.value() == sender()) {
            index = it.key();
            break;
        }
    }
    m_filterText = m_typeFilters.value(index);
    // A full reload is needed because rows outside the earlier filter were never put into the
    // source model.
    RefreshDeviceList();
    m_tabviewDevice->SetColumnHidden(kColSerial, index == 4);
    // AddDeviceToList updates the counts only when it adds a row. For a category without devices
    // the old numbers would stay without these two calls.
    UpdateAllDevNum();
    OnUpOnlineDevNum();
}

// Shows the channel number button while a device is online and the setting is on, and takes it
// away otherwise. The setting is read on each pass, so a change takes effect at the next timer
// tick.
void DevAddWidget::UpdateChannelNumberButtons()
{
    for (int row = 0; row < m_sourceModel->rowCount(); ++row) {
        QStandardItem* operate = m_sourceModel->item(row, kColOperate);
        // This flag records whether the button is on show, so the cell is written only when that
        // changes. Otherwise each row would report a data change about ten times a second.
        const bool shown = operate->data(Roles::PixmapShownRole).toBool();
        const bool online = m_sourceModel->index(row, kColOnline).data(Qt::UserRole).toBool();
        const int videoInputs = m_sourceModel->index(row, kColChannels).data(Qt::UserRole).toInt();
        const bool enabled = QSystem::GetInstance()->m_SystemConfig.IsOpenChannelNumberSetting;
        // Rows without video inputs are passed over, as they have no channels to number.
        if (videoInputs < 1)
            continue;
        if (!shown && online && enabled) {
            operate->setData(DevManageSkin::StateFrames(QStringLiteral("chnl_define.png")), Roles::PixmapRole4);
            operate->setData(true, Roles::PixmapShownRole);
            operate->setData(TrPage("Modify Channel Number"), Roles::PixmapTipRole4);
        } else if (shown && (!online || !enabled)) {
            operate->setData(DevManageSkin::StateFrames(QString()), Roles::PixmapRole4);
            // The flag is cleared together with the picture; left set, it would keep the button
            // from coming back when the device is online again.
            operate->setData(false, Roles::PixmapShownRole);
        }
    }
}

// --- events ------------------------------------------------------------------------------------------------

void DevAddWidget::timerEvent(QTimerEvent* event)
{
    // The online count has its own QTimer and doesn't come through here.
    if (event->timerId() == m_refreshTimerId)
        UpdateChannelNumberButtons();
}

void DevAddWidget::customEvent(QEvent* event)
{
    // The result is null for events that aren't such a request, and those are ignored. The page
    // answers only if the configured start page has the value 4, and tells whether it is currently
    // shown or hidden.
    QTalUIEvent* request = QRecoverSubWndBase::RecoverRequest(event);
    if (!request || QSystem::GetInstance()->m_SystemConfig.InitialPage != 4)
        return;
    QRecoverSubWndBase::AnswerRequest(request, DEV_MANAGE_MODULE, !isHidden());
}
