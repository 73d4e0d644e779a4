#pragma once

#include <cstdint>

#include <QString>
#include <QTextStream>
#include <QWidget>

#include "Entry/ruvenawidget_types.h"
#include "ruvenalaunchargument.h"

class QIvsChannelsConfigWidget;
class RuvenaWidget;

// The host's window: logs in to the device the launch argument names, shows the rule settings of its
// channel through the library's entry widget (or, when the argument asks for it, the analysis source
// chooser of the device) and writes every result as a line to its output. Back, or
// closing the window, leaves: the widget's leaving calls, then the logout.
//
// Output lines: "Logged in <address>:<port> type <type> channel <channel>", "Login failed <address>:<port>
// error <code>", "Loaded type <type> <class of the editor or dialog shown, - for none>", "Loading failed:
// <reason>", "Result <code>" and "Logged out". The password never appears.
class RuvenaDlg : public QWidget
{
    Q_OBJECT

public:
    // out receives the lines (the process's standard output in the program).
    RuvenaDlg(const RuvenaLaunchArgument& argument, const QString& formsDir, QTextStream* out,
              QWidget* parent = nullptr);
    ~RuvenaDlg() override;

    // Logs in and shows the settings. False when the login was refused (the refusal was shown) or what the
    // argument asks for cannot be shown: the host then ends.
    bool Start();
    // The leaving calls and the logout; done once.
    void Leave();

    RuvenaWidget* SettingWidget() const { return m_setting; }
    QIvsChannelsConfigWidget* ChannelsWidget() const { return m_chooser; }
    int64_t LoginHandle() const { return m_login; }

signals:
    void Left();

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void OnResult(IvsSettingResult result);

private:
    void WriteLine(const QString& line);

    RuvenaLaunchArgument m_argument;
    QString m_formsDir;
    QTextStream* m_out = nullptr;
    int64_t m_login = 0;
    RuvenaWidget* m_setting = nullptr;
    QIvsChannelsConfigWidget* m_chooser = nullptr;
    bool m_left = false;
};
