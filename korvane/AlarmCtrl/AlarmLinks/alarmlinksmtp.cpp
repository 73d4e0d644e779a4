/*
 * Collects alarms whose scheme asks for mail and sends them in batches. Records from the hub pass
 * through m_incoming, are filtered by WantsMail and sorted by Keep into an alarm queue and a
 * picture queue; a tick of m_sendTimer turns both queues into one message and empties them.
 * Settings are read from QSystem at the moment of use, so a change needs no notification. Alarms
 * are taken between Init and UnInit; the destructor calls UnInit as well.
 */
#include "AlarmCtrl/AlarmLinks/alarmlinksmtp.h"

#include <cstring>
#include <memory>

#include <QTimer>

#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"
#include "AlarmCtrl/AlarmEventData/alarmtypecatalogue.h"
#include "AlarmCtrl/AlarmEventData/takewantedalarms.h"
#include "AlarmCtrl/AlarmSchemeData/ialarmschememanager.h"
#include "System/qsystem.h"
#include "misc/netora.h"
#include "wkl/dprintlog.h"

namespace {

constexpr int kMaxIntervalSeconds = 3600;
constexpr int kDefaultIntervalSeconds = 10;
const char kLineTime[] = "yyyy-MM-dd hh:mm:ss";
const char kAttachTime[] = "yyyy-MM-dd-hh:mm:ss";

const SystemConfigInfo_t& Settings()
{
    return QSystem::GetInstance()->m_SystemConfig;
}

// The first entry alone decides: a list that opens with an empty string counts as having no
// receiver.
bool HasReceiver()
{
    const QStringList& receivers = Settings().SMTPRecieverList;
    return !receivers.isEmpty() && !receivers.first().isEmpty();
}

// The longest prefix of text that fits `bytes` bytes without splitting a character.
QByteArray FitUtf8(const QByteArray& text, int bytes)
{
    // Past this return the text is longer than `bytes`, which keeps text.at(end) below within
    // range.
    if (text.size() <= bytes)
        return text;
    // Steps back while the first byte to be dropped is a UTF-8 continuation byte (10xxxxxx). With
    // the bytes 61 C3 A9 and room for 2, end moves from 2 (A9) to 1 (C3), and just 61 is kept.
    int end = bytes;
    while (end > 0 && (static_cast<unsigned char>(text.at(end)) & 0xC0) == 0x80)
        --end;
    return text.left(end);
}

// Copies a text that fits its field with its terminating zero; false, field untouched, otherwise.
bool PutWhole(char* field, int width, const QByteArray& text)
{
    // One byte is reserved for the terminating zero: a field of 64 takes 63 bytes of text and
    // refuses 64.
    if (text.size() > width - 1)
        return false;
    std::memcpy(field, text.constData(), size_t(text.size()));
    field[text.size()] = '\0';
    return true;
}

// For text that people merely read, where a shortened value does no harm. The width must be at
// least 1, for the terminating zero.
void PutCut(char* field, int width, const QByteArray& text)
{
    const QByteArray fitted = FitUtf8(text, width - 1);
    std::memcpy(field, fitted.constData(), size_t(fitted.size()));
    field[fitted.size()] = '\0';
}

// "time-group-device-type", the line of one alarm in a mail.
QString AlarmLine(const AlarmEvent_t& event)
{
    // The location may have fewer than two parts; value() then gives an empty string where an
    // index would be out of range.
    const QStringList location = GetAlarmSourceLocation(event.key.strEventSource, event.key.AlarmType);
    // The four texts go into one arg() call, which replaces all markers in a single pass, so a
    // "%1" inside a device name stays as it is.
    return QStringLiteral("%1-%2-%3-%4")
        .arg(event.dtAlarmTime.toString(QLatin1String(kLineTime)), location.value(0), location.value(1),
             GetAlarmTypeText(event.key.AlarmType, false));
}

} // namespace

// The timer runs from construction on, before Init; its ticks do nothing while the alarm queue is
// empty.
AlarmLinkSMTP::AlarmLinkSMTP(QObject* parent)
    : QObject(parent)
    , m_sendTimer(new QTimer(this))
    , m_incoming(this, [this](const std::vector<AlarmEvent_t>& batch) {
        // Tested once for the whole batch. The schemes are null before Init and after UnInit, and
        // WantsMail uses the pointer without a test of its own, so a late batch must be dropped
        // here.
        if (!m_schemes || !Settings().SMTPSwitch)
            return;
        TakeWantedAlarms(
            batch, [this](const AlarmEventKey_t& key) { return WantsMail(key); },
            [this](const AlarmEvent_t& event) { Keep(event); });
    })
{
    qRegisterMetaType<AlarmEvent_t>("AlarmEvent_t");
    connect(m_sendTimer, &QTimer::timeout, this, &AlarmLinkSMTP::OnSMTPTimer);
    m_interval = Settings().EmailSendInterval;
    StartTimer(m_interval);
}

AlarmLinkSMTP::~AlarmLinkSMTP()
{
    UnInit();
}

int AlarmLinkSMTP::SettingsInterval()
{
    return Settings().EmailSendInterval;
}

