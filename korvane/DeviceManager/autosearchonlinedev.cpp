#include "DeviceManager/autosearchonlinedev.h"

#include <vector>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QHostAddress>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "DeviceManager/cdevicenummanager.h"
#include "DeviceManager/devmanageskin.h"
#include "DeviceManager/logininfowidget.h"
#include "DeviceManager/modifyip.h"
#include "System/qsystem.h"
#include "View/Common/qipaddredit.h"
#include "View/Common/qlistsortfilterproxymodel.h"
#include "View/Common/waitingwidget.h"
#include "facetta/lximppushbutton.h"
#include "facetta/lxstandarditemmodelex.h"
#include "lxgui/lxmessagebox.h"
#include "meridcomponent/styledcopytableview.h"
#include "meridlogic/idevicemanager.h"
#include "os/osnetwork.h"
#include "qtalclientapp.h"
#include "wkl/dprintlog.h"

namespace {

enum Column { ColumnNo = 0, ColumnIp = 1, ColumnType = 2, ColumnMac = 3, ColumnPort = 4 };
constexpr int kHeaderOptionRole = Qt::UserRole + 111;
constexpr int kDefaultPort = 37777;

MeridLogic::IDeviceManager* Devices()
{
    return TalClientApp().m_pDeviceManager;
}

// Four decimal parts without leading zeros, the last one 1 to 255.
const QRegularExpression& ListedIpPattern()
{
    static const QRegularExpression pattern(QStringLiteral(
        "\\A((25[0-5]|2[0-4]\\d|1\\d{2}|[1-9]\\d|\\d)\\.){3}(25[0-5]|2[0-4]\\d|1\\d{2}|[1-9]\\d|[1-9])\\z"));
    return pattern;
}

QString PrefixOf(const QString& ip)
{
    const QStringList parts = ip.split(QLatin1Char('.'));
    if (parts.size() < 3)
        return QString();
    return QStringLiteral("%1.%2.%3.").arg(parts[0], parts[1], parts[2]);
}

// Each non-empty part as its integer in decimal (leading zeros go).
QStringList NormalisedParts(QIpAddrEdit* edit)
{
    QStringList parts;
    for (int i = 0; i < 4; ++i) {
        const QString text = edit->Part(i)->text();
        parts << (text.isEmpty() ? text : QString::number(text.toInt()));
    }
    return parts;
}

// The login of every add and modify action: the default device login when it is to be filled in, else what
// the operator gives the login prompt; false when the operator cancelled.
bool TakeDeviceLogin(QWidget* parent, QString& userName, QString& password)
{
    const SystemConfigInfo_t& config = QSystem::GetInstance()->m_SystemConfig;
    if (config.AutoFillUserAndKey) {
        userName = config.DefaultDevUserName;
        password = config.DefaultDevPassWord;
        return true;
    }
    LoginInfoWidget login(parent);
    login.exec();
    if (!login.IsConfirmed())
        return false;
    userName = login.GetUserName();
    password = login.GetPassword();
    return true;
}

void WriteParts(QIpAddrEdit* edit, const QStringList& parts, int count)
{
    for (int i = 0; i < count; ++i) {
        if (edit->Part(i)->text() != parts[i])
            edit->Part(i)->setText(parts[i]);
    }
}

} // namespace

AutoSearchOnlineDev::AutoSearchOnlineDev(QWidget* parent)
    : LXGUI::LXCustomDialog(Ok | Cancel, parent, LXGUI::LXDialog::CloseButton)
{
    SetupUi();
    SetTitle(tr("Auto Search"));
    setFixedSize(742, 452);
    SetButtonText(Ok, tr("Add"));
    SetButtonText(Cancel, tr("Cancel"));
    InitTable();
    if (MeridLogic::IDeviceManager* manager = Devices())
        m_observing = manager->AddObserver(this) == 0;
    StartLocalSearch();
    m_ui.waiting = new WaitingWidget(this);
    m_ui.waiting->SetEscapeEnabled(false);
    DevManageSkin::ApplyStyleSheet(this, QStringLiteral("AutoSearchOnlineDev.css"));
}

AutoSearchOnlineDev::~AutoSearchOnlineDev()
{
    m_ui.tabViewOnlineDev->viewport()->removeEventFilter(this);
    StopKnownSearch();
    if (m_observing)
        Devices()->RemoveObserver(this);
    // After RemoveObserver no event reaches this object any more; queued signals die with it.
    m_ui.tabViewOnlineDev->setModel(nullptr);
    delete m_proxy;
    delete m_model;
}

