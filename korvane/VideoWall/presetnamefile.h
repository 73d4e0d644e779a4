#pragma once

#include <QMap>
#include <QString>

// Names of presets per channel, kept in a preset-name file: UTF-8 lines "<channel id>,<index>,<name>",
// index 0..127 (the preset number minus one). Written with LF line ends; read with LF or CRLF.
class PresetNameFile
{
public:
    explicit PresetNameFile(const QString& path);

    // "PresetName.txt" of the configuration folder (the wall window's PTZ dialog).
    static QString DialogFilePath();
    // "./PresetName.txt" of the program folder (the page's PTZ left bar).
    static QString LeftBarFilePath();

    const QString& Path() const { return m_path; }
    // Reads the file; a missing or unreadable file holds no names.
    void Load();
    // Reads the file over the names kept: names read earlier stay unless the file names the same preset.
    void LoadAdding();
    // Writes every channel's names, the whole file at once; false (the old file stays) when it cannot.
    bool Save() const;

    QMap<int, QString> NamesOf(const QString& channel) const;
    void SetName(const QString& channel, int index, const QString& name);
    void RemoveName(const QString& channel, int index);

    // The file's text for the names, and the names of a text.
    static QByteArray Format(const QMap<QString, QMap<int, QString>>& names);
    static QMap<QString, QMap<int, QString>> Parse(const QByteArray& text);

private:
    QString m_path;
    QMap<QString, QMap<int, QString>> m_names;
};
