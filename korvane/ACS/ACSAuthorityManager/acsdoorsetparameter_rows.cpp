// Opening the door parameter dialog for one door: the time zones of its device, the interlocks and open
// methods its device offers, the reader rows and the rows its kind of device has, then the read.
#include "ACS/ACSAuthorityManager/acsdoorsetparameter.h"

#include <algorithm>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "ACS/ACSAuthorityManager/acsdoorsectionmethodset.h"
#include "ACS/ACSAuthorityManager/acsdoorsetparameterform.h"
#include "ACS/ACSAuthorityManager/acsmultidoorlock.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "facetta/lxlineeditex.h"
#include "facetta/vocombobox.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxspinbox.h"
#include "lxgui/lxswitchbutton.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/acsreaderinfo.h"
#include "meridmodel/acstreemodelexpand.h"

namespace {
constexpr int kDialogWidth = 660;
constexpr int kFullHeight = 588;
constexpr int kRowHeight = 22;
constexpr int kLockIndexes = 3;

// One open method and its place in each of the three lists (0: not in that list). The reduced door form
// takes list A, the older form and controllers with sub-controllers list B, every other controller list C,
// which is in code order.
struct OpenMethod
{
    int code;
    const char* context;
    const char* text;
    int placeA;
    int placeB;
};

constexpr const char* kOwn = "AcsDoorSetParameter";
constexpr const char* kShared = "QObject";

const OpenMethod kOpenMethods[] = {
    {1, kOwn, QT_TRANSLATE_NOOP("AcsDoorSetParameter", "Password"), 0, 1},
    {2, kShared, QT_TRANSLATE_NOOP("QObject", "Swipe Card"), 1, 2},
    {3, kShared, QT_TRANSLATE_NOOP("QObject", "Card or Password"), 0, 0},
    {4, kOwn, QT_TRANSLATE_NOOP("AcsDoorSetParameter", "Card and Password"), 0, 3},
    {6, kOwn, QT_TRANSLATE_NOOP("AcsDoorSetParameter", "Section"), 2, 4},
    {7, kOwn, QT_TRANSLATE_NOOP("AcsDoorSetParameter", "FingerPrint"), 0, 5},
    {8, kOwn, QT_TRANSLATE_NOOP("AcsDoorSetParameter", "Password or Card or FingerPrint"), 0, 6},
    {11, kOwn, QT_TRANSLATE_NOOP("AcsDoorSetParameter", "Card and FingerPrint"), 0, 7},
    {13, kOwn, QT_TRANSLATE_NOOP("AcsDoorSetParameter", "Face contrast identity card photo"), 3, 8},
    {14, kOwn, QT_TRANSLATE_NOOP("AcsDoorSetParameter", "Identity card + Face contrast identity card photo"), 4, 9},
    {15, kOwn, QT_TRANSLATE_NOOP("AcsDoorSetParameter", "Card / FingerPrint / face contrast identity card photo"), 0,
     10},
    {16, kOwn,
     QT_TRANSLATE_NOOP("AcsDoorSetParameter",
                       "Card / FingerPrint / (Identity card + Face contrast identity card photo)"),
     0, 11},
    {17, kOwn, QT_TRANSLATE_NOOP("AcsDoorSetParameter", "UserID + Password"), 0, 12},
    {18, kOwn, QT_TRANSLATE_NOOP("AcsDoorSetParameter", "Face"), 5, 0},
    {19, kOwn, QT_TRANSLATE_NOOP("AcsDoorSetParameter", "Face + Password"), 0, 0},
    {20, kOwn, QT_TRANSLATE_NOOP("AcsDoorSetParameter", "FingerPrint + Password"), 0, 13},
    {21, kOwn, QT_TRANSLATE_NOOP("AcsDoorSetParameter", "FingerPrint + Face"), 0, 0},
    {22, kOwn, QT_TRANSLATE_NOOP("AcsDoorSetParameter", "Card + Face"), 7, 0},
    {23, kOwn, QT_TRANSLATE_NOOP("AcsDoorSetParameter", "Password / Face"), 0, 0},
    {24, kOwn, QT_TRANSLATE_NOOP("AcsDoorSetParameter", "FingerPrint / Password"), 0, 14},
    {25, kOwn, QT_TRANSLATE_NOOP("AcsDoorSetParameter", "FingerPrint / Face"), 0, 0},
    {26, kOwn, QT_TRANSLATE_NOOP("AcsDoorSetParameter", "Card / Face"), 6, 0},
    {27, kOwn, QT_TRANSLATE_NOOP("AcsDoorSetParameter", "Card / FingerPrint"), 0, 15},
    {28, kOwn, QT_TRANSLATE_NOOP("AcsDoorSetParameter", "FingerPrint + Face + Password"), 0, 0},
    {29, kOwn, QT_TRANSLATE_NOOP("AcsDoorSetParameter", "Card + Face + Password"), 0, 0},
    {30, kOwn, QT_TRANSLATE_NOOP("AcsDoorSetParameter", "Card + FingerPrint + Password"), 0, 0},
    {31, kOwn, QT_TRANSLATE_NOOP("AcsDoorSetParameter", "Card + FingerPrint + Face"), 0, 0},
    {32, kOwn, QT_TRANSLATE_NOOP("AcsDoorSetParameter", "FingerPrint / Face / Password"), 0, 0},
    {33, kOwn, QT_TRANSLATE_NOOP("AcsDoorSetParameter", "Card / Face / Password"), 0, 0},
    {34, kOwn, QT_TRANSLATE_NOOP("AcsDoorSetParameter", "Card / FingerPrint / Face"), 0, 0},
    {35, kOwn, QT_TRANSLATE_NOOP("AcsDoorSetParameter", "Card + FingerPrint + Face + Password"), 0, 0},
    {36, kShared, QT_TRANSLATE_NOOP("QObject", "Card / FingerPrint / Face / Password"), 0, 0},
    {37, kOwn,
     QT_TRANSLATE_NOOP("AcsDoorSetParameter", "(Identity card + Face contrast identity card photo) / Card / Face"), 9,
     0},
    {38, kOwn, QT_TRANSLATE_NOOP("AcsDoorSetParameter", "Face contrast identity card photo / Card(QR Code) / Face"), 8,
     16},
};

constexpr int kSwipeCard = 2;

bool QueueHasDoor(const Nexa::AcsMultiDoorLock_t& lock, int doorIndex)
{
    return std::any_of(lock.vecDoorQueue.begin(), lock.vecDoorQueue.end(), [&](const Nexa::AcsMultiDoorQueue_t& queue) {
        return std::find(queue.vecDoorIndex.begin(), queue.vecDoorIndex.end(), doorIndex) != queue.vecDoorIndex.end();
    });
}
} // namespace

