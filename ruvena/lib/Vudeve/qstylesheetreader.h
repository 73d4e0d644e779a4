#pragma once

#include <QFile>
#include <QMap>
#include <QString>
#include <QStringList>

// Reads the library's style file: named blocks of style sheet text and named sections listing blocks.
//
//   /*Button*/                      a block starts: "/*", the name, "*/" (no "=")
//   QPushButton { color: white; }   its body, lines kept with their terminators
//   /*End Style*/                   the block ends
//   /*MessageBox=Dialog,Button*/    a section: key "MessageBox", blocks "Dialog" and "Button"
//
// Other lines outside blocks are ignored; a block left open at the end of the file is dropped; a later
// block or section of the same name replaces the earlier one. Texts may hold %1 for the form directory,
// which the caller fills in with QString::arg.
class QStyleSheetReader
{
public:
    QStyleSheetReader();
    ~QStyleSheetReader();

    // False when the file cannot be opened (what was read before stays); else reads it afresh. The file
    // stays open until Close.
    bool Open(const QString& path);
    // The texts of the key's blocks, in the section's order; empty for an unknown key, nothing for a name
    // without a block.
    QString GetStyle(const QString& key) const;
    // Forgets everything read, when the file is open.
    void Close();

private:
    void Parse();
    void ReadSectionLine(const QString& line);

    const QString m_endMarker;
    QFile m_file;
    QMap<QString, QString> m_blocks;
    QMap<QString, QStringList> m_sections;
};
