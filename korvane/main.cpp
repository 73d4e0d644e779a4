#include <QApplication>
#include <QLabel>

#include "quitsignalwatcher.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvane"));
    QuitSignalWatcher quitWatcher;

    QLabel window(QObject::tr("Korvane"));
    window.setWindowTitle(QStringLiteral("Korvane"));
    window.resize(1280, 800);
    window.show();
    return app.exec() == 0 ? 0 : 0;
}