void AcsDoorSetParameter::SetTimeZoneList(const std::vector<DeviceTimeZone_t>& zones, int64_t deviceId)
{
    AcsDoorSetParameterForm& ui = *m_pForm;
    m_nDeviceId = deviceId;
    m_mapTimeZoneSlot.clear();
    const std::initializer_list<Facetta::VoComboBox*> boxes = {ui.cmbHolidayTimeGroup, ui.cmbOpenTimeGroup,
                                                               ui.cmbCloseTimeGroup};
    for (Facetta::VoComboBox* box : boxes) {
        box->clear();
        box->addItem(tr("Unopened"), 0u);
    }
    int highest = 0;
    for (const DeviceTimeZone_t& zone : zones) {
        for (Facetta::VoComboBox* box : boxes)
            box->addItem(zone.TimeZoneName, zone.TimeZoneID);
        m_mapTimeZoneSlot.insert(zone.TimeZoneID, zone.DeviceTimeZoneSEQ);
        highest = std::max(highest, static_cast<int>(zone.DeviceTimeZoneSEQ));
    }
    m_nRunningSlot = highest;
    for (Facetta::VoComboBox* box : boxes)
        box->setCurrentIndex(0);
}

void AcsDoorSetParameter::SetDoorInfo(int doorIndex, int64_t doorId, const QString& name)
{
    m_nDoorIndex = doorIndex;
    m_nDoorId = doorId;
    m_strOpenedName = name;
    m_nStoredHoliday = 0;
    m_nStoredAlwaysOpen = 0;
    // The sections on screen are those of the door shown before (the dialog may still be open on it).
    m_pSectionSet->close();
    SetTitle(tr("Door Set-") + name);
    m_pForm->lineDoorName->setText(name);
    InitMultiDoorList();
    LoadDoorCfg();
    CenterOnDesktop();
}

