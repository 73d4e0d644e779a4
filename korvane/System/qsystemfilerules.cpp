#include "System/qsystemfilerules.h"

#include <algorithm>
#include <climits>
#include <initializer_list>
#include <limits>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QVector>

#include "ClientInitCtrl/loginlockout.h"
#include "System/qsystemkeys.h"
#include "facetta/cinifile.h"
#include "facetta/vudevefun.h"

namespace {

// Bounds far above any file the client writes: SystemConfig.ini holds some 140 keys, Settings.ini a handful of
// keys and four for each of at most 100 languages. A larger file (kMaxSettingsFileBytes), or one of more keys,
// is damage, judged before it is parsed.
constexpr qint64 kMaxFileBytes = kMaxSettingsFileBytes;
constexpr int kMaxFileKeys = 2000;

// A file past the size bound is judged by its size alone, without a read; of one within it the key lines are
// counted before anything parses it.
bool WithinBounds(const QString& path, QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileBytes)
        return false;
    bytes = file.read(kMaxFileBytes + 1);
    if (bytes.size() > kMaxFileBytes)
        return false;
    // Judged as the ini reader reads it: lines ended by carriage returns alone are lines.
    bytes = Facetta::WithIniLineFeeds(bytes);
    int keys = 0;
    for (int from = 0; from < bytes.size();) {
        int end = bytes.indexOf('\n', from);
        if (end < 0)
            end = bytes.size();
        const QByteArray line = bytes.mid(from, end - from).trimmed();
        from = end + 1;
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#') || line.startsWith('['))
            continue;
        if (line.contains('=') && ++keys > kMaxFileKeys)
            return false;
    }
    return true;
}

// A number the settings give a fixed range or a fixed set of choices (the choices of its page). A value
// of another type, or out of range, is not one the client ever wrote: the file is damaged. The network
// ability is not among them: a level the page does not offer still goes to the SDK as it is.
struct StoredNumber
{
    const char* section;
    const char* key;
    qint64 low;
    qint64 high;
    std::initializer_list<qint64> choices; // empty: every number from low to high
};

const StoredNumber kSystemNumbers[] = {
    {"NormalConfig", "DeviceTreeType", 0, 1, {}},
    {"NormalConfig", "LogHoldTime", 1, 999, {}},
    // The page offers 0, 1 and 4, but 2 (access control) and 3 are start pages an installation may set by hand.
    {"NormalConfig", "InitialPage", std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), {}},
    {"NormalConfig", "MaximumBehavior", 0, 1, {}},
    {"NormalConfig", "DefaultVideoScale", 0, 1, {}},
    {"NormalConfig", "AudioEnhanceLevel", -1, 4, {}},
    {"NormalConfig", "DefaultStreamType", 0, 2, {}},
    {"NormalConfig", "VideoDecodeType", 0, 2, {}},
    {"NormalConfig", "LoginFailedNum", 0, LoginLockout::kMaxFailures, {}},
    {"NormalConfig", "LoginFailedTime", std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(), {}},
    {"AlarmConfig", "SMTPEncryptStyle", 0, 2, {}},
};

constexpr qint64 kIntMin = std::numeric_limits<int>::min();
constexpr qint64 kIntMax = std::numeric_limits<int>::max();

const StoredNumber kSettingsNumbers[] = {
    {"Language", "LanguageCount", 0, kMaxLanguageCount, {}},
    {"Language", "CurrentLanguage", 1, kMaxLanguageCount, {}},
    {"Skin", "Enable", kIntMin, kIntMax, {}},
    {"Function", "AutoStreamType", kIntMin, kIntMax, {}},
    {"Function", "AutoSwitch", kIntMin, kIntMax, {}},
    {"Function", "ShowIVSBtn", kIntMin, kIntMax, {}},
    {"Function", "MAXDEPID", kIntMin, kIntMax, {}},
    {"SpecialSetting", "MaxDeviceCount", 0, kIntMax, {}},
};

// A text value that has a form of its own, or a field of a fixed length: every key of the section named so,
// or named so and numbered (LanguageCode1, P2PServer2), holds a text of that form. An empty text reads as
// the default.
struct StoredText
{
    const char* section;
    const char* key;
    bool (*wellFormed)(const QString& text);
};

