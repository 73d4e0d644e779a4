#pragma once
// The rule-settings host as Korvane starts it for a device's channel, and the editor it shows once loaded.
#include <memory>

#include <QBuffer>
#include <QByteArray>
#include <QPushButton>
#include <QTextStream>
#include <QtTest>

#include "Entry/ruvenawidget.h"
#include "RealPlayCtrl/ivslaunchparam.h"
#include "RealPlayCtrl/ivsrulesettingslaunch.h"
#include "ruvena/ruvenaforms.h"
#include "ruvenadlg.h"

namespace hostlaunch {

// The argument Korvane builds for the configuration type on channel 0 of the device, the password on input;
// the host started and shown, or null when it does not start.
inline std::unique_ptr<RuvenaDlg> StartHost(const char* address, int configType, QTextStream* out)
{
    IvsLaunchParam param;
    param.address = address;
    param.port = 37777;
    param.userName = "admin";
    param.channel = 0;
    QByteArray input("Admin@1234");
    QBuffer buffer(&input);
    RuvenaLaunchArgument argument;
    if (!RuvenaLaunchArgument::FromCommandLine({QStringLiteral("RuvenaDlg"), IvsLaunchArgument(param, configType)},
                                               &buffer, &argument))
        return nullptr;
    auto host = std::make_unique<RuvenaDlg>(argument, RuvenaFormsDir(), out);
    if (!host->Start())
        return nullptr;
    host->resize(1400, 900);
    host->show();
    return host;
}

// The host's editor once its load ended with Apply enabled (and, with waitReady, the editor ready); null
// when that does not come.
template <typename Editor>
Editor* LoadedEditor(RuvenaDlg& host, bool waitReady)
{
    Editor* editor = nullptr;
    const bool loaded = QTest::qWaitFor([&] {
        if (!host.SettingWidget())
            return false;
        editor = qobject_cast<Editor*>(host.SettingWidget()->CurrentEditor());
        auto* apply = editor ? editor->template findChild<QPushButton*>(QStringLiteral("m_btnApply")) : nullptr;
        return apply && apply->isEnabled() && (!waitReady || editor->IsReady()) && !editor->IsLoading();
    }, KorvaneTest::WaitMs(20000));
    return loaded ? editor : nullptr;
}

} // namespace hostlaunch
