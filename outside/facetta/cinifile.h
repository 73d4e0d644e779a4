#pragma once

#include <QString>
#include <QVariant>
#include <memory>

class QSettings;

namespace Facetta {

// One ini file. A missing file reads as empty; every write is on disk when WriteValue returns.
// Texts are kept as UTF-8 so non-ASCII values (language names, device names) survive.
class CIniFile
{
public:
    explicit CIniFile(const QString& path);
    ~CIniFile();
    CIniFile(const CIniFile&) = delete;
    CIniFile& operator=(const CIniFile&) = delete;

    QVariant ReadValue(const QString& section, const QString& key, const QVariant& defaultValue = QVariant()) const;
    void WriteValue(const QString& section, const QString& key, const QVariant& value);
    // Several writes then one flush; used by callers that save a whole section.
    void WriteValueNoSync(const QString& section, const QString& key, const QVariant& value);
    // false when the file could not be written; the file on disk is then the previous one, whole.
    bool Sync();
    bool Contains(const QString& section, const QString& key) const;
    QString FilePath() const;

private:
    QString m_path;
    std::unique_ptr<QSettings> m_settings;
};

} // namespace Facetta
