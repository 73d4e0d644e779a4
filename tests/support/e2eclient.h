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
    bool Started() const { return m_started; }

private:
    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<SimSiteFixture> m_site;
    QTranslator m_english;
    bool m_started = false;
};
