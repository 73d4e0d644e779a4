// The panel's form, its steps and the reader groups of a centralized rule.
#include "ACS/ACSAuthorityManager/centralizeantipassbackwidget.h"

#include <QStackedWidget>
#include <QVBoxLayout>

#include "ACS/ACSAuthorityManager/acsuserselectwidget.h"
#include "ACS/ACSAuthorityManager/centralizegroupselectwidget.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSAuthorityManager/unselpersonmodel.h"
#include "ACS/ACSMainControl/acsservices.h"
#include "lxgui/lxstandarditemmodel.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/acsreaderinfo.h"
#include "meridmodel/acstreemodelexpand.h"

namespace AccessControlUI {

namespace {
// The selector's group kind for readers.
constexpr int kReaderGroups = 1;
} // namespace

// The form comes first because InitPersonViews connects to the person selector that SetupUi
// creates.
CentralizeAntiPassBackWidget::CentralizeAntiPassBackWidget(const ACSServices& services, QWidget* parent)
    : QWidget(parent)
    , m_treeExpand(services.treeExpand)
    , m_rightManager(services.rightManager)
    , m_personStore(services.personStore)
{
    SetupUi();
    InitPersonViews();
}

// The models are children of the panel and go with it. Views going down before them still ask for check
// states, which the candidate model answers by updating its items: nothing of that may reach this panel's
// slots once its own part is gone.
CentralizeAntiPassBackWidget::~CentralizeAntiPassBackWidget()
{
    if (m_candidateModel)
        m_candidateModel->disconnect(this);
    if (m_selectedModel)
        m_selectedModel->disconnect(this);
}

void CentralizeAntiPassBackWidget::SetupUi()
{
    setObjectName(QStringLiteral("CentralizeAntiPassBackWidget"));
    resize(360, 202);
    setWindowTitle(QStringLiteral("CentralizeAntiPassBackWidget"));
    m_layout = new QVBoxLayout(this);
    m_layout->setObjectName(QStringLiteral("verticalLayout"));
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));

    // The order of the two addWidget calls fixes the page numbers: the reader groups become index
    // 0 and the persons index 1, which SetCurrentStep and GetCurrentStep use as the step numbers.
    m_groupSelect = new CentralizeGroupSelectWidget(m_stack, m_treeExpand, m_rightManager);
    m_groupSelect->setObjectName(QStringLiteral("GroupSelectWidget"));
    m_groupSelect->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    m_groupSelect->setMinimumSize(200, 100);
    m_stack->addWidget(m_groupSelect);

    m_userSelect = new ACSUserSelectWidget(m_stack, m_personStore);
    m_userSelect->setObjectName(QStringLiteral("UserSelect"));
    m_stack->addWidget(m_userSelect);

    m_layout->addWidget(m_stack);
    m_stack->setCurrentIndex(0);
}

// A null rule leaves the panel as it was. Otherwise the device, its id and the rule key are stored
// first, because ReaderName looks up doors with the first two and LoadRulePersons queries with the
// key.
void CentralizeAntiPassBackWidget::LoadRule(MeridLogic::IDeviceManager* devices, const Nexa::AcsAntiPassBack_t* rule)
{
    if (!rule)
        return;
    m_deviceId = rule->DeviceID;
    m_ruleKey = rule->KeyID;
    m_devices = devices;
    // The kind and the device are set before the groups: when a rule has fewer than two routes,
    // SetGroups adds empty groups itself and names them with the text chosen here.
    m_groupSelect->SetGroupType(devices, m_deviceId, kReaderGroups);
    m_groupSelect->SetGroups(BuildReaderGroups(*rule));
    LoadRulePersons();
}

// Turns each route into a group numbered from 1 in route order, so the second route becomes id 2
// with the translated "Reader group" followed by 2. The number also advances for a route that
// yields no items, which keeps group numbers equal to route positions.
std::vector<SmallGroup_t> CentralizeAntiPassBackWidget::BuildReaderGroups(const Nexa::AcsAntiPassBack_t& rule) const
{
    std::vector<SmallGroup_t> groups;
    int number = 1;
    for (const Nexa::AcsAntiPassBackRoute_t& route : rule.vecRoutes) {
        SmallGroup_t group;
        group.id = number;
        group.name = QStringLiteral("%1%2").arg(tr("Reader group")).arg(number);
        for (const int32_t reader : route.vecReaders) {
            SmallGroupItem_t item;
            // A reader whose door the controller does not list gets no item; the group stays.
            if (!ReaderName(reader, item.name))
                continue;
            item.id = reader;
            item.type = 0;
            group.items.push_back(item);
        }
        groups.push_back(group);
        ++number;
    }
    return groups;
}

// Finds the door a reader belongs to, then the controller's channel with that door number, and
// takes the name from that channel's reader info. Without a device manager or tree model there is
// no name to find and the result is false. Without the authority database a matching door still
// gives true, with the empty name of a default record.
bool CentralizeAntiPassBackWidget::ReaderName(int reader, QString& name) const
{
    if (!m_devices || !m_treeExpand)
        return false;
    bool first = true;
    // Besides the door number, the lookup works with a flag that decides below which of the door's
    // two reader names is taken.
    const int door = m_treeExpand->GetCentralDoorNo(m_deviceId, reader, first);
    std::vector<int64_t> channels;
    m_devices->GetDeviceChannels(m_deviceId, channels);
    for (const int64_t channelId : channels) {
        MeridLogic::ChannelRecord channel;
        // A channel whose record cannot be read, shown by a non-zero result, is passed over like
        // one of another door; the first match ends the search.
        if (m_devices->GetChannel(channelId, channel) != 0 || channel.m_number != door)
            continue;
        MeridModel::_AcsReaderInfo info;
        if (m_rightManager)
            m_rightManager->GetDoorReaderInfo(static_cast<uint64_t>(channel.m_id), info);
        name = first ? info.strFirstReader : info.strSecondReader;
        return true;
    }
    return false;
}

// Replaces the rule's routes with the groups as they stand now. GetSelectedGroups leaves out
// groups without members, so no route with zero readers is produced, and the reader count is taken
// from the same item list that fills vecReaders. A null rule is ignored.
void CentralizeAntiPassBackWidget::CollectReaderGroups(Nexa::AcsAntiPassBack_t* rule) const
{
    if (!rule)
        return;
    std::vector<SmallGroup_t> groups;
    m_groupSelect->GetSelectedGroups(groups);
    rule->vecRoutes.clear();
    for (const SmallGroup_t& group : groups) {
        Nexa::AcsAntiPassBackRoute_t route;
        route.AntiPassBackID = rule->KeyID;
        route.nReaderCount = static_cast<int32_t>(group.items.size());
        for (const SmallGroupItem_t& item : group.items)
            route.vecReaders.push_back(static_cast<int32_t>(item.id));
        rule->vecRoutes.push_back(route);
    }
}

void CentralizeAntiPassBackWidget::SetCurrentStep(int step)
{
    if (step == 0 || step == 1)
        m_stack->setCurrentIndex(step);
}

int CentralizeAntiPassBackWidget::GetCurrentStep() const
{
    // Any index other than 1 is reported as step 0, so callers see just the two step values.
    return m_stack->currentIndex() == 1 ? 1 : 0;
}

int CentralizeAntiPassBackWidget::GetGroupCount() const
{
    // Groups without members are counted too, so the number can exceed the routes collected: two
    // groups with one of them empty give 2 here but one route.
    return m_groupSelect->GetGroupCount();
}

} // namespace AccessControlUI