// Takes the raw setting: 0 gives 10 s, 45 stays 45 s and 7200 gives 3600 s. Starting a running
// timer begins its wait anew.
void AlarmLinkSMTP::StartTimer(int seconds)
{
    // A stored interval of 0 or less (mail switched off on the settings page stores what was typed) would
    // fire the timer at every pass of the event loop; one beyond the page's bound would overflow the
    // milliseconds.
    const int bounded = seconds > 0 ? qMin(seconds, kMaxIntervalSeconds) : kDefaultIntervalSeconds;
    m_sendTimer->start(bounded * 1000);
}

int AlarmLinkSMTP::Init(const QSharedPointer<AlarmEventManager>& hub, const QSharedPointer<IAlarmSchemeManager>& schemes)
{
    if (!hub || !schemes)
        return -1;
    m_hub = hub;
    m_schemes = schemes;
    // The hub is given a plain pointer to this object, so UnInit has to take it back before the
    // object goes.
    m_hub->AddListener(this);
    // The flag pairs SMTP_Init with a single SMTP_UnInit, even when Init is called again.
    if (!m_libraryStarted) {
        SMTP_Init();
        m_libraryStarted = true;
    }
    SMTP_AddMessageCallBack(&AlarmLinkSMTP::fg_SendEmailCallback, this, false);
    // The library gets its settings here, at Init. When one does not fit, nothing is handed over
    // and Init still returns 0.
    if (Settings().SMTPSwitch && HasReceiver()) {
        SMTPMailConfig config;
        if (FillMailConfig(&config))
            SMTP_SetMailConfig(&config, false);
    }
    return 0;
}

// May be called repeatedly: the hub pointer and the flag are cleared on the first call, so the
// destructor's call after an explicit one does nothing more.
void AlarmLinkSMTP::UnInit()
{
    if (m_hub) {
        m_hub->RemoveListener(this);
        m_hub.reset();
    }
    m_schemes.reset();
    if (m_libraryStarted) {
        m_libraryStarted = false;
        SMTP_UnInit();
    }
}

// Builds the settings in a local record and copies it out only when every text fits, so the
// caller's config is untouched on failure.
bool AlarmLinkSMTP::FillMailConfig(SMTPMailConfig* config)
{
    const SystemConfigInfo_t& s = Settings();
    SMTPMailConfig record;
    std::memset(&record, 0, sizeof record);
    QByteArray receivers;
    // Each receiver is followed by a semicolon, the last one too: "a", an empty entry and "b" give
    // "a;b;".
    for (const QString& receiver : s.SMTPRecieverList) {
        if (!receiver.isEmpty())
            receivers += receiver.toUtf8() + ';';
    }
    // One row per text field; the pointers lead into the local record, and the widths are taken
    // where the array types are still known.
    struct Text
    {
        const char* what;
        char* field;
        int width;
        QByteArray value;
    };
    const Text texts[] = {
        {"SMTP server", record.szServer, int(sizeof record.szServer), s.SMTPServer.toUtf8()},
        {"user name", record.szUser, int(sizeof record.szUser), s.SMTPUser.toUtf8()},
        {"sender", record.szSender, int(sizeof record.szSender), s.SMTPSender.toUtf8()},
        {"receiver list", record.szReceivers, int(sizeof record.szReceivers), receivers},
        {"password", record.szPassword, int(sizeof record.szPassword), s.SMTPPassword.toUtf8()},
    };
    for (const Text& text : texts) {
        if (!PutWhole(text.field, text.width, text.value)) {
            // Names the setting, never its value.
            WKL_LOG(6, "Mail settings not handed to the mail library: the %s is longer than %d bytes", text.what,
                    text.width - 1);
            return false;
        }
    }
    record.nPort = s.SMTPPort;
    record.cFlag = 0;
    record.nEncryptStyle = s.SMTPEncryptStyle;
    *config = record;
    std::memset(&record, 0, sizeof record);
    return true;
}

int AlarmLinkSMTP::OnEventOccur(const AlarmEvent_t& event)
{
    // The hub calls from inside its dispatch; the record is taken on a later pass of the event loop.
    m_incoming.Append(event);
    return 0;
}

int AlarmLinkSMTP::OnEventDisappear(const AlarmEvent_t&)
{
    return 0;
}

int AlarmLinkSMTP::fg_SendEmailCallback(int, const char* text, void*)
{
    if (text && *text)
        WKL_LOG(2, "The Email Send return,%s", text);
    return 0;
}

void AlarmLinkSMTP::OnDealWithEventOccur(AlarmEvent_t event)
{
    if (m_schemes && Settings().SMTPSwitch && WantsMail(event.key))
        Keep(event);
}

// Callers test m_schemes first. A failed lookup counts as no mail.
bool AlarmLinkSMTP::WantsMail(const AlarmEventKey_t& key) const
{
    AlarmScheme_t scheme; // its switches start off
    return m_schemes->GetAlarmSchemeByEvent(key, &scheme) == 0 && scheme.stBaseInfo.bSendEmail;
}

