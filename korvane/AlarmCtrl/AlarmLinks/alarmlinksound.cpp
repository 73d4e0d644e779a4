/*
 * Turns alarm and access-control events into at most one playing sound. Both kinds of event enter
 * through m_incoming, pass WantsSound and are put in m_pending by Take; the timer then plays the
 * sound of the newest and discards the others. m_soundDisabled gates both the queueing and the
 * playing, and StopSound is the one place where the owned QSound is deleted.
 */
#include "AlarmCtrl/AlarmLinks/alarmlinksound.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSound>
#include <QTimer>

#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"
#include "AlarmCtrl/AlarmEventData/alarmeventstatusmanager.h"
#include "AlarmCtrl/AlarmEventData/takewantedalarms.h"
#include "AlarmCtrl/AlarmSchemeData/ialarmschememanager.h"
#include "System/qsystem.h"

namespace {

constexpr int kTickMs = 100;
// A running sound is replaced only after it has played this long.
constexpr qint64 kReplaceAfterMs = 3000;
constexpr int kQueueLimit = 1000;
constexpr int kLoopCount = 10;

// One row of the table below; slot is an index into the settings' EventSoundPaths and must stay
// within it.
struct TypeSlot
{
    int type;
    int slot;
};

// Alarm type to the sound slot whose path the settings hold.
const TypeSlot kSoundSlots[] = {
    {1, 0},     {4, 1},     {3, 2},     {19, 3},    {20, 4},    {8, 5},     {27, 6},    {28, 7},
    {24, 8},    {26, 9},    {25, 10},   {29, 11},   {30, 12},   {2, 13},    {302, 14},  {303, 15},
    {319, 16},  {305, 17},  {577, 18},  {326, 19},  {579, 20},  {1001, 21}, {1002, 22}, {306, 23},
    {314, 24},  {675, 25},  {826, 26},  {886, 27},  {856, 28},  {316, 29},  {307, 30},  {311, 31},
    {309, 32},  {578, 33},  {310, 34},  {304, 35},  {892, 36},  {893, 37},  {894, 38},  {833, 39},
    {1003, 40}, {1004, 41}, {10, 42},   {11, 42},   {6, 43},    {5, 44},    {12, 45},   {31, 46},
    {32, 47},   {33, 48},   {34, 49},   {35, 50},   {36, 51},   {37, 52},   {38, 53},   {903, 54},
};
// Catches a row lost or added by accident. The 56 types use 55 slots, 0 to 54, because types 10
// and 11 share slot 42.
static_assert(sizeof(kSoundSlots) / sizeof(kSoundSlots[0]) == 56, "56 alarm types have a sound slot");

// Access-control events, the IVS rules of the access side and device-state alarms share the global sound.
bool UsesGlobalSound(int type)
{
    // The first range leaves out its ends (101 to 198), the last includes them (40 to 53). None of
    // these types has a row in the table.
    return (type > 100 && type < 199) || type == 22 || type == 23 || (type >= 40 && type <= 53);
}

} // namespace

AlarmLinkSound::AlarmLinkSound(QObject* parent)
    : QObject(parent)
    , m_timer(new QTimer(this))
    , m_incoming(this, [this](const std::vector<AlarmEvent_t>& batch) {
        TakeWantedAlarms(
            batch, [this](const AlarmEventKey_t& key) { return WantsSound(key); },
            [this](const AlarmEvent_t& event) { Take(event); });
    })
{
    // A queued connection copies its arguments into an event, for which Qt must know the type by
    // name.
    qRegisterMetaType<AlarmEvent_t>("AlarmEvent_t");
    connect(m_timer, &QTimer::timeout, this, &AlarmLinkSound::OnOpenSoundTimer);
    m_timer->start(kTickMs);
    connect(this, &AlarmLinkSound::SignalEventOccur, this, &AlarmLinkSound::OnDealWithEventOccur,
            Qt::QueuedConnection);
}

AlarmLinkSound::~AlarmLinkSound()
{
    UnInit();
}

int AlarmLinkSound::Init(const QSharedPointer<AlarmEventManager>& hub, const QSharedPointer<IAlarmSchemeManager>& schemes)
{
    if (!hub || !schemes)
        return -1;
    m_hub = hub;
    m_schemes = schemes;
    m_hub->AddListener(this);
    m_hub->AddACSListener(this);
    // The switch is also read directly, since a signal sent before the connection was made does
    // not reach this object.
    if (AlarmEventStatusManager* status = m_hub->GetStatusManager()) {
        connect(status, &AlarmEventStatusManager::SignalSoundDisabled, this, &AlarmLinkSound::OnSoundDisabled);
        m_soundDisabled = status->IsSoundDisabled();
    }
    return 0;
}

