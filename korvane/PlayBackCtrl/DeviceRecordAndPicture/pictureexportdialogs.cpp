#include "PlayBackCtrl/DeviceRecordAndPicture/pictureexportdialogs.h"

#include <QWidget>

#include "PlayBackCtrl/DownLoad/localexportprocessdlg.h"
#include "PlayBackCtrl/DownLoad/qdownloadsetting.h"
#include "View/Common/qdlgskin.h"

namespace {

class ModulePictureExportDialogs : public PictureExportDialogs
{
public:
    explicit ModulePictureExportDialogs(QWidget* page)
        : m_page(page)
    {
    }

    void SetDownloadSetting(QDownloadSetting* dialog) override { m_setting = dialog; }
    bool HasDownloadSetting() const override { return m_setting != nullptr; }
    void SetPictureMode(bool on) override
    {
        if (m_setting)
            m_setting->SetPictureMode(on);
    }
    int ExecDownloadSetting(int screen) override { return m_setting ? ExecDialogOnScreen(m_setting, screen) : 0; }
    void GetSetting(QString& folder, int& format, bool& withPlayer, int& freeSpaceMB) override
    {
        if (m_setting)
            m_setting->GetSetting(folder, format, withPlayer, freeSpaceMB);
    }

    void CreateExportDialog() override
    {
        if (m_export)
            return;
        m_export = new LocalExportProcessDlg(m_page);
        m_export->SetExportMode(0);
    }
    void ShowExportDialog() override
    {
        CreateExportDialog();
        m_export->show();
    }
    void AddExportPictures(const QString& folder, const std::map<int, Nexa::PictureRecord>& pictures) override
    {
        CreateExportDialog();
        m_export->AddExportPictures(folder, pictures);
    }

private:
    QWidget* m_page = nullptr;
    QDownloadSetting* m_setting = nullptr;
    LocalExportProcessDlg* m_export = nullptr;   // child of the page
};

} // namespace

std::unique_ptr<PictureExportDialogs> PictureExportDialogs::ForPage(QWidget* page)
{
    return std::unique_ptr<PictureExportDialogs>(new ModulePictureExportDialogs(page));
}
