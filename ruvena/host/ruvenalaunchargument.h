#pragma once

#include <QString>
#include <QStringList>

class QIODevice;

// The one argument the host is started with: eight comma-separated fields, each percent-encoded UTF-8:
// address, port, user name, password (empty: the password comes on standard input), scenario type,
// channel, what to show ("1": the analysis source chooser) and a last flag.
struct RuvenaLaunchArgument
{
    QString address;
    int port = 0;
    QString userName;
    QString password;
    int configType = 0;
    int channel = 0;
    QString showField;
    QString lastField;

    // False when the text does not hold eight fields or the port, type or channel is not a number.
    static bool Parse(const QString& text, RuvenaLaunchArgument* out);
    // How the program starts: its arguments (the program, then the launch argument) and, when the argument
    // leaves the password empty, the password read from input to its end (null: none). False as Parse.
    static bool FromCommandLine(const QStringList& arguments, QIODevice* passwordInput, RuvenaLaunchArgument* out);
    bool ShowsChannelsConfig() const { return showField == QLatin1String("1"); }
};