void AutoSearchOnlineDev::SetupUi()
{
    QWidget* central = GetCentralWidget();
    central->setObjectName(QStringLiteral("AutoSearchOnlineDev"));
    auto* outer = new QVBoxLayout(central);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(10);
    outer->setContentsMargins(10, 10, 10, 20);

    auto* top = new QHBoxLayout;
    top->setObjectName(QStringLiteral("horizontalLayout"));
    top->setSpacing(10);
    top->setContentsMargins(0, 0, 10, 0);
    top->addStretch();
    m_ui.DeviceNetworkSection = new QLabel(tr("Device Network Section: "), central);
    m_ui.DeviceNetworkSection->setObjectName(QStringLiteral("DeviceNetworkSection"));
    m_ui.DeviceNetworkSection->setFixedHeight(20);
    m_ui.edtNetSectionStart = new QIpAddrEdit(central);
    m_ui.edtNetSectionStart->setObjectName(QStringLiteral("edtNetSectionStart"));
    m_ui.edtNetSectionEnd = new QIpAddrEdit(central);
    m_ui.edtNetSectionEnd->setObjectName(QStringLiteral("edtNetSectionEnd"));
    for (QIpAddrEdit* edit : {m_ui.edtNetSectionStart, m_ui.edtNetSectionEnd}) {
        // As large as the font needs for "255.255.255.255", whatever the skin's font and scale.
        edit->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        edit->setFrame(false);
        edit->setFocusPolicy(Qt::StrongFocus);
    }
    auto* dash = new QLabel(QStringLiteral("-"), central);
    dash->setObjectName(QStringLiteral("label"));
    dash->setFixedSize(10, 20);
    m_ui.btnSearchDevice = new Facetta::LXImpPushButton(tr("Search"), central);
    m_ui.btnSearchDevice->setObjectName(QStringLiteral("btnSearchDevice"));
    m_ui.btnSearchDevice->setMinimumWidth(85);
    m_ui.btnSearchDevice->setMaximumWidth(120);
    m_ui.btnSearchDevice->setFixedHeight(24);
    top->addWidget(m_ui.DeviceNetworkSection);
    top->addWidget(m_ui.edtNetSectionStart);
    top->addWidget(dash);
    top->addWidget(m_ui.edtNetSectionEnd);
    top->addSpacing(10);
    top->addWidget(m_ui.btnSearchDevice);
    outer->addLayout(top);

    auto* body = new QWidget(central);
    body->setObjectName(QStringLiteral("widget"));
    auto* column = new QVBoxLayout(body);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(0);
    column->setContentsMargins(1, 1, 1, 1);
    auto* bar = new QWidget(body);
    bar->setObjectName(QStringLiteral("wgtBackground"));
    bar->setFixedHeight(34);
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setObjectName(QStringLiteral("horizontalLayout_3"));
    barLayout->setSpacing(10);
    barLayout->setContentsMargins(10, 5, 0, 5);
    m_ui.btnRefresh = new QPushButton(tr("Refresh"), bar);
    m_ui.btnRefresh->setObjectName(QStringLiteral("btnRefresh"));
    m_ui.btnModifyIP = new QPushButton(tr("ModifyIP"), bar);
    m_ui.btnModifyIP->setObjectName(QStringLiteral("btnModifyIP"));
    for (QPushButton* button : {m_ui.btnRefresh, m_ui.btnModifyIP}) {
        button->setMinimumWidth(85);
        button->setMaximumWidth(120);
        button->setFixedHeight(24);
        button->setFocusPolicy(Qt::NoFocus);
    }
    auto* countText = new QLabel(tr("Search Device Number:"), bar);
    countText->setObjectName(QStringLiteral("label_2"));
    countText->setMinimumWidth(80);
    countText->setMaximumWidth(200);
    countText->setFixedHeight(20);
    countText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_ui.lablDeviceNum = new QLabel(bar);
    m_ui.lablDeviceNum->setObjectName(QStringLiteral("lablDeviceNum"));
    m_ui.lablDeviceNum->setFixedSize(40, 20);
    barLayout->addWidget(m_ui.btnRefresh);
    barLayout->addWidget(m_ui.btnModifyIP);
    barLayout->addStretch();
    barLayout->addWidget(countText);
    barLayout->addWidget(m_ui.lablDeviceNum);
    column->addWidget(bar);
    m_ui.tabViewOnlineDev = new StyledCopyTableView(body);
    m_ui.tabViewOnlineDev->setObjectName(QStringLiteral("tabViewOnlineDev"));
    m_ui.tabViewOnlineDev->setFrameShape(QFrame::NoFrame);
    column->addWidget(m_ui.tabViewOnlineDev);
    outer->addWidget(body);
}