void AcsDoorSetParameter::InitMultiDoorList()
{
    // Only controllers with sub-controllers have interlocks to offer; for the others the row is hidden.
    if (!m_services.treeExpand || !m_services.treeExpand->DeviceIsInExpandList(m_nDeviceId))
        return;
    LXGUI::LXComboBox* box = m_pForm->cmbMultiDoorRote;
    box->clear();
    box->addItem(tr("Unopened"), 0);
    for (int index = 0; m_services.rightManager && index < kLockIndexes; ++index) {
        Nexa::AcsMultiDoorLock_t lock;
        if (m_services.rightManager->FindMultiDoorLock(static_cast<uint64_t>(m_nDeviceId), index, lock) != 1)
            continue;
        if (lock.Enable == 1 && lock.LockType == 1 && QueueHasDoor(lock, m_nDoorIndex))
            box->addItem(lock.MultiDoorLockName, index);
    }
    box->setCurrentIndex(0);
}

void AcsDoorSetParameter::InitOpenMethodList()
{
    Facetta::VoComboBox* box = m_pForm->cmbDoorOpenStyle;
    disconnect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
               &AcsDoorSetParameter::OnOpenMethodChanged);
    box->clear();
    MeridModel::ACSTreeModelExpand* expand = m_services.treeExpand;
    const bool listA = expand && expand->IsPek(m_nDeviceId);
    const bool listB = !listA && expand && (expand->IsOldRuf(m_nDeviceId) || expand->DeviceIsInExpandList(m_nDeviceId));
    std::vector<std::pair<int, const OpenMethod*>> listed;
    for (const OpenMethod& method : kOpenMethods) {
        int place = method.code;
        if (listA) {
            // The reduced form's further doors open by card only.
            place = m_nDoorIndex == 0 || method.code == kSwipeCard ? method.placeA : 0;
        } else if (listB) {
            place = method.placeB;
        }
        if (place > 0)
            listed.emplace_back(place, &method);
    }
    std::sort(listed.begin(), listed.end(),
              [](const auto& left, const auto& right) { return left.first < right.first; });
    for (const auto& entry : listed)
        box->addItem(QCoreApplication::translate(entry.second->context, entry.second->text), entry.second->code);
    connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &AcsDoorSetParameter::OnOpenMethodChanged);
}

