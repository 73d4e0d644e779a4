#include "View/Common/addgroup.h"

AddGroup::AddGroup(QWidget* parent, int kind) : Facetta::VoAddGroup(parent), m_kind(kind)
{
    resize(350, 130);
    QString title = tr("New Group");
    QString tip;
    bool fileNameSafe = false;
    switch (kind) {
    case 0:
        tip = tr("Please input the group name!");
        break;
    case 1:
        title = tr("New Region");
        tip = tr("Please input the region name!");
        break;
    case 2:
        title = tr("New Department");
        tip = tr("Please input the department name!");
        fileNameSafe = true;
        break;
    case 3:
        tip = tr("Please input the organization name!");
        fileNameSafe = true;
        break;
    default:
        break;
    }
    SetTitle(title);
    SetToolTip(tip);
    SetNameRegExp(fileNameSafe ? FileNamePattern() : GeneralPattern());
    SetMaxLen(31);
    if (fileNameSafe)
        SetMaxLen(20);
}

QRegExp AddGroup::GeneralPattern()
{
    // The pattern's last range ends in two bytes that are no UTF-8 of their own; decoded they become
    // replacement characters, as the stored pattern always was.
    QByteArray pattern("^[a-zA-Z0-9._!@()\\[\\]{};',=+&^%~`\\- \\u0370-");
    pattern.append('\xFD');
    pattern.append('\x9B');
    pattern.append("]*$");
    return QRegExp(QString::fromUtf8(pattern), Qt::CaseSensitive, QRegExp::RegExp);
}

QRegExp AddGroup::FileNamePattern()
{
    return QRegExp(QStringLiteral("^[^\\\\/:*?\"<>|]*$"), Qt::CaseSensitive, QRegExp::RegExp);
}