void AutoSearchOnlineDev::InitTable()
{
    const QStringList labels = {QObject::tr("No."), tr("IP"), tr("Device Type"), tr("MAC Address"), tr("Port")};
    m_model = new Facetta::LXStandardItemModelEx(0, labels.size(), true);
    for (int i = 0; i < labels.size(); ++i) {
        m_model->setHeaderData(i, Qt::Horizontal, labels[i], Qt::EditRole);
        m_model->setHeaderData(i, Qt::Horizontal, true, kHeaderOptionRole);
    }
    m_model->setHeaderData(0, Qt::Horizontal, Qt::Unchecked, Qt::CheckStateRole);
    m_proxy = new QListSortFilterProxyModel;
    m_proxy->setSourceModel(m_model);

    StyledCopyTableView* view = m_ui.tabViewOnlineDev;
    view->setModel(m_proxy);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->viewport()->installEventFilter(this);
    view->setColumnWidth(ColumnNo, 70);
    view->setColumnWidth(ColumnIp, 160);
    view->setColumnWidth(ColumnType, 160);
    view->setColumnWidth(ColumnMac, 200);
    view->header()->setStretchLastSection(true);
    view->header()->setSortIndicatorShown(true);
    view->header()->setSectionsClickable(true);
    view->header()->setSortIndicator(ColumnIp, Qt::AscendingOrder);

    m_ui.btnRefresh->setIcon(QIcon(DevManageSkin::Frame(QStringLiteral("Refresh.png"), 0, 18)));
    m_ui.btnModifyIP->setIcon(QIcon(DevManageSkin::Frame(QStringLiteral("edit_IP.png"), 0, 18)));

    connect(view->header(), &QHeaderView::sectionClicked, this, &AutoSearchOnlineDev::OnTableViewOnlineHeaderClicked);
    connect(m_ui.btnSearchDevice, &QPushButton::clicked, this, &AutoSearchOnlineDev::OnBtnsClicked);
    connect(m_ui.btnRefresh, &QPushButton::clicked, this, &AutoSearchOnlineDev::OnBtnsClicked);
    connect(m_ui.btnModifyIP, &QPushButton::clicked, this, &AutoSearchOnlineDev::OnBtnsClicked);
    connect(this, &LXGUI::LXCustomDialog::SignalOkButtonClicked, this, &AutoSearchOnlineDev::OnBtnAddClicked);
    connect(this, &LXGUI::LXCustomDialog::SignalCancelButtonClicked, this, &AutoSearchOnlineDev::OnBtnCancelClicked);
    connect(this, &AutoSearchOnlineDev::SignalSearchOnlineDev, this, &AutoSearchOnlineDev::OnUpdateSearchOnlineDev);
    connect(this, &AutoSearchOnlineDev::SignalAddDevCallback, this, &AutoSearchOnlineDev::OnDealWithAddDevCallback);
    connect(this, &AutoSearchOnlineDev::SignalModifyIPCallback, this,
            &AutoSearchOnlineDev::OnDealWithModifyIPCallback);
    connect(view, &QAbstractItemView::doubleClicked, this, &AutoSearchOnlineDev::OnDBClickOnlineDev);
    connect(m_ui.edtNetSectionStart, &QIpAddrEdit::textedited, this, &AutoSearchOnlineDev::OnTextEdited);
    connect(m_ui.edtNetSectionEnd, &QIpAddrEdit::textedited, this, &AutoSearchOnlineDev::OnTextEdited);
    connect(m_proxy, &QAbstractItemModel::dataChanged, this, &AutoSearchOnlineDev::OnCheckBoxStateChanged);
    connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &AutoSearchOnlineDev::OnSelectionChanged);
    SetLocalNetworkSection();
}

// --- the section ---------------------------------------------------------------------------------------

QString AutoSearchOnlineDev::ChooseLocalAddress(const QList<QHostAddress>& addresses)
{
    QString found;
    for (const QHostAddress& address : addresses) {
        if (address.protocol() != QAbstractSocket::IPv4Protocol)
            continue;
        const QString text = address.toString();
        if (text != QLatin1String("127.0.0.1") && IsValidIp(text))
            found = text;
    }
    return found;
}

QString AutoSearchOnlineDev::FindLocalAddress() const
{
    return ChooseLocalAddress(Os::AllAddresses());
}

void AutoSearchOnlineDev::SetLocalNetworkSection()
{
    const QString local = FindLocalAddress();
    if (!local.isEmpty()) {
        m_localAddress = local;
        const QStringList parts = local.split(QLatin1Char('.'));
        m_ui.edtNetSectionStart->SetText(QStringLiteral("%1.%2.%3.%4").arg(parts[0], parts[1], parts[2], QStringLiteral("0")));
        m_ui.edtNetSectionEnd->SetText(QStringLiteral("%1.%2.%3.%4").arg(parts[0], parts[1], parts[2], QStringLiteral("255")));
        return;
    }
    m_localAddress = QStringLiteral("127.0.0.1");
    m_ui.edtNetSectionStart->SetText(QStringLiteral("192.168.1.1"));
    m_ui.edtNetSectionEnd->SetText(QStringLiteral("192.168.1.255"));
    WKL_ERROR("%s Search failed, cannot find the local address!", "AutoSearchOnlineDev::SetLocalNetworkSection");
}

