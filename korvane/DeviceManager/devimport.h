#pragma once

#include <QString>

#include "lxgui/lxcustomdialog.h"

class QLabel;
class QWidget;
namespace LXGUI {
class LXTabWidget;
class LXLineEdit;
}
namespace Facetta {
class LXLineEditWithDirButton;
}

// The "Device Import" dialog: a device-list file (tab 0) or a Nimbo cloud account (tab 1). It only collects
// and checks the choice; the page reads the file or asks the cloud. The password stays in memory as typed.
class DevImport : public LXGUI::LXCustomDialog
{
    Q_OBJECT
public:
    explicit DevImport(QWidget* parent = nullptr);
    ~DevImport() override;

    int GetCurrentIndex() const;
    QString GetFilePath() const { return m_filePath; }
    QString GetUserName() const { return m_userName; }
    QString GetPassword() const { return m_password; }

    struct Form
    {
        LXGUI::LXTabWidget* tabWidget = nullptr;
        QWidget* tabLocal = nullptr;
        QLabel* lblPath = nullptr;
        Facetta::LXLineEditWithDirButton* edtPath = nullptr;
        QWidget* tabP2P = nullptr;
        QLabel* lblUsername = nullptr;
        LXGUI::LXLineEdit* edtUsername = nullptr;
        QLabel* lblPassword = nullptr;
        LXGUI::LXLineEdit* edtPassword = nullptr;
    };
    const Form& Ui() const { return m_ui; }

public slots:
    void OnBtnClicked();

private:
    void SetupUi();

    Form m_ui;
    QString m_filePath;
    QString m_userName;
    QString m_password;
};
