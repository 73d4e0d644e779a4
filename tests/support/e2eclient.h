#pragma once

#include <memory>

#include <QString>
#include <QTranslator>

class KorvaneTestEnv;
class SimSiteFixture;

// The real client started offscreen as an operator starts it: a fresh configuration folder used as the
// program folder, the default simulated site, the English translation, the client's style sheet and the
// first-run dialogs answered. Going out of scope stops the client and removes what Start set up.
class E2EClient
{
public:
    E2EClient();
    ~E2EClient();

    // Empty once the client runs after its login, else what went wrong.
    QString Start();
    // Closes the main window and starts the client again in the same folders, as an operator restarting
    // it does (what is read only at start, such as the alarm schemes, is read again). Empty, else what
    // went wrong.
    QString Restart();
    bool Started() const { return m_started; }

private:
    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<SimSiteFixture> m_site;
    QTranslator m_english;
    bool m_started = false;
};