void AutoSearchOnlineDev::ResetSectionToLocalSubnet()
{
    m_sectionPrefix = PrefixOf(m_localAddress);
    m_sectionFirst = 0;
    m_sectionLast = 255;
}

void AutoSearchOnlineDev::StopKnownSearch()
{
    const qint64 handle = m_searchHandle.exchange(-1);
    if (handle != -1 && Devices())
        Devices()->StopSearchDevice(handle);
}

void AutoSearchOnlineDev::StartLocalSearch()
{
    StopKnownSearch();
    ResetSectionToLocalSubnet();
    if (MeridLogic::IDeviceManager* manager = Devices())
        manager->StartSearchDevice();
}

bool AutoSearchOnlineDev::IsValidIp(const QString& ip)
{
    const QStringList parts = ip.split(QLatin1Char('.'));
    bool valid = parts.size() == 4;
    for (int i = 0; valid && i < 4; ++i) {
        bool ok = false;
        const int value = parts[i].toInt(&ok);
        valid = !parts[i].isEmpty() && ok && value >= 0 && value < 256;
    }
    return valid;
}

bool AutoSearchOnlineDev::CheckIP(const QString& ip, bool showMessages)
{
    if (QString(ip).remove(QLatin1Char('.')).isEmpty()) {
        if (showMessages)
            Prompt(tr("IP name can not be empty!"));
        return false;
    }
    const bool valid = IsValidIp(ip);
    if (!valid && showMessages)
        Prompt(tr("Invalid IP address!"));
    return valid;
}

void AutoSearchOnlineDev::OnTextEdited(const QString& text)
{
    Q_UNUSED(text);
    if (sender() == m_ui.edtNetSectionStart) {
        const QStringList parts = NormalisedParts(m_ui.edtNetSectionStart);
        WriteParts(m_ui.edtNetSectionEnd, parts, 3);
        if (m_ui.edtNetSectionEnd->Part(3)->text().isEmpty())
            m_ui.edtNetSectionEnd->Part(3)->setText(QStringLiteral("255"));
        WriteParts(m_ui.edtNetSectionStart, parts, 4);
    } else if (sender() == m_ui.edtNetSectionEnd) {
        const QStringList parts = NormalisedParts(m_ui.edtNetSectionEnd);
        WriteParts(m_ui.edtNetSectionStart, parts, 3);
        WriteParts(m_ui.edtNetSectionEnd, parts, 4);
    }
}

void AutoSearchOnlineDev::OnBtnsClicked()
{
    QObject* button = sender();
    if (button == m_ui.btnSearchDevice) {
        m_clearPending = true;
        SearchDevice(true);
    } else if (button == m_ui.btnRefresh) {
        m_clearPending = true;
        RefreshSearch();
    } else if (button == m_ui.btnModifyIP) {
        ModifySelectedDevicesIP();
    }
}

void AutoSearchOnlineDev::RefreshSearch()
{
    if (!CheckIP(m_ui.edtNetSectionStart->Text(), false) || !CheckIP(m_ui.edtNetSectionEnd->Text(), false))
        return;
    SearchDevice(false);
}

void AutoSearchOnlineDev::ClearRows()
{
    m_model->removeRows(0, m_model->rowCount());
    m_ui.lablDeviceNum->clear();
}

void AutoSearchOnlineDev::SearchDevice(bool showMessages)
{
    const QString start = m_ui.edtNetSectionStart->Text();
    const QString end = m_ui.edtNetSectionEnd->Text();
    if (!CheckIP(start, showMessages) || !CheckIP(end, showMessages))
        return;
    const QString localPrefix = PrefixOf(m_localAddress);
    const QString startPrefix = PrefixOf(start);
    const int first = start.split(QLatin1Char('.'))[3].toInt();
    const int last = end.split(QLatin1Char('.'))[3].toInt();
    if (last < first) {
        Prompt(tr("Start IP address is beyond the end IP address!"));
        return;
    }
    m_sectionPrefix = startPrefix;
    m_sectionFirst = first;
    m_sectionLast = last;
    if (m_clearPending) {
        m_clearPending = false;
        ClearRows();
    }
    std::vector<std::string> addresses;
    for (int value = first; value <= last; ++value)
        addresses.push_back(QStringLiteral("%1%2").arg(startPrefix).arg(value).toStdString());
    StopKnownSearch();
    MeridLogic::IDeviceManager* manager = Devices();
    if (!manager)
        return;
    if (startPrefix == localPrefix) {
        manager->StartSearchDevice();
        return;
    }
    manager->SearchDeviceByIPList(m_localAddress.toStdString(), addresses);
    m_ui.waiting->SetTimeout(10);
    m_ui.waiting->StartWaiting();
}