bool IsFlagText(const QString& text)
{
    const QString flag = text.trimmed().toLower();
    return flag.isEmpty() || flag == QLatin1String("0") || flag == QLatin1String("1") || flag == QLatin1String("true")
           || flag == QLatin1String("false");
}

bool IsUnsignedText(const QString& text)
{
    bool ok = false;
    text.trimmed().toUInt(&ok, 0);
    return ok || text.trimmed().isEmpty();
}

// A host name or address, with a port perhaps: what the device manager is given to reach the service.
bool IsServerAddress(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^[A-Za-z0-9._:\\[\\]-]{0,255}$"));
    return form.match(text).hasMatch();
}

bool IsLanguageCode(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^[A-Za-z_-]{0,16}$"));
    return form.match(text).hasMatch();
}

// A path no longer than the platform takes: PATH_MAX counts the terminating zero, and the folder and file
// pickers give no longer one. Paths are kept in the local 8-bit encoding, UTF-8 here.
bool IsPathText(const QString& text)
{
    return text.toUtf8().size() < PATH_MAX;
}

// The mail page's server, user, sender and receiver fields take at most 64 characters.
constexpr int kMailFieldChars = 64;

bool IsMailField(const QString& text)
{
    return text.size() <= kMailFieldChars;
}

// The receivers, joined by commas; the page offers five rows, but more stored ones are kept as they are.
bool IsMailReceivers(const QString& text)
{
    const QVector<QStringRef> receivers = text.splitRef(QLatin1Char(','));
    return std::all_of(receivers.cbegin(), receivers.cend(),
                       [](const QStringRef& receiver) { return receiver.size() <= kMailFieldChars; });
}

// The mail password field takes 32 characters, at most 96 bytes of UTF-8. Scrambled with the key (at most 40
// characters) as its tag, with the tag length, at most 2 letters of fill, the fill count and the seed, that
// is 150 bytes, 200 characters of Base64; a password typed into the file in clear is shorter still.
constexpr int kScrambledMailPasswordChars = 200;

bool IsMailPassword(const QString& text)
{
    return text.size() <= kScrambledMailPasswordChars;
}

const StoredText kSystemTexts[] = {
    {"FileConfig", "CapturePath", IsPathText},
    {"FileConfig", "RecordPath", IsPathText},
    {"FileConfig", "FacePath", IsPathText},
    {"FileConfig", "HumanTraitPath", IsPathText},
    {"FileConfig", "FaceGatherPath", IsPathText},
    {"FileConfig", "IvsPath", IsPathText},
    {"FileConfig", "ConfigPath", IsPathText},
    {"FileConfig", "TargetDetectPath", IsPathText},
    {"AlarmConfig", "GlobalSoundPath", IsPathText},
    {"AlarmConfig", "SMTPServer", IsMailField},
    {"AlarmConfig", "SMTPUser", IsMailField},
    {"AlarmConfig", "SMTPSender", IsMailField},
    {"AlarmConfig", "SMTPRecieverList", IsMailReceivers},
    {"AlarmConfig", "SMTPPassword", IsMailPassword},
};

const StoredText kSettingsTexts[] = {
    {"Language", "LanguageCode", IsLanguageCode},
    // File names below the program folder.
    {"Language", "HelpFile", IsPathText},
    {"Language", "StyleSheetFile", IsPathText},
    {"SpecialSetting", "AlarmType", IsFlagText},
    {"SpecialSetting", "FingerReaderPassword", IsUnsignedText},
    {"ServerSetting", "P2PServer", IsServerAddress},
    {"ServerSetting", "NimboServer", IsServerAddress},
    {"DevconfigLog", "EnableDevconfigLog", IsFlagText},
};

// Whether a key is the text's own or one of its numbered keys.
bool IsKeyOf(const QString& key, const char* name)
{
    const QLatin1String base(name);
    if (!key.startsWith(base))
        return false;
    for (int i = base.size(); i < key.size(); ++i) {
        if (!key.at(i).isDigit() || key.at(i).unicode() > '9')
            return false;
    }
    return true;
}

