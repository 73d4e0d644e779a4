#include <cstdio>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

#include "ruvenadlg.h"
#include "ruvenalaunchargument.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    // The password comes on standard input, to its end; a terminal gives none (nobody is asked).
    QFile input;
    const bool piped = !isatty(STDIN_FILENO) && input.open(stdin, QIODevice::ReadOnly);
    RuvenaLaunchArgument argument;
    if (!RuvenaLaunchArgument::FromCommandLine(QCoreApplication::arguments(), piped ? &input : nullptr, &argument)) {
        out << "Bad argument" << '\n';
        out.flush();
        return 2;
    }

    const QString formsDir = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("RuvenaForms"));
    RuvenaDlg dialog(argument, formsDir, &out);
    argument.password.clear();
    if (!dialog.Start())
        return 1;
    dialog.show();
    return app.exec();
}