// --- logic events (logic threads) ------------------------------------------------------------------------

int AutoSearchOnlineDev::ResponseEvent(const MeridLogic::LogicEvent* event)
{
    switch (event->m_eventId) {
    case MeridLogic::EventDeviceSearchStarted:
        m_searchHandle = static_cast<const MeridLogic::DeviceSearchStartedEvent*>(event)->m_searchHandle;
        break;
    case MeridLogic::EventDeviceIPModified: {
        auto* modified = static_cast<const MeridLogic::DeviceIPModifiedEvent*>(event);
        const QString newIp = modified->m_newConfig ? QString::fromStdString(modified->m_newConfig->m_ip) : QString();
        emit SignalModifyIPCallback(event->m_result, QString::fromStdString(modified->m_requestIp), newIp);
        break;
    }
    case MeridLogic::EventDeviceAdded: {
        auto* added = static_cast<const MeridLogic::DeviceAddedEvent*>(event);
        emit SignalAddDevCallback(event->m_result, QString::fromStdString(added->m_address), added->m_port);
        break;
    }
    default:
        break;
    }
    return 0;
}

int AutoSearchOnlineDev::NotifyEvent(const MeridLogic::LogicEvent* event)
{
    if (event->m_eventId == MeridLogic::EventDeviceFound) {
        auto* found = static_cast<const MeridLogic::DeviceFoundEvent*>(event);
        emit SignalSearchOnlineDev(QString::fromStdString(found->m_ip), QString::fromStdString(found->m_deviceType),
                                   QString::fromStdString(found->m_mac), found->m_port == 0 ? kDefaultPort : found->m_port);
    }
    return 0;
}

// --- results ---------------------------------------------------------------------------------------------

void AutoSearchOnlineDev::OnUpdateSearchOnlineDev(const QString& ip, const QString& deviceType, const QString& mac,
                                                  int port)
{
    if (m_ui.waiting->isVisible() || m_ui.waiting->IsWaiting()) {
        m_ui.waiting->StopWaiting(true);
        m_ui.waiting->SetTimeout(-1);
    }
    if (m_clearPending) {
        m_clearPending = false;
        ClearRows();
    }
    if (!ListedIpPattern().match(ip).hasMatch())
        return;
    const int fourth = ip.section(QLatin1Char('.'), 3, 3).toInt();
    if (PrefixOf(ip) != m_sectionPrefix || fourth < m_sectionFirst || fourth > m_sectionLast)
        return;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (m_model->item(row, ColumnIp)->text() == ip && m_model->item(row, ColumnMac)->text() == mac)
            return;
    }
    if (MeridLogic::IDeviceManager* manager = Devices()) {
        std::vector<MeridLogic::LogicDeviceInfo> devices;
        manager->GetDeviceMap(devices);
        const std::string address = ip.toStdString();
        for (const MeridLogic::LogicDeviceInfo& device : devices) {
            if (device.m_port == port && device.m_address == address)
                return;
        }
    }

    auto* number = new QStandardItem(QString::number(m_model->rowCount() + 1));
    number->setCheckable(true);
    number->setCheckState(Qt::Unchecked);
    auto* ipItem = new QStandardItem(ip);
    ipItem->setData(2, QListSortFilterProxyModel::KeyCountRole);
    ipItem->setData(ip, QListSortFilterProxyModel::FirstKeyRole);
    ipItem->setData(deviceType, QListSortFilterProxyModel::FirstKeyRole + 1);
    ipItem->setData(QStringLiteral("IP"), QListSortFilterProxyModel::KeyKindRole);
    auto* typeItem = new QStandardItem(deviceType);
    typeItem->setData(2, QListSortFilterProxyModel::KeyCountRole);
    typeItem->setData(deviceType, QListSortFilterProxyModel::FirstKeyRole);
    typeItem->setData(ip, QListSortFilterProxyModel::FirstKeyRole + 1);
    typeItem->setData(QStringLiteral("IP"), QListSortFilterProxyModel::KeyKindRole);
    auto* macItem = new QStandardItem(mac);
    auto* portItem = new QStandardItem;
    portItem->setData(port, Qt::DisplayRole);
    QList<QStandardItem*> row = {number, ipItem, typeItem, macItem, portItem};
    for (QStandardItem* item : row)
        item->setEditable(false);
    m_model->appendRow(row);
    m_ui.lablDeviceNum->setText(QString::number(m_model->rowCount()));
    OnTableViewOnlineHeaderClicked(m_ui.tabViewOnlineDev->header()->sortIndicatorSection());
}

