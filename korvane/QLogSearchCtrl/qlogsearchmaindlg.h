#pragma once

#include <memory>

#include "View/Common/qdlgskin.h"

class Ui_QLogSearchMainDlg;

// The log search page of the module "LOG-MODULE": the client's own logs (logins and logouts, operator
// actions, alarms) and the logs that devices keep, switched by the tool strip at its left edge.
class QLogSearchMainDlg : public QDlgSkin
{
    Q_OBJECT
public:
    enum Mode { ModeNone = -1, ModeClient = 0, ModeDevice = 1 };

    explicit QLogSearchMainDlg(QWidget* parent = nullptr);
    ~QLogSearchMainDlg() override;

    // The page's form; its widgets live as long as the page.
    Ui_QLogSearchMainDlg* Form() const { return m_ui.get(); }
    int CurrentMode() const { return m_mode; }
    // Alarm conditions (the device filter) in place of the keyword, or the reverse.
    void ShowAlarmConditions(bool show);

public slots:
    void OnToolListCurrentIndexChanged(int iIndex);
    void OnClientLogRadioBtnClick();
    void OnDevLogRadioBtnClick();

private:
    void InitToolList();

    std::unique_ptr<Ui_QLogSearchMainDlg> m_ui;
    int m_mode = ModeClient;
    // Index of the log category box: 0 "System Log", 1 "Operate Log", 2 "Alarm Log".
    int m_logCategory = 0;
};
