#include "facetta/cinifile.h"

#include <QSettings>

namespace Facetta {

namespace {
QString KeyOf(const QString& section, const QString& key)
{
    return section.isEmpty() ? key : section + QLatin1Char('/') + key;
}
} // namespace

CIniFile::CIniFile(const QString& path)
    : m_path(path)
    , m_settings(new QSettings(path, QSettings::IniFormat))
{
    m_settings->setIniCodec("UTF-8");
}

CIniFile::~CIniFile() = default;

QVariant CIniFile::ReadValue(const QString& section, const QString& key, const QVariant& defaultValue) const
{
    return m_settings->value(KeyOf(section, key), defaultValue);
}

void CIniFile::WriteValue(const QString& section, const QString& key, const QVariant& value)
{
    WriteValueNoSync(section, key, value);
    Sync();
}

void CIniFile::WriteValueNoSync(const QString& section, const QString& key, const QVariant& value)
{
    m_settings->setValue(KeyOf(section, key), value);
}

bool CIniFile::Sync()
{
    m_settings->sync();
    const QSettings::Status status = m_settings->status();
    if (status == QSettings::NoError)
        return true;
    // QSettings keeps its first error for good: start afresh so that the next flush reports its own outcome.
    // A format error means the damaged file was read leniently and has now been written clean.
    m_settings.reset(new QSettings(m_path, QSettings::IniFormat));
    m_settings->setIniCodec("UTF-8");
    return status != QSettings::AccessError;
}

bool CIniFile::Contains(const QString& section, const QString& key) const
{
    return m_settings->contains(KeyOf(section, key));
}

QString CIniFile::FilePath() const
{
    return m_path;
}

} // namespace Facetta