void AutoSearchOnlineDev::OnTableViewOnlineHeaderClicked(int column)
{
    QHeaderView* header = m_ui.tabViewOnlineDev->header();
    header->setSortIndicatorShown(true);
    if (column == ColumnIp || column == ColumnType) {
        const Qt::SortOrder order = header->sortIndicatorOrder();
        m_ui.tabViewOnlineDev->sortByColumn(column, order);
        header->setSortIndicator(column, order);
        RenumberRows();
        m_sortColumn = column;
        m_sortOrder = order;
        return;
    }
    header->setSortIndicator(m_sortColumn, m_sortOrder);
}

void AutoSearchOnlineDev::RenumberRows()
{
    const QSignalBlocker blocker(m_proxy);
    for (int row = 0; row < m_proxy->rowCount(); ++row) {
        const QModelIndex source = m_proxy->mapToSource(m_proxy->index(row, ColumnNo));
        m_model->item(source.row(), ColumnNo)->setText(QString::number(row + 1));
    }
    m_ui.tabViewOnlineDev->viewport()->update();
}

// --- check boxes and selection ---------------------------------------------------------------------------

void AutoSearchOnlineDev::OnCheckBoxStateChanged(const QModelIndex& first, const QModelIndex& last)
{
    Q_UNUSED(last);
    if (first.column() != ColumnNo)
        return;
    QItemSelectionModel* selection = m_ui.tabViewOnlineDev->selectionModel();
    disconnect(selection, &QItemSelectionModel::selectionChanged, this, &AutoSearchOnlineDev::OnSelectionChanged);
    QItemSelection checked;
    const int lastColumn = m_proxy->columnCount() - 1;
    for (int row = 0; row < m_proxy->rowCount(); ++row) {
        if (m_proxy->index(row, ColumnNo).data(Qt::CheckStateRole).toInt() == Qt::Checked)
            checked.select(m_proxy->index(row, 0), m_proxy->index(row, lastColumn));
    }
    selection->clearSelection();
    selection->select(checked, QItemSelectionModel::Select);
    connect(selection, &QItemSelectionModel::selectionChanged, this, &AutoSearchOnlineDev::OnSelectionChanged);
}

void AutoSearchOnlineDev::OnSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    Q_UNUSED(selected);
    Q_UNUSED(deselected);
    disconnect(m_proxy, &QAbstractItemModel::dataChanged, this, &AutoSearchOnlineDev::OnCheckBoxStateChanged);
    const QModelIndexList rows = m_ui.tabViewOnlineDev->selectionModel()->selectedRows();
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (m_model->item(row, ColumnNo)->checkState() == Qt::Checked)
            m_model->item(row, ColumnNo)->setCheckState(Qt::Unchecked);
    }
    if (rows.isEmpty())
        m_ui.tabViewOnlineDev->setCurrentIndex(QModelIndex());
    for (const QModelIndex& row : rows)
        m_model->item(m_proxy->mapToSource(row).row(), ColumnNo)->setCheckState(Qt::Checked);
    connect(m_proxy, &QAbstractItemModel::dataChanged, this, &AutoSearchOnlineDev::OnCheckBoxStateChanged);
}

bool AutoSearchOnlineDev::eventFilter(QObject* watched, QEvent* event)
{
    StyledCopyTableView* view = m_ui.tabViewOnlineDev;
    if (view && watched == view->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (!view->indexAt(mouse->pos()).isValid()) {
                m_pressedOnEmpty = true;
                m_rememberedRows = view->selectionModel()->selectedRows();
            }
        } else if (event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint pos = mouse->pos();
            if (m_pressedOnEmpty && !view->indexAt(pos).isValid() && pos.y() > 0 && pos.x() > 0
                && pos.x() < view->width()) {
                view->selectionModel()->clearSelection();
                if (m_ctrlHeld || m_shiftHeld) {
                    const int lastColumn = m_proxy->columnCount() - 1;
                    for (const QModelIndex& row : m_rememberedRows) {
                        disconnect(m_proxy, &QAbstractItemModel::dataChanged, this,
                                   &AutoSearchOnlineDev::OnCheckBoxStateChanged);
                        m_model->item(m_proxy->mapToSource(row).row(), ColumnNo)->setCheckState(Qt::Checked);
                        connect(m_proxy, &QAbstractItemModel::dataChanged, this,
                                &AutoSearchOnlineDev::OnCheckBoxStateChanged);
                        view->selectionModel()->select(QItemSelection(m_proxy->index(row.row(), 0),
                                                                      m_proxy->index(row.row(), lastColumn)),
                                                       QItemSelectionModel::Select);
                    }
                }
            }
            m_pressedOnEmpty = false;
            m_rememberedRows.clear();
        }
    }
    return LXGUI::LXCustomDialog::eventFilter(watched, event);
}