// The status manager is reached through the hub, so the disconnect has to come before the hub
// pointer is released.
void AlarmLinkSound::UnInit()
{
    StopSound();
    if (m_hub) {
        m_hub->RemoveListener(this);
        m_hub->RemoveACSListener(this);
        if (AlarmEventStatusManager* status = m_hub->GetStatusManager())
            disconnect(status, &AlarmEventStatusManager::SignalSoundDisabled, this, &AlarmLinkSound::OnSoundDisabled);
        m_hub.reset();
    }
    m_schemes.reset();
}

int AlarmLinkSound::OnEventOccur(const AlarmEvent_t& event)
{
    m_incoming.Append(event);
    return 0;
}

int AlarmLinkSound::OnEventDisappear(const AlarmEvent_t&)
{
    return 0;
}

int AlarmLinkSound::OnACSEventOccur(const AlarmEvent_t& event)
{
    m_incoming.Append(event);
    return 0;
}

int AlarmLinkSound::OnACSEventDisappear(const AlarmEvent_t&)
{
    return 0;
}

// Stops the running sound at once; events already pending are dropped by the next tick or the next
// Take.
void AlarmLinkSound::OnSoundDisabled(bool disabled)
{
    m_soundDisabled = disabled;
    if (disabled)
        StopSound();
}

// The pointer is nulled because GetCurrentSound hands it out and the timer reads it to tell
// whether a sound is there.
void AlarmLinkSound::StopSound()
{
    if (!m_sound)
        return;
    m_sound->stop();
    delete m_sound;
    m_sound = nullptr;
}

void AlarmLinkSound::OnDealWithEventOccur(AlarmEvent_t event)
{
    if (WantsSound(event.key))
        Take(event);
}

// Tests m_schemes itself, so both the batch and the slot may call it before Init or after UnInit.
// An unarmed source is turned down before its scheme is looked up.
bool AlarmLinkSound::WantsSound(const AlarmEventKey_t& key) const
{
    if (!m_schemes || !m_schemes->IsAlarmArmed(key))
        return false;
    AlarmScheme_t scheme; // its switches start off
    return m_schemes->GetAlarmSchemeByEvent(key, &scheme) == 0 && scheme.stBaseInfo.bOpenSound;
}

void AlarmLinkSound::Take(const AlarmEvent_t& event)
{
    if (m_soundDisabled) {
        m_pending.clear();
        return;
    }
    m_pending.append(event);
    // Keeps at most 999 events: the 1000th is appended and the oldest goes. Nothing audible is
    // lost, as only the last one is ever played.
    if (m_pending.size() >= kQueueLimit)
        m_pending.removeFirst();
}

void AlarmLinkSound::OnOpenSoundTimer()
{
    if (m_soundDisabled) {
        m_pending.clear();
        return;
    }
    if (m_pending.isEmpty())
        return;
    // Measured from the start of the sound, whether or not it has ended. With a sound begun at 0
    // ms and an event at 1000 ms, ticks up to 3000 ms leave the event pending, and the first one
    // after that plays the newest.
    if (m_sound && m_soundStart.msecsTo(Now()) <= kReplaceAfterMs)
        return;
    StopSound();
    const bool loop = QSystem::GetInstance()->m_SystemConfig.Loop;
    // Read before the list is cleared in the next step. Clearing comes ahead of the file check, so
    // a missing file is not looked up again at every tick.
    const QString file = GetSoundFile(m_pending.last().key.AlarmType);
    m_pending.clear();
    if (!QFile::exists(file)) {
        qDebug() << "Sound file is not found.";
        return;
    }
    // The sound reads its file by URL, which needs the full path; the settings keep "./" paths.
    m_sound = new QSound(QFileInfo(file).absoluteFilePath());
    // The loop setting means ten plays, not an endless sound.
    m_sound->setLoops(loop ? kLoopCount : 1);
    m_sound->play();
    m_soundStart = Now();
}

// The global sound wins when the type belongs to it or the settings ask for it throughout; then
// the table decides, and a type without a row falls back to the global sound. With the global
// setting off, type 11 gives slot 42, while 150 and 100 both give the global path.
QString AlarmLinkSound::GetSoundFile(int alarmType) const
{
    const SystemConfigInfo_t& settings = QSystem::GetInstance()->m_SystemConfig;
    if (UsesGlobalSound(alarmType) || settings.GlobalSoundConfig)
        return settings.GlobalSoundPath;
    for (const TypeSlot& entry : kSoundSlots) {
        if (entry.type == alarmType)
            return settings.EventSoundPaths[entry.slot];
    }
    return settings.GlobalSoundPath;
}
