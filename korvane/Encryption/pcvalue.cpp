#include "Encryption/pcvalue.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDevice>

#include "Encryption/rander.h"
#include "View/Common/vudevefunc.h"
#include "facetta/damagedstores.h"
#include "os/osownerfile.h"
#include "os/oswholefile.h"
#include "wkl/dprintlog.h"

namespace {
constexpr int kKeyBytes = 20;
const char kDefaultKeyText[] = "KORVANEDEFAULTINSTALLATIONK=";
constexpr int kDefaultKeyTextBytes = int(sizeof(kDefaultKeyText)) - 1;

// Twenty zero bytes are what a file whose write never reached the disk holds: no random source gives them,
// and a key of them would be known to everyone.
bool IsBlank(const QByteArray& content)
{
    return std::all_of(content.cbegin(), content.cend(), [](char byte) { return byte == '\0'; });
}

QString KeyFilePath()
{
    return GetConfigFilePath(QStringLiteral("code.dat"));
}

#define PCVALUE_LOAD_ERROR(...) \
    wkl::DPrintLog::instance()->Log(__FILE__, __LINE__, "PCValue::Load", "", 6, __VA_ARGS__)

QString Tr(const char* text)
{
    return QCoreApplication::translate("PCValue", text);
}
} // namespace

PCValue& PCValue::Instance()
{
    static PCValue instance;
    return instance;
}

void PCValue::Preload()
{
    PCValue& value = Instance();
    const QByteArray key = value.Value();
    SecretsUnderAnotherKey::CheckAtStart(GetConfigFilePath(QString()), key, value.m_origin);
}

QByteArray PCValue::DefaultKeyText()
{
    return QByteArray(kDefaultKeyText);
}

bool PCValue::IsKeyText(const QByteArray& tag)
{
    if (tag == DefaultValue())
        return true;
    const QByteArray bytes = QByteArray::fromBase64(tag);
    return bytes.size() == kKeyBytes && bytes.toBase64() == tag;
}

QByteArray PCValue::DefaultValue()
{
    return DefaultKeyText().toBase64();
}

QByteArray PCValue::Value()
{
    Load();
    return m_key;
}

void PCValue::Load()
{
    if (m_loaded)
        return;
    m_origin = SecretsUnderAnotherKey::KeyOrigin::Read;
    const QString path = KeyFilePath();
    QFile file(path);
    if (!file.exists()) {
        PCVALUE_LOAD_ERROR("%s strFilePath =%s not exists", "PCValue::Load", qPrintable(path));
        m_origin = SecretsUnderAnotherKey::KeyOrigin::Made;
        Renew(QByteArray());
        return;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        PCVALUE_LOAD_ERROR("%s strFilePath =%s  open err", "PCValue::Load", qPrintable(path));
        ReplaceDamaged(path);
        return;
    }
    // No key file is longer than the built-in key text: a longer one is damage, and is not read whole.
    const QByteArray content = file.read(kDefaultKeyTextBytes + 1);
    const qint64 size = file.size();
    file.close();
    // A key file is the owner's alone, also one left readable by an earlier version.
    Os::KeepToOwner(path);
    if (content.size() == kKeyBytes && !IsBlank(content)) {
        m_key = content.toBase64();
        m_loaded = true;
        return;
    }
    if (content == DefaultKeyText()) {
        // An installation of an earlier version: everything it stored is tagged with the built-in key.
        // Keep it, or its users, passwords and answers would read as absent; a settings import moves
        // such an installation to a key of its own.
        m_key = DefaultValue();
        m_loaded = true;
        return;
    }
    PCVALUE_LOAD_ERROR("%s strFilePath =%s baArray.size =%lld err", "PCValue::Load", qPrintable(path),
                       static_cast<long long>(size));
    ReplaceDamaged(path);
}

void PCValue::ReplaceDamaged(const QString& path)
{
    // The old key is gone with the file; what it held is kept for the administrator, never written over.
    m_origin = SecretsUnderAnotherKey::KeyOrigin::Replaced;
    const QString keptAs = Facetta::DamagedStores::SetAside(path);
    const QString shown = QDir::toNativeSeparators(path);
    // The key is read before the translations are loaded: the note's text is made when it is shown.
    const auto lost = [] {
        return Tr("Passwords and answers the client stored under the old key (device and mail passwords, "
                  "remembered logins, the answers to the security questions) can no longer be read with the key in "
                  "use now.");
    };
    if (keptAs.isEmpty()) {
        // Saving a new key would replace the file: the built-in key serves, from run to run, until it is
        // mended or removed.
        m_key = DefaultValue();
        m_loaded = true;
        Facetta::DamagedStores::NoteWhenShown([shown, lost] {
            return Tr("The installation key file %1 could not be read and could not be set aside; it was left as "
                      "it is, and the built-in key is used. %2")
                .arg(shown, lost());
        });
        return;
    }
    Renew(QByteArray());
    Facetta::DamagedStores::NoteWhenShown([shown, keptAs, lost] {
        return Tr("The installation key file %1 could not be read. It was kept as %2, and a new key was made. %3")
            .arg(shown, QDir::toNativeSeparators(keptAs), lost());
    });
}

QByteArray PCValue::MakeKey(const QByteArray& avoid)
{
    QByteArray bytes;
    for (;;) {
        if (!SecureRandomBytes(bytes, kKeyBytes))
            return DefaultValue();
        const QByteArray key = bytes.toBase64();
        if (key != avoid && key != DefaultValue())
            return key;
    }
}

void PCValue::TakeNewRandomKey(const QByteArray& avoid)
{
    m_key = MakeKey(avoid);
}

void PCValue::Renew(const QByteArray& replacedKey)
{
    TakeNewRandomKey(replacedKey);
    m_loaded = true;
    if (!Save()) {
        // A key that does not survive the run would make everything scrambled under it unreadable at the
        // next start; the built-in key at least stays the same from run to run.
        wkl::DPrintLog::instance()->Log(__FILE__, __LINE__, "PCValue::Renew", "", 6,
                                        "%s key file cannot be written, the built-in key is used",
                                        "PCValue::Renew");
        m_key = DefaultValue();
    }
}

void PCValue::Restore(const QByteArray& key)
{
    m_key = key;
    m_loaded = true;
    Save();
}

void PCValue::Unload()
{
    m_key.clear();
    m_loaded = false;
}

bool PCValue::Save()
{
    if (!m_loaded)
        return false;
    // The new file replaces the old one whole.
    return Os::WriteOwnerOnlyWhole(KeyFilePath(), QByteArray::fromBase64(m_key));
}

QByteArray GetPCValue()
{
    return PCValue::Instance().Value();
}