void AutoSearchOnlineDev::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Control)
        m_ctrlHeld = true;
    else if (event->key() == Qt::Key_Shift)
        m_shiftHeld = true;
    LXGUI::LXCustomDialog::keyPressEvent(event);
}

void AutoSearchOnlineDev::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Control)
        m_ctrlHeld = false;
    else if (event->key() == Qt::Key_Shift)
        m_shiftHeld = false;
    LXGUI::LXCustomDialog::keyReleaseEvent(event);
}

// --- add and modify --------------------------------------------------------------------------------------

void AutoSearchOnlineDev::Prompt(const QString& text)
{
    LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), text);
}

void AutoSearchOnlineDev::OnBtnAddClicked()
{
    AddSelectedDevices();
}

void AutoSearchOnlineDev::OnBtnCancelClicked()
{
    reject();
}

void AutoSearchOnlineDev::AddSelectedDevices()
{
    QList<AddDeviceCandidate> candidates;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (m_model->item(row, ColumnNo)->checkState() != Qt::Checked)
            continue;
        AddDeviceCandidate candidate;
        candidate.ip = m_model->item(row, ColumnIp)->text();
        const int port = m_model->item(row, ColumnPort)->data(Qt::DisplayRole).toInt();
        candidate.port = port == 0 ? kDefaultPort : port;
        for (const AddDeviceCandidate& earlier : candidates)
            candidate.newIp = candidate.newIp && earlier.ip != candidate.ip;
        candidates << candidate;
    }
    if (candidates.isEmpty()) {
        Prompt(tr("No device is selected!"));
        return;
    }
    const QString question = candidates.size() == 1 ? QObject::tr("Are you sure to add this device?")
                                                     : QObject::tr("Are you sure to add these devices?");
    if (LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), question,
                                             LXGUI::LXMessageBox::Ok | LXGUI::LXMessageBox::Cancel)
        != LXGUI::LXMessageBox::Ok)
        return;
    QString userName;
    QString password;
    if (!TakeDeviceLogin(this, userName, password))
        return;

    MeridLogic::IDeviceManager* manager = Devices();
    const int limit = QSystem::GetInstance()->m_SettingsInfo.MaxDeviceCount;
    std::vector<int64_t> ids;
    // Without a readable list there is no room to add into.
    const int listed = manager && manager->GetAllDevices(ids) == 0 ? static_cast<int>(ids.size()) : limit;
    CDeviceNumManager::UpdateDevNum(manager);
    const bool kindLimits = QSystem::GetInstance()->m_SettingsInfo.CurrentLanguage == 1;

    QString refusal;
    int taken = 0;
    for (const AddDeviceCandidate& candidate : candidates) {
        refusal = CDeviceNumManager::AddLimitMessage(listed + taken, limit, kindLimits);
        if (!refusal.isEmpty())
            break;
        ++taken;
        if (candidate.newIp && manager) {
            const std::string ip = candidate.ip.toStdString();
            manager->AddDevice(1, ip, ip, static_cast<uint32_t>(candidate.port), userName.toStdString(),
                               password.toStdString(), 1, MeridLogic::ConnectByAddress);
        }
    }
    if (!refusal.isEmpty())
        Prompt(refusal);
}

void AutoSearchOnlineDev::OnDBClickOnlineDev(const QModelIndex& index)
{
    Q_UNUSED(index);
    const QModelIndex current = m_ui.tabViewOnlineDev->currentIndex();
    if (!current.isValid())
        return;
    std::vector<int64_t> ids;
    MeridLogic::IDeviceManager* manager = Devices();
    if (manager && manager->GetAllDevices(ids) == 0) {
        // Only the total limit: the per-kind limits belong to the batch add.
        const QString refusal = CDeviceNumManager::AddLimitMessage(
            static_cast<int>(ids.size()), QSystem::GetInstance()->m_SettingsInfo.MaxDeviceCount, false);
        if (!refusal.isEmpty()) {
            Prompt(refusal);
            return;
        }
    }
    const QString ip = m_proxy->index(current.row(), ColumnIp).data().toString();
    int port = m_proxy->index(current.row(), ColumnPort).data().toInt();
    if (port == 0)
        port = kDefaultPort;
    AddSearchedDevice(this, ip, port, true);
}

