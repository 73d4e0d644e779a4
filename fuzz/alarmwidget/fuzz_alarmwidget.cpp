// The floating alarm counter's place (AlarmWidgetPosition.ini) as the counter reads it when it is made, and
// as it writes it when it goes: the counter lands where the operator can reach it, and the place it wrote is
// the place it takes again.
#include <cstdlib>

#include <QDir>
#include <QGuiApplication>
#include <QScreen>

#include "View/MainForm/alarmwidget.h"
#include "fuzzenv.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzEnv::InitGui(argc, argv);
    QDir::setCurrent(QStringLiteral(KORVANE_FUZZ_PROGRAM_DIR));
    return 0;
}

namespace {
// Every corner of the counter on the screen's free area, whatever the file said.
void CheckReachable(const AlarmWidget& widget)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect available = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    if (widget.size().isEmpty() || !available.contains(QRect(widget.pos(), widget.size())))
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzEnv::WriteConfig(QStringLiteral("AlarmWidgetPosition.ini"), data, size);
    QPoint first;
    {
        AlarmWidget widget;
        CheckReachable(widget);
        first = widget.pos();
    }
    {
        AlarmWidget again;
        if (again.pos() != first)
            std::abort();
    }
    FuzzEnv::ClearConfig();
    return 0;
}
