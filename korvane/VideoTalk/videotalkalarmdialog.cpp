/*
 * Turns intercom alarms into a pop-up with a stack of pending entries. NotifyEvent filters the
 * events and emits SignalAlarmComing; OnAlarmComing then checks the operator's right, looks up the
 * station, formats an entry, appends it to m_alarms and shows it. The buttons only shrink or empty
 * that stack and redraw or hide the form. Entries hold finished text, so stepping back through
 * them asks the logic modules nothing.
 */
#include "VideoTalk/videotalkalarmdialog.h"

#include <climits>
#include <cstdlib>
#include <string>

#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QPushButton>

#include "View/Common/popuppolicy.h"
#include "View/Common/vudevefunc.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/videotalkhistoryrecords.h"
#include "ui_videotalkalarmdialog.h"

namespace {
const int kDialogWidth = 520;
const int kDialogHeight = 220;
const int kDoorStationType = 10;

// The leading decimal number of a station's building or unit text (blanks and a sign may come first), 0
// when the text starts with none; a number too long for an int is taken at the int's bound.
int LeadingNumber(const std::string& text)
{
    // strtol stops at the first character that does not fit a number and leaves end at the start
    // when it read nothing: "12A" gives 12, "A12" gives 0.
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str())
        return 0;
    // Where long is wider than int, the cast at the end would change a large value; "3000000000"
    // becomes 2147483647 here instead.
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return int(value);
}
} // namespace

VideoTalkAlarmDialog::VideoTalkAlarmDialog(QWidget* parent, const VideoTalkAlarmServices& services)
    : LXGUI::LXDialog(parent, LXGUI::LXDialog::CloseButton)
    , m_services(services)
    , m_ui(new Ui::VideoTalkAlarmDialog)
{
    m_ui->setupUi(GetCentralWidget());
    QString style;
    ReadFileToString(QDir::currentPath() + QStringLiteral("/Skin/theme1/VideoTalk/VideoTalkAlarm.css"), style);
    setStyleSheet(style);
    SetTitle(tr("Alarm"));
    setFixedSize(kDialogWidth, kDialogHeight);
    // A new alarm shows the pop-up at once, over a dialog that is open, without the operator's keyboard.
    m_popup = new PopupPolicy(this);

    connect(m_ui->btnOk, &QPushButton::clicked, this, &VideoTalkAlarmDialog::OnBtnOk);
    connect(m_ui->btnCancel, &QPushButton::clicked, this, &VideoTalkAlarmDialog::OnBtnIgnore);
    // Emitted on the alarm module's thread, the signal is queued to the thread this dialog lives
    // in, so the slot may touch widgets.
    connect(this, &VideoTalkAlarmDialog::SignalAlarmComing, this, &VideoTalkAlarmDialog::OnAlarmComing,
            Qt::AutoConnection);
    hide();
    // Registered last: an alarm may be delivered from here on and needs the form, m_popup and the
    // connection above.
    if (m_services.alarmManager)
        m_services.alarmManager->AddObserver(this);
}

VideoTalkAlarmDialog::~VideoTalkAlarmDialog()
{
    // Waits for a delivery in progress; none comes after.
    if (m_services.alarmManager)
        m_services.alarmManager->RemoveObserver(this);
}

void VideoTalkAlarmDialog::SetOperatorMaySee(std::function<bool()> maySee)
{
    m_operatorMaySee = std::move(maySee);
}

int VideoTalkAlarmDialog::ResponseEvent(const MeridLogic::LogicEvent*)
{
    return 0;
}

int VideoTalkAlarmDialog::NotifyEvent(const MeridLogic::LogicEvent* event)
{
    if (!event || event->m_eventId != MeridLogic::EventAlarmInputAlarm)
        return 0;
    // The event id tells the concrete type, so this cast is valid only after the check above.
    const auto* alarm = static_cast<const MeridLogic::AlarmInputAlarmEvent*>(event);
    // The same event carries alarm hosts' alarms (the alarm centre's) and centres' idle changes.
    if (alarm->m_payloadKind != MeridLogic::kAlarmPayloadIntercom)
        return 0;
    emit SignalAlarmComing(alarm->m_deviceId, alarm->m_alarmTimeMs, alarm->m_alarmType, alarm->m_room);
    return 0;
}