bool IsDeviceNameUsed(const QString& name)
{
    MeridLogic::IDeviceManager* manager = TalClientApp().m_pDeviceManager;
    if (!manager)
        return false;
    std::vector<MeridLogic::LogicDeviceInfo> devices;
    manager->GetDeviceMap(devices);
    const std::string bytes = name.toStdString();
    for (const MeridLogic::LogicDeviceInfo& device : devices) {
        if (device.m_name == bytes)
            return true;
    }
    return false;
}

bool AddSearchedDevice(QWidget* parent, const QString& ip, int port, bool showMessage)
{
    if (IsDeviceNameUsed(ip)) {
        if (showMessage)
            LXGUI::LXMessageBox::ShowInformation(parent, AutoSearchOnlineDev::tr("Prompt"),
                                                 AutoSearchOnlineDev::tr("Add device %1 failed!").arg(ip));
        return false;
    }
    QString userName;
    QString password;
    if (!TakeDeviceLogin(parent, userName, password))
        return false;
    MeridLogic::IDeviceManager* manager = TalClientApp().m_pDeviceManager;
    if (!manager)
        return false;
    const std::string address = ip.toStdString();
    manager->AddDevice(1, address, address, static_cast<uint32_t>(port), userName.toStdString(),
                       password.toStdString(), 1, MeridLogic::ConnectByAddress);
    return true;
}

void AutoSearchOnlineDev::OnDealWithAddDevCallback(int result, const QString& ip, int port)
{
    if (result != 0)
        return;
    int removeRow = -1;
    const QModelIndex current = m_ui.tabViewOnlineDev->currentIndex();
    if (current.isValid()) {
        const int row = m_proxy->mapToSource(current).row();
        if (m_model->item(row, ColumnIp)->text() == ip
            && m_model->item(row, ColumnPort)->data(Qt::DisplayRole).toInt() == port)
            removeRow = row;
    }
    for (int row = 0; removeRow < 0 && row < m_model->rowCount(); ++row) {
        if (m_model->item(row, ColumnIp)->text() == ip
            && m_model->item(row, ColumnPort)->data(Qt::DisplayRole).toInt() == port)
            removeRow = row;
    }
    if (removeRow >= 0) {
        m_model->removeRow(removeRow);
        RenumberRows();
    }
    m_ui.lablDeviceNum->setText(QString::number(m_model->rowCount()));
}

void AutoSearchOnlineDev::ModifySelectedDevicesIP()
{
    QList<SearchDevInfo_t> entries;
    QList<int> rows;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (m_model->item(row, ColumnNo)->checkState() == Qt::Checked)
            rows << row;
    }
    if (rows.isEmpty()) {
        Prompt(tr("No device is selected!"));
        return;
    }
    m_pendingModifyIps.clear();
    for (int row : rows) {
        SearchDevInfo_t entry;
        entry.m_kind = 4;
        entry.m_ip = m_model->item(row, ColumnIp)->text().toStdString();
        entry.m_mac = m_model->item(row, ColumnMac)->text().toStdString();
        entry.port = static_cast<quint32>(m_model->item(row, ColumnPort)->data(Qt::DisplayRole).toInt());
        entries << entry;
        m_pendingModifyIps.insert(m_model->item(row, ColumnIp)->text());
    }
    ModifyIP* dialog = new ModifyIP(this);
    dialog->SetDevices(&entries);
    if (dialog->exec() != QDialog::Accepted) {
        delete dialog;
        return;
    }
    QString userName;
    QString password;
    if (!TakeDeviceLogin(this, userName, password)) {
        delete dialog;
        return;
    }
    for (SearchDevInfo_t& entry : entries) {
        entry.userName = userName;
        entry.password = password;
    }
    dialog->ApplyModify();
    delete dialog;
}

void AutoSearchOnlineDev::OnDealWithModifyIPCallback(int result, const QString& ip, const QString& newIp)
{
    Q_UNUSED(newIp);
    if (!m_pendingModifyIps.count(ip))
        return;
    const QString icon = DevManageSkin::ImagePath(result == 0 ? QStringLiteral("MentionIconOK.png")
                                                              : QStringLiteral("MentionIconWarn.png"));
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (m_model->item(row, ColumnNo)->checkState() != Qt::Checked || m_model->item(row, ColumnIp)->text() != ip)
            continue;
        m_model->item(row, ColumnIp)->setIcon(QIcon(icon));
        m_model->item(row, ColumnIp)->setData(result == 0, Qt::UserRole + 30);
        m_model->item(row, ColumnNo)->setCheckState(Qt::Unchecked);
    }
    m_pendingModifyIps.erase(ip);
}
