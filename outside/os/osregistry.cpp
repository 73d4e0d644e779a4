#include "os/osregistry.h"

#include "facetta/cinifile.h"
#include "koina/cglobaldatacenter.h"

#include <QMutex>
#include <QStringList>

namespace Os {

struct RegKeyHandle
{
    QString path; // "HKEY_LOCAL_MACHINE\Software\..."
    bool predefined = false;
};

namespace {
RegKeyHandle g_classesRoot{QStringLiteral("HKEY_CLASSES_ROOT"), true};
RegKeyHandle g_currentUser{QStringLiteral("HKEY_CURRENT_USER"), true};
RegKeyHandle g_localMachine{QStringLiteral("HKEY_LOCAL_MACHINE"), true};

// A key the registry creates gets this marker in its section; values are stored as "v:<name>" = "sz:<text>"
// or "dword:<number>".
const QString kKeyMarker = QStringLiteral("k");

QMutex g_mutex;

QString ValueKey(const QString& name)
{
    return QStringLiteral("v:") + name;
}

// Joins a root and a sub-key into the normalised path of the key; empty for a sub-key that tries to
// climb out of its root.
QString Join(HKEY root, const QString& subKey)
{
    QString sub = subKey;
    sub.replace(QLatin1Char('/'), QLatin1Char('\\'));
    const QStringList parts = sub.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    QString path = root->path;
    for (const QString& part : parts) {
        if (part == QLatin1String("..") || part.contains(QLatin1Char(']')) || part.contains(QLatin1Char('\n')))
            return QString();
        path += QLatin1Char('\\') + part;
    }
    return path;
}

// A key exists once its section holds anything, its marker or a value, or a key below it exists: a section an
// installer or a hand wrote without the marker reads as it is, and what a read found missing no later write
// brings back.
bool KeyExists(const Facetta::CIniFile& ini, const QString& path)
{
    const QString below = path + QLatin1Char('\\');
    const QStringList sections = ini.Sections();
    for (const QString& section : sections) {
        if (section.compare(path, Qt::CaseInsensitive) == 0 || section.startsWith(below, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool IsValid(HKEY key)
{
    return key && !key->path.isEmpty();
}

// The argument checks an open and a create share: clears *result and gives the key's full path in path.
long CheckKeyArguments(HKEY root, const QString& subKey, HKEY* result, QString& path)
{
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    if (!IsValid(root))
        return ERROR_INVALID_HANDLE;
    path = Join(root, subKey);
    if (path.isEmpty())
        return ERROR_INVALID_PARAMETER;
    return ERROR_SUCCESS;
}
} // namespace

HKEY const HKEY_CLASSES_ROOT = &g_classesRoot;
HKEY const HKEY_CURRENT_USER = &g_currentUser;
HKEY const HKEY_LOCAL_MACHINE = &g_localMachine;

QString RegistryFilePath()
{
    return QString::fromLocal8Bit(Koina::CSingleton<Koina::CGlobalDataCenter>::GetInstance()->GetConfigDirPath().c_str())
        + QStringLiteral("/registry.ini");
}

long RegOpenKeyEx(HKEY root, const QString& subKey, HKEY* result)
{
    QString path;
    const long checked = CheckKeyArguments(root, subKey, result, path);
    if (checked != ERROR_SUCCESS)
        return checked;
    QMutexLocker lock(&g_mutex);
    const Facetta::CIniFile ini(RegistryFilePath());
    // The predefined roots always exist.
    if (path != root->path || !root->predefined) {
        if (!KeyExists(ini, path))
            return ERROR_FILE_NOT_FOUND;
    }
    *result = new RegKeyHandle{path, false};
    return ERROR_SUCCESS;
}

long RegCreateKeyEx(HKEY root, const QString& subKey, HKEY* result)
{
    QString path;
    const long checked = CheckKeyArguments(root, subKey, result, path);
    if (checked != ERROR_SUCCESS)
        return checked;
    QMutexLocker lock(&g_mutex);
    Facetta::CIniFile ini(RegistryFilePath());
    // Every key on the way down exists afterwards, each by its own marker: one that existed only by a key below
    // it would go with that key.
    const QStringList parts = path.split(QLatin1Char('\\'));
    QString walk = parts.first();
    for (int i = 1; i < parts.size(); ++i) {
        walk += QLatin1Char('\\') + parts.at(i);
        if (!ini.Contains(walk, kKeyMarker))
            ini.WriteValueNoSync(walk, kKeyMarker, 1);
    }
    if (!ini.Sync())
        return ERROR_WRITE_FAULT;
    *result = new RegKeyHandle{path, false};
    return ERROR_SUCCESS;
}

long RegCloseKey(HKEY key)
{
    if (!key)
        return ERROR_INVALID_HANDLE;
    if (!key->predefined)
        delete key;
    return ERROR_SUCCESS;
}

long RegQueryValueEx(HKEY key, const QString& valueName, quint32* type, QString* text, quint32* number)
{
    if (!IsValid(key))
        return ERROR_INVALID_HANDLE;
    QMutexLocker lock(&g_mutex);
    const Facetta::CIniFile ini(RegistryFilePath());
    const QVariant stored = ini.ReadValue(key->path, ValueKey(valueName));
    if (!stored.isValid())
        return ERROR_FILE_NOT_FOUND;
    const QString raw = stored.toString();
    if (raw.startsWith(QLatin1String("dword:"))) {
        const quint32 value = raw.mid(6).toUInt();
        if (type)
            *type = REG_DWORD;
        if (number)
            *number = value;
        if (text)
            *text = QString::number(value);
        return ERROR_SUCCESS;
    }
    if (type)
        *type = REG_SZ;
    if (text)
        *text = raw.startsWith(QLatin1String("sz:")) ? raw.mid(3) : raw;
    return ERROR_SUCCESS;
}

namespace {
long SetRaw(HKEY key, const QString& valueName, const QString& raw)
{
    if (!IsValid(key))
        return ERROR_INVALID_HANDLE;
    QMutexLocker lock(&g_mutex);
    Facetta::CIniFile ini(RegistryFilePath());
    if (!key->predefined && !KeyExists(ini, key->path))
        return ERROR_FILE_NOT_FOUND; // deleted since it was opened
    ini.WriteValueNoSync(key->path, kKeyMarker, 1);
    ini.WriteValueNoSync(key->path, ValueKey(valueName), raw);
    return ini.Sync() ? ERROR_SUCCESS : ERROR_WRITE_FAULT;
}
} // namespace

long RegSetValueEx(HKEY key, const QString& valueName, const QString& text)
{
    return SetRaw(key, valueName, QStringLiteral("sz:") + text);
}

long RegSetValueEx(HKEY key, const QString& valueName, quint32 number)
{
    return SetRaw(key, valueName, QStringLiteral("dword:") + QString::number(number));
}

long RegDeleteValue(HKEY key, const QString& valueName)
{
    if (!IsValid(key))
        return ERROR_INVALID_HANDLE;
    QMutexLocker lock(&g_mutex);
    Facetta::CIniFile ini(RegistryFilePath());
    if (!ini.Contains(key->path, ValueKey(valueName)))
        return ERROR_FILE_NOT_FOUND;
    ini.RemoveKey(key->path, ValueKey(valueName));
    return ini.Sync() ? ERROR_SUCCESS : ERROR_WRITE_FAULT;
}

long RegDeleteKey(HKEY root, const QString& subKey)
{
    if (!IsValid(root))
        return ERROR_INVALID_HANDLE;
    const QString path = Join(root, subKey);
    if (path.isEmpty() || path == root->path)
        return ERROR_INVALID_PARAMETER;
    QMutexLocker lock(&g_mutex);
    Facetta::CIniFile ini(RegistryFilePath());
    if (!KeyExists(ini, path))
        return ERROR_FILE_NOT_FOUND;
    const QString below = path + QLatin1Char('\\');
    for (const QString& section : ini.Sections()) {
        if (section.startsWith(below, Qt::CaseInsensitive))
            return ERROR_INVALID_PARAMETER; // sub-keys first
    }
    ini.RemoveSection(path);
    return ini.Sync() ? ERROR_SUCCESS : ERROR_WRITE_FAULT;
}

} // namespace Os
