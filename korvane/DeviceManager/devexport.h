#pragma once

#include <QString>

#include "lxgui/lxcustomdialog.h"

class QLabel;
class QWidget;
namespace LXGUI {
class LXTabWidget;
}
namespace Facetta {
class LXLineEditWithDirButton;
}

// The "Device Export" dialog: the operator picks the file for the device list (tab 0) or for the channel
// numbers (tab 1); the page writes it. Accepted only through OK with a file chosen on the current tab.
class DevExport : public LXGUI::LXCustomDialog
{
    Q_OBJECT
public:
    explicit DevExport(QWidget* parent = nullptr);
    ~DevExport() override;

    int GetCurrentIndex() const;
    QString GetFilePath() const { return m_filePath; }

    struct Form
    {
        LXGUI::LXTabWidget* tabWidget = nullptr;
        QWidget* tabDev = nullptr;
        QLabel* lblPath = nullptr;
        Facetta::LXLineEditWithDirButton* edtPath = nullptr;
        QWidget* tabNKB = nullptr;
        QLabel* lblChannelPath = nullptr;
        Facetta::LXLineEditWithDirButton* edtChannelPath = nullptr;
    };
    const Form& Ui() const { return m_ui; }

public slots:
    void OnBtnClicked();

private:
    void SetupUi();

    Form m_ui;
    QString m_filePath;
};