QString VideoTalkAlarmDialog::AlarmTypeName(int iType, int iRoom)
{
    // These numbers differ from the record codes the alarm query page filters by: infrared is 2
    // here and 4 there. Type 0 with room 0 is the station's own door contact, with room 101 a
    // monitor's.
    switch (iType) {
    case 0:
        return iRoom == 0 ? tr("OST Door Magnetism") : tr("IST Door Magnetism");
    case 1:
        return tr("Prevent Remove");
    case 2:
        return tr("Infrared");
    case 3:
        return tr("Gas");
    case 4:
        return tr("Smoking");
    case 5:
        return tr("Emergency Button");
    case 6:
        return tr("Steal");
    case 7:
        return tr("Perimeter");
    default:
        return tr("Unknown Alarm");
    }
}

bool VideoTalkAlarmDialog::ReadStation(int64_t iUniqueID, QString& address, QString& name) const
{
    MeridLogic::IDeviceManager* devices = m_services.deviceManager;
    if (!devices || devices->GetDeviceType(iUniqueID) != kDoorStationType)
        return false;
    MeridLogic::IDevice* device = devices->GetDevice(iUniqueID);
    if (!device)
        return false;
    // Everything needed is copied out before Release, after which the device must not be used.
    // Building "03" and unit "1" give "Building 3 Unit 1".
    const int building = LeadingNumber(device->GetBuildingNo());
    const int unit = LeadingNumber(device->GetUnitNo());
    name = QString::fromStdString(device->GetName());
    device->Release();
    address = tr("Building") + QLatin1Char(' ') + QString::number(building) + QLatin1Char(' ') + tr("Unit") +
              QLatin1Char(' ') + QString::number(unit);
    return true;
}

void VideoTalkAlarmDialog::OnAlarmComing(int64_t iUniqueID, int64_t iTime, int iType, int iRoom)
{
    // An operator who may not open the intercom module is not shown its stations' alarms either.
    if (m_operatorMaySee && !m_operatorMaySee())
        return;
    AlarmPopupEntry entry;
    if (!ReadStation(iUniqueID, entry.addressText, entry.deviceName))
        return;
    entry.timeText = QDateTime::fromMSecsSinceEpoch(iTime).toLocalTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    entry.typeName = AlarmTypeName(iType, iRoom);
    // Room 0 means the station itself raised the alarm. If the room lookup fails, the alarm is
    // still shown, only without the room in its address.
    if (iRoom != 0 && m_services.videoTalk) {
        MeridLogic::VideoTalkRoomInfo_t room;
        if (m_services.videoTalk->GetRoomInfo(iUniqueID, iRoom, &room) == 0)
            entry.addressText += QLatin1Char(' ') + tr("Room") + QLatin1Char(' ') + QString::number(room.m_room);
    }
    m_alarms.append(entry);
    ShowEntry(entry);
    m_popup->Show();
}

void VideoTalkAlarmDialog::ShowEntry(const AlarmPopupEntry& entry)
{
    const struct
    {
        QLabel* label;
        const QString& text;
    } values[] = {{m_ui->lblTimeText, entry.timeText},
                  {m_ui->lblAddressText, entry.addressText},
                  {m_ui->lblNameText, entry.deviceName},
                  {m_ui->lblTypeText, entry.typeName}};
    // The value labels are narrow; the tool tip shows a text they cut.
    for (const auto& value : values) {
        value.label->setText(value.text);
        value.label->setToolTip(value.text);
    }
}

void VideoTalkAlarmDialog::OnBtnOk()
{
    // With alarms A, B and C pending, C is on screen; Ok removes C and shows B. The check matters
    // because removeLast must not be called on an empty list.
    if (!m_alarms.isEmpty())
        m_alarms.removeLast();
    if (m_alarms.isEmpty()) {
        hide();
        return;
    }
    ShowEntry(m_alarms.last());
}

void VideoTalkAlarmDialog::OnBtnIgnore()
{
    m_alarms.clear();
    hide();
}

void VideoTalkAlarmDialog::OnCloseBtmClicked()
{
    // Cleared before the base class handles the close; otherwise Ok on a later alarm would walk
    // back into the ones dismissed here.
    m_alarms.clear();
    LXGUI::LXDialog::OnCloseBtmClicked();
}
