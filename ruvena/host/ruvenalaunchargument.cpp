#include "ruvenalaunchargument.h"

#include <QIODevice>
#include <QStringList>
#include <QUrl>

namespace {
QString Decode(const QString& field)
{
    return QUrl::fromPercentEncoding(field.toLatin1());
}

bool DecodeNumber(const QString& field, int* out)
{
    bool ok = false;
    *out = Decode(field).toInt(&ok);
    return ok;
}
} // namespace

bool RuvenaLaunchArgument::Parse(const QString& text, RuvenaLaunchArgument* out)
{
    // The fields are encoded, so a "," can only be a separator.
    const QStringList fields = text.split(QLatin1Char(','));
    if (fields.size() != 8)
        return false;
    RuvenaLaunchArgument argument;
    argument.address = Decode(fields.at(0));
    argument.userName = Decode(fields.at(2));
    argument.password = Decode(fields.at(3));
    argument.showField = Decode(fields.at(6));
    argument.lastField = Decode(fields.at(7));
    if (!DecodeNumber(fields.at(1), &argument.port) || !DecodeNumber(fields.at(4), &argument.configType)
        || !DecodeNumber(fields.at(5), &argument.channel))
        return false;
    *out = argument;
    return true;
}

bool RuvenaLaunchArgument::FromCommandLine(const QStringList& arguments, QIODevice* passwordInput,
                                           RuvenaLaunchArgument* out)
{
    RuvenaLaunchArgument argument;
    if (arguments.size() < 2 || !Parse(arguments.at(1), &argument))
        return false;
    if (argument.password.isEmpty() && passwordInput != nullptr
        && (passwordInput->isOpen() || passwordInput->open(QIODevice::ReadOnly)))
        argument.password = QString::fromUtf8(passwordInput->readAll());
    *out = argument;
    return true;
}
