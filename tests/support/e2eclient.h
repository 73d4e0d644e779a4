#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QString>
#include <QTranslator>

#include "lxgui/lxmodalhook.h"
#include "support/firstrunanswerer.h"

class KorvaneTestEnv;
class QSingleMainDlg;
class QWidget;
class SimSiteFixture;

// The real client started offscreen as an operator starts it: a fresh configuration folder used as the
// program folder, the default simulated site, the English translation, the client's style sheet and the
// first-run dialogs answered. Going out of scope stops the client and removes what Start set up.
class E2EClient
{
public:
    E2EClient();
    ~E2EClient();

    // Empty once the client runs after its login, else what went wrong. A site path replaces the default
    // simulated site.
    QString Start(const QString& sitePath = QString());
    bool Started() const { return m_started; }

    // Ends the client's run as the program does at exit; what the client's un-initialisation returned.
    int Stop();
    // Runs the client again in the same folders and site; the answerer takes the start-up dialogs (the
    // login). False when the client did not get past them.
    bool Login(const LXGUI::DialogAnswerer& answerer = AnswerFirstRunDialog);
    // The operator closes the main window, the client ends and starts again in the same folders with the
    // first-run answers, so what is read only at start (such as the alarm schemes) is read again. Empty
    // once it runs again, else what went wrong.
    QString Restart(const LXGUI::DialogAnswerer& answerer = AnswerFirstRunDialog);
    // The same; whileStopped runs between the end and the new start (the files are then the client's no
    // more), and the answerer takes the new start's dialogs.
    QString Restart(const std::function<void()>& whileStopped,
                    const LXGUI::DialogAnswerer& answerer = AnswerFirstRunDialog);
    // The same, as when the program really ends and starts again: nothing of the simulated site survives
    // in memory (the site is read again from its file, the domes come up at rest), only what the site's
    // devices keep in the configuration folder. A change of user is such a restart, with its own login.
    QString RestartAsNewProcess(const LXGUI::DialogAnswerer& answerer = AnswerFirstRunDialog);
    // The operator gives the start page ("InitialPage" of SystemConfig.ini, 2 the access-control console,
    // a value the settings page does not offer) in the configuration file while the client is stopped, and
    // starts it again; the settings are read from the file as at a program start. Empty once it runs again,
    // else what went wrong.
    QString RestartWithStartPage(int initialPage);

    KorvaneTestEnv& Env() const { return *m_env; }

    // The id of the online device of that name in the running client's device manager; -1 when none.
    static qint64 OnlineDeviceId(const std::string& name);
    // The device manager's key of the device's channel of that kind and number (from 0); -1 when none.
    static qint64 ChannelKey(qint64 device, int kind, int number);
    // The keys of the device's video channels 0 .. count - 1 once the device manager has them all; empty
    // when they did not all come within 10 s.
    static std::vector<qint64> VideoChannelKeys(qint64 device, int count);
    // The site device of that name added with the site's login as the device list adds it; its id once
    // online, -1 when it was not added or did not come online.
    static qint64 AddSiteDevice(const char* name, const char* address);

    // The site device of that name added as the operator adds it: the device list opened from the home
    // page, "Add", the manual add dialog filled with the site's login. Its id once online, -1 otherwise.
    static qint64 AddThroughDeviceList(const char* name, const char* address);
    // The running client's main window; null when none.
    static QSingleMainDlg* MainWindow();
    // The page of the main window's current tab; null when none.
    static QWidget* CurrentPage();
    // Opens a module from the home page's tile and gives its page; null when the home page or the
    // module's tab did not come up.
    static QWidget* OpenModule(int module);
    // The operator's click on the module's tile of the home page (a new home tab when a module holds the
    // current one); the module's page once its tab is in front, null when no page shows such a tile or
    // the click opened nothing.
    static QWidget* ClickHomeTile(int module);
    SimSiteFixture& Site() const { return *m_site; }

private:
    // Closes the main window and ends the client's run; empty when it ended cleanly.
    QString CloseAndStop();

    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<SimSiteFixture> m_site;
    QTranslator m_english;
    bool m_started = false;
};
