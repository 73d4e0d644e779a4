#pragma once

#include "View/Common/qdlgskin.h"

class QLabel;
class PixmapButtonEx;
namespace LXGUI {
class LXLineEdit;
class LXComboBox;
class LXCheckBox;
class LXPushButton;
} // namespace LXGUI
namespace Facetta {
class LXImpPushButton;
}

// "Download Setting": the folder recordings and pictures are written to (one value for the whole
// process, starting at the record folder's "DownLoad/"), the recording format (ASF, AVI, MP4 or the
// recorder's own) and whether the stand-alone player goes beside raw files, with the free space of the
// folder's file system. Nothing is saved; the callers read the values with GetSetting after OK.
class QDownloadSetting : public QDlgSkin
{
    Q_OBJECT
public:
    explicit QDownloadSetting(QWidget* parent = nullptr);

    void GetSetting(QString& folder, int& format, bool& withPlayer, int& freeSpaceMB) const;
    // 0 device records, 1 local records: the format rule is applied again to the player box.
    void SetSource(int source);
    void SetPictureMode(bool on);
    // Creates the folder and shows the free space of the file system holding it.
    void UpdateFreeSpace(const QString& folder);

    // The process-wide download folder ("/" separators, ending with "/"); empty before the first dialog.
    static QString DownloadFolder();

public slots:
    void OnBtnPathClicked();
    void OnBtnOKClicked();
    void RestoreSetting();
    void OnComboxChanged(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void SetupUi();
    void ApplyFormatRule();

    LXGUI::LXLineEdit* lineEditPath = nullptr;
    Facetta::LXImpPushButton* btnPath = nullptr;
    LXGUI::LXComboBox* cmbFormat = nullptr;
    LXGUI::LXCheckBox* chkInstallPlayer = nullptr;
    QLabel* labelSpaceLeft = nullptr;
    Facetta::LXImpPushButton* btnOK = nullptr;
    LXGUI::LXPushButton* btnCancel = nullptr;
    PixmapButtonEx* m_btnClose = nullptr;

    bool m_exportWithPlayer = true;
    int m_format = 2;
    int m_freeSpaceMB = 0;
};