template <size_t N>
bool NumbersInRange(const Facetta::CIniFile& ini, const StoredNumber (&numbers)[N])
{
    for (const StoredNumber& number : numbers) {
        const QString section = QLatin1String(number.section);
        const QString key = QLatin1String(number.key);
        if (!ini.Contains(section, key))
            continue; // an absent key reads as its default
        const QByteArray text = ini.ReadValue(section, key).toString().toLatin1();
        if (!Facetta::VudeveFun::IsDecimalIn(text.constData(), number.low, number.high))
            return false;
        const qint64 value = text.toLongLong();
        if (number.choices.size() > 0
            && std::find(number.choices.begin(), number.choices.end(), value) == number.choices.end())
            return false;
    }
    return true;
}

template <size_t N>
bool TextsWellFormed(const Facetta::CIniFile& ini, const StoredText (&texts)[N])
{
    for (const StoredText& text : texts) {
        const QString section = QLatin1String(text.section);
        const QStringList keys = ini.Keys(section);
        for (const QString& key : keys) {
            if (IsKeyOf(key, text.key) && !text.wellFormed(ini.ReadValue(section, key).toString()))
                return false;
        }
    }
    return true;
}


// Every event sound is a path.
bool SoundPathsWellFormed(const Facetta::CIniFile& ini)
{
    const QString section = QStringLiteral("AlarmConfig");
    for (const EventSound& sound : kEventSounds) {
        if (sound.key && !IsPathText(ini.ReadValue(section, QLatin1String(sound.key)).toString()))
            return false;
    }
    return true;
}

// The keys each section's save has written since the first version of the client. Keys added later are
// not among them (the files of earlier versions lack them), nor "Encryption", which the files of earlier
// programs lack.
struct SavedSection
{
    const char* section;
    std::initializer_list<const char*> keys;
    bool withEventSounds;
};

const SavedSection kSavedSections[] = {
    {"NormalConfig",
     {"NetAbility", "DeviceTreeType", "LogHoldTime", "IsAutoReg", "IsResumePre", "IsOpenChannelNumberSetting",
      "IsAutoLoginTal", "IsAutoCheckTime", "AutoCheckTime", "IsShortTime", "UsingTTS", "InstantReplayTime",
      "SnapShotNum", "SnapShotInterval", "MaxRecordTime", "MaxDownloadNum", "DefaultRealWnd",
      "ExchangeExtraStreamNum", "ProductName", "CaptureShowWnd", "FullWndScale", "StartVAULTOR",
      "AutoLoginDevices", "ShortKey_ItemKey1", "ShortKey_ItemKey2", "ShortKey_ItemKey3", "ShortKey_ItemKey4",
      "ShortKey_ItemKey5", "ShortKey_ItemKey6", "ShortKey_ItemKey7", "ShortKey_ItemKey8", "ShortKey_ItemKey9",
      "ShortKey_ItemKey10", "ShortKey_ItemKey11", "DefaultDevUserName", "DefaultDevPassWord",
      "IsManualDefineChnlNum", "QueryRecordInterval", "MaxMonitorTaskNum", "InitialPage", "MaximumBehavior",
      "ShowFloatingWindow", "DefaultVideoScale", "AutoFillUserAndKey", "RecordSaveDevSelection", "FirstInstalled",
      "AudioEnhanceLevel", "DefaultStreamType", "LoginFailedNum", "LoginFailedTime", "IsShowIVSRule", "AgeValid",
      "SexValid", "ExpressValid", "GlassValid", "MaskValid", "RaceValid", "BeardValid", "VideoDecodeType"},
     false},
    {"FileConfig",
     {"CapturePath", "RecordPath", "FacePath", "HumanTraitPath", "FaceGatherPath", "IvsPath", "TargetDetectPath",
      "ConfigPath", "ModifyPathTip"},
     false},
    {"AlarmConfig",
     {"LinkVideoStreamType", "OpenSound", "Loop", "EmapFlash", "GlobalSoundConfig", "GlobalSoundPath", "SMTPSwitch",
      "SMTPServer", "SMTPPort", "SMTPUser", "SMTPPassword", "SMTPSender", "SMTPRecieverList", "SMTPEncryptStyle",
      "EmailSendInterval"},
     true},
    {"ACSConfig", {"LikeSplite1", "LikeSplite2", "LikeSplite3"}, false},
};

