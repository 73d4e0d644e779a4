/*
 * Ties the authority manager to its services for its lifetime and turns person-store changes into
 * downloads. The constructor creates the download coordinator first and then registers as listener
 * and observer; the destructor unregisters first and then stops the workers. Person changes of a
 * downloadable kind go on to RightDataDownPerson or RightDataDownPersons, whose result is the
 * answer to the store.
 */
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"

#include <QCoreApplication>
#include <QTimer>

#include "ACS/ACSAuthorityManager/Download/acsrightdownload.h"
#include "ACS/ACSAuthorityManager/acsruleanswerwait.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/acsuserdatamanager.h"

namespace {
// The kinds a person page or the person store passes on; others are not a person download.
bool IsPersonDownloadKind(MeridModel::RightUserOperatorType_e type)
{
    return type >= 0 && type <= MeridModel::RightUserDoorGroupChanged;
}
} // namespace

RightManagerAnalyse::RightManagerAnalyse(MeridLogic::IDeviceManager* deviceManager,
                                         MeridModel::ACSTreeModelExpand* treeExpand,
                                         MeridModel::ACSUserDataManager* personStore,
                                         MeridLogic::IAccessControl* accessControl)
    : m_deviceManager(deviceManager), m_treeExpand(treeExpand), m_readerStore(personStore),
      m_accessControl(accessControl)
{
    // Created before the manager registers with the person store, because a reported change starts
    // a download at once.
    m_pDownload = new ACSRightDownload(m_deviceManager, m_treeExpand, this);
    ConnectDownload();
    m_bStop = false;
    m_nCurrentTaskID = 0;
    if (m_readerStore) {
        m_readerStore->AddUserChangeListener(this);
        // The person codes the controllers' rights name are read from the device-person file, which the
        // writer fills behind the downloads: written out first, they are all there.
        m_readerStore->SetBeforeCodesRead([this] { m_devicePersonWriter.Flush(); });
    }
    // Qt must know the type by this name to carry int64_t arguments through queued signals.
    qRegisterMetaType<int64_t>("int64_t");
    // The wait for controller answers is given this manager's event pump, so the interface stays
    // alive and a stop request ends the waiting.
    m_pRuleAnswers = new AcsRuleAnswerWait([this](unsigned milliseconds) { ProcessEventsFor(milliseconds); }, this);
    if (m_deviceManager)
        m_deviceManager->AddObserver(this);
    if (m_accessControl)
        m_accessControl->AddObserver(this);
}

// The order matters: no new events first, then the stop flag, then the workers, and only after
// them the tasks and lists their reports refer to.
RightManagerAnalyse::~RightManagerAnalyse()
{
    if (m_readerStore) {
        m_readerStore->DelUserChangeListener(this);
        // The callback captures this manager and must not stay in the store, which outlives it.
        m_readerStore->SetBeforeCodesRead({});
    }
    if (m_accessControl)
        m_accessControl->RemoveObserver(this);
    if (m_deviceManager)
        m_deviceManager->RemoveObserver(this);
    m_bTimingRetry = false;
    m_bEndOnCompletion = false;
    m_bStop = true;
    // Delivers what is already queued while the coordinator and all members still exist.
    QCoreApplication::processEvents();
    m_pDownload->StopWorkers();
    disconnect(m_pDownload, &ACSRightDownload::SignalDownloadProgress, this, nullptr);
    disconnect(m_pDownload, &ACSRightDownload::SignalDownloadMessage, this, nullptr);
    ReleaseProgressWindows();
    m_progressWindows.clear();
    m_mapRunningTasks.clear();
    m_vecUserRightItems.clear();
    m_vecDeviceJobs.clear();
    delete m_pDownload;
    m_pDownload = nullptr;
    delete m_pRetryTimer;
    m_pRetryTimer = nullptr;
}

// A kind that needs no download answers true, so the store does not take it for a failure. There
// is no page behind the change, hence the null parent.
bool RightManagerAnalyse::OnPersonsChanged(const std::vector<unsigned long>& personCodes,
                                           MeridModel::RightUserOperatorType_e type)
{
    if (!IsPersonDownloadKind(type))
        return true;
    return RightDataDownPersons(nullptr, personCodes, type);
}

bool RightManagerAnalyse::OnPersonChanged(unsigned long personCode, MeridModel::RightUserOperatorType_e type)
{
    if (!IsPersonDownloadKind(type))
        return true;
    return RightDataDownPerson(nullptr, personCode, type);
}