void AcsDoorSetParameter::LoadDoorCfg()
{
    AcsDoorSetParameterForm& ui = *m_pForm;
    SetOkButtonEnable(false);
    MeridLogic::IDevice* device = m_services.deviceManager ? m_services.deviceManager->GetDevice(m_nDeviceId) : nullptr;
    if (!device)
        return;
    device->Release();
    MeridModel::ACSTreeModelExpand* expand = m_services.treeExpand;

    bool bidirectional = false;
    int firstReader = 0;
    const bool subControlled = expand && expand->DeviceIsInExpandList(m_nDeviceId);
    if (subControlled) {
        bidirectional = expand->SubControlIsBidirection(m_nDeviceId, m_nDoorIndex);
        const std::vector<int> readers = expand->GetReadersOfSubControl(m_nDeviceId, m_nDoorIndex);
        firstReader = readers.empty() ? 0 : readers.front();
    } else {
        bidirectional = expand && expand->IsBidirectionDevice(m_nDeviceId);
        firstReader = bidirectional ? 2 * m_nDoorIndex + 1 : m_nDoorIndex + 1;
    }
    ui.lblMultiDoor->setVisible(subControlled);
    ui.cmbMultiDoorRote->setVisible(subControlled);

    const auto readerLabel = [this](int number) {
        return QStringLiteral("%1%2%3").arg(tr("Reader")).arg(number).arg(tr(":"));
    };
    ui.lblInReaderName->setText(readerLabel(firstReader));
    ui.lblOutReaderName->setText(bidirectional ? readerLabel(firstReader + 1) : QString());
    ui.lineOutReaderName->setVisible(bidirectional);
    ui.lblOutReaderName->setVisible(bidirectional);
    ui.btnOutIsIn->setVisible(bidirectional);

    int height = kFullHeight;
    const bool facePhoto = expand && expand->IsSupportFacePhoto(m_nDeviceId);
    ui.lblHolidayTimeGroup->setVisible(!facePhoto);
    ui.cmbHolidayTimeGroup->setVisible(!facePhoto);
    ui.lblNewHolidayTimeGroup->setVisible(facePhoto);
    ui.btnNewHolidayEnable->setVisible(facePhoto);
    if (!facePhoto)
        height -= kRowHeight;

    MeridModel::_AcsReaderInfo reader;
    if (m_services.rightManager)
        m_services.rightManager->GetDoorReaderInfo(static_cast<uint64_t>(m_nDoorId), reader);
    ui.btnNewHolidayEnable->setToggle(reader.bHoliday);
    m_bNewHolidayEnable = reader.bHoliday;

    const bool pek = expand && expand->IsPek(m_nDeviceId);
    for (QWidget* widget : std::initializer_list<QWidget*>{
             ui.lblTimeOutTime, ui.spinTimeOutTime, ui.lblTimeOutTimeUnit, ui.lblLockTongueEnable,
             ui.btnLockTongueEnable, ui.chbBreakIn, ui.chbTimeOut, ui.lblSensorEnable, ui.btnSensorEnable})
        widget->setVisible(!pek);
    if (pek)
        height -= 3 * kRowHeight;

    setFixedHeight(height);
    m_nFixedHeight = height;
    m_bEntryReaderFirst = reader.bDirection;
    m_bDoorShown = reader.bEnable;
    ui.lineInReaderName->setText(reader.strFirstReader);
    ui.lineOutReaderName->setText(reader.strSecondReader);
    ShowReaderDirection();
    ShowDoorShown();

    InitOpenMethodList();
    RequestDoorCfg();
}

void AcsDoorSetParameter::CenterOnDesktop()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect desktop = screen ? screen->geometry() : QRect(0, 0, kDialogWidth, m_nFixedHeight);
    setGeometry((desktop.width() - kDialogWidth) / 2, (desktop.height() - m_nFixedHeight) / 2, kDialogWidth,
                m_nFixedHeight);
}

void AcsDoorSetParameter::ShowReaderDirection()
{
    AcsDoorSetParameterForm& ui = *m_pForm;
    ui.btnInIsIn->setChecked(!m_bEntryReaderFirst);
    ui.btnOutIsIn->setChecked(!m_bEntryReaderFirst);
    ui.btnInIsIn->setToolTip(m_bEntryReaderFirst ? tr("In") : tr("Out"));
    ui.btnOutIsIn->setToolTip(m_bEntryReaderFirst ? tr("Out") : tr("In"));
}

void AcsDoorSetParameter::ShowDoorShown()
{
    m_pForm->btnEnable->setToggle(m_bDoorShown);
    m_pForm->btnEnable->setToolTip(m_bDoorShown ? tr("Hide") : tr("Show"));
}
