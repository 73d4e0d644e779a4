#pragma once

#include <QApplication>

// The client's application class: application-font changes are swallowed (the skin owns the fonts), and a
// text shortened on screen shows in full as a tool tip.
class CTalApplication : public QApplication
{
    Q_OBJECT
public:
    CTalApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

// Set by main once the debug log and the per-installation key are ready; windows install their event
// filters on it.
extern CTalApplication* g_pTalApplication;