// The two queues are filled independently: a picture is not matched to its alarm, it just joins
// the next message.
void AlarmLinkSMTP::Keep(const AlarmEvent_t& event)
{
    if (event.nStatus == 3)
        m_picQueue.append(event);
    else
        m_mailQueue.append(event);
}

// The path needs a '/' because the file name is what follows the last one; a picture without a
// path or a slash is refused without a log line.
bool AlarmLinkSMTP::AddAttachment(const AlarmEvent_t& picture, SMTPMail* mail)
{
    const QString& path = picture.strPicPath;
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    if (path.isEmpty() || slash < 0)
        return false;
    const QString fileName = path.mid(slash + 1);
    const QString extension = fileName.mid(fileName.lastIndexOf(QLatin1Char('.')) + 1);
    const QStringList location = GetAlarmSourceLocation(picture.key.strEventSource, picture.key.AlarmType);
    QString rename = QStringLiteral("%1-%2-%3-%4.%5")
                         .arg(picture.dtAlarmTime.toString(QLatin1String(kAttachTime)), location.value(0),
                              location.value(1), GetAlarmTypeText(picture.key.AlarmType, false), extension);
    rename.replace(QLatin1Char(' '), QLatin1Char('_'));

    SMTPAttachment attachment;
    std::memset(&attachment, 0, sizeof attachment);
    // A cut path would name another file, or none: a path that does not fit is handed through a link of
    // its folder, and a picture that does not fit even so is left out.
    const QByteArray pathText = m_shortPaths.Fit(path, int(sizeof attachment.szPath) - 1).toUtf8();
    const QByteArray nameText = fileName.toUtf8();
    if (pathText.isEmpty() || !PutWhole(attachment.szPath, int(sizeof attachment.szPath), pathText) ||
        !PutWhole(attachment.szFileName, int(sizeof attachment.szFileName), nameText)) {
        WKL_LOG(6, "Alarm picture not attached, its path is longer than %d bytes: %s",
                int(sizeof attachment.szPath) - 1, path.toUtf8().constData());
        return false;
    }
    // The attached name is only what the reader sees: shortened before its extension when too long.
    QByteArray renameText = rename.toUtf8();
    const int room = int(sizeof attachment.szAttachName) - 1;
    // The tail is put back after the cut so that the reader's system still knows the file type.
    // With room for 63 bytes and ".jpg", the first 59 bytes are kept and the 4 of the tail follow.
    // An extension that fills the room by itself is cut along with the rest.
    if (renameText.size() > room) {
        const QByteArray tail = '.' + extension.toUtf8();
        renameText = tail.size() < room ? FitUtf8(renameText, room - tail.size()) + tail : FitUtf8(renameText, room);
    }
    PutCut(attachment.szAttachName, int(sizeof attachment.szAttachName), renameText);
    WKL_LOG(2, "path:%s,name:%s,rename=%s", attachment.szPath, attachment.szFileName, attachment.szAttachName);
    mail->vecAttachments.push_back(attachment);
    return true;
}

void AlarmLinkSMTP::OnSMTPTimer()
{
    // A changed setting is noticed at the next tick, so the old interval runs out first. The raw
    // value is compared, not the bounded one: a stored 0 equals m_interval and does not restart
    // the timer at each tick.
    const int interval = SettingsInterval();
    if (interval != m_interval) {
        m_interval = interval;
        StartTimer(m_interval);
    }
    // Nothing is cleared here, so pictures that come without an alarm line wait for the next
    // message that has one.
    if (!HasReceiver() || m_mailQueue.isEmpty())
        return;

    QString subject;
    QString body;
    // A single alarm serves as its own subject; several get a summary with the first and last time
    // in queue order and the count.
    if (m_mailQueue.size() == 1) {
        subject = AlarmLine(m_mailQueue.first());
        body = subject + QLatin1Char('\n');
    } else {
        subject = tr("%1-%2 have been appear %3 alarms")
                      .arg(m_mailQueue.first().dtAlarmTime.toString(QLatin1String(kLineTime)),
                           m_mailQueue.last().dtAlarmTime.toString(QLatin1String(kLineTime)))
                      .arg(m_mailQueue.size());
        for (const AlarmEvent_t& event : qAsConst(m_mailQueue))
            body += AlarmLine(event) + QLatin1Char('\n');
    }

    auto mail = std::make_unique<SMTPMail>();
    // Only the character arrays are zeroed: the structure also holds the attachment vector, which
    // a memset over the whole would corrupt.
    std::memset(mail->szSubject, 0, sizeof mail->szSubject);
    std::memset(mail->szBody, 0, sizeof mail->szBody);
    // The result is ignored on purpose of the message: a picture that cannot be attached does not
    // hold back the alarm text.
    for (const AlarmEvent_t& picture : qAsConst(m_picQueue))
        AddAttachment(picture, mail.get());
    PutCut(mail->szSubject, int(sizeof mail->szSubject), subject.toUtf8());
    PutCut(mail->szBody, int(sizeof mail->szBody), body.toUtf8());
    SMTP_SendEmail(mail.get());

    // Cleared whatever the send call returned, so an alarm goes into one message at most; the
    // outcome arrives through the callback, which only logs it.
    m_mailQueue.clear();
    m_picQueue.clear();
}