bool HoldsEveryKey(const Facetta::CIniFile& ini, const SavedSection& saved)
{
    const QString section = QLatin1String(saved.section);
    for (const char* key : saved.keys) {
        if (!ini.Contains(section, QLatin1String(key)))
            return false;
    }
    if (saved.withEventSounds) {
        for (const EventSound& sound : kEventSounds) {
            if (sound.key && !ini.Contains(section, QLatin1String(sound.key)))
                return false;
        }
    }
    return true;
}

// Without a last good copy to hold it against: the client ends every line it writes, so a file whose last
// line is not ended was cut while it was written, and when the section of that line lacks keys its save
// writes, they went with the cut. A section written by hand, or by an earlier program, ends its lines and is
// read as it is, each missing key as its default.
bool CutShortOfItsKeys(const QByteArray& bytes, const Facetta::CIniFile& ini)
{
    if (bytes.isEmpty() || bytes.endsWith('\n'))
        return false;
    QString section;
    for (int from = 0; from < bytes.size();) {
        int end = bytes.indexOf('\n', from);
        if (end < 0)
            end = bytes.size();
        const QByteArray line = bytes.mid(from, end - from).trimmed();
        from = end + 1;
        if (line.startsWith('[') && line.endsWith(']'))
            section = QString::fromUtf8(line.mid(1, line.size() - 2)).trimmed();
    }
    for (const SavedSection& saved : kSavedSections) {
        if (section.compare(QLatin1String(saved.section), Qt::CaseInsensitive) == 0)
            return !HoldsEveryKey(ini, saved);
    }
    return false;
}

// The client writes these files whole, every key of every section it knows, and a key once written is never
// taken out again; its last good copy (beside it, kept at every exit and save) holds what the last whole
// write held. A file that lacks a key of that copy lost it to a cut, even one exactly at a line end. So did a
// file whose last line is not ended (the client ends every line) and is the start of the copy's line: "6" of
// "MaxDeviceCount=64". A whole line of another value is a hand edit an editor saved without its line break.
// The judgement is the one the mend of such a file follows, key for key. A copy that is itself not whole
// proves nothing, and the copy is judged on its own.
bool CutShortOfItsBackup(const QString& path, const QByteArray& bytes)
{
    const QString backup = Facetta::VudeveFun::BackupPathOf(path);
    QByteArray copy;
    if (path.endsWith(QLatin1String(".bak")) || !QFileInfo(backup).isFile()
        || !Facetta::VudeveFun::IsUsable(backup, path) || !WithinBounds(backup, copy))
        return false;
    return Facetta::VudeveFun::IsShortOfBackup(bytes, copy);
}

} // namespace

bool IsWholeSystemConfig(const QString& path)
{
    QByteArray bytes;
    if (!WithinBounds(path, bytes))
        return false;
    const Facetta::CIniFile ini(path);
    if (!NumbersInRange(ini, kSystemNumbers) || !TextsWellFormed(ini, kSystemTexts) || !SoundPathsWellFormed(ini))
        return false;
    return !CutShortOfItsBackup(path, bytes) && !CutShortOfItsKeys(bytes, ini);
}

bool IsWholeSettingsIni(const QString& path)
{
    QByteArray bytes;
    if (!WithinBounds(path, bytes))
        return false;
    const Facetta::CIniFile ini(path);
    if (!NumbersInRange(ini, kSettingsNumbers) || !TextsWellFormed(ini, kSettingsTexts))
        return false;
    // Without a last good copy nothing tells what a file written by hand should hold: it is read as it is.
    return !CutShortOfItsBackup(path, bytes);
}

bool IsJudgedByItsBackup(const QString& fileName)
{
    return fileName == QLatin1String("SystemConfig.ini") || fileName == QLatin1String("Settings.ini");
}
