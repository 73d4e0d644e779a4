#include "PlayBackCtrl/DeviceRecordAndPicture/pictureexportdialogs.h"

#include <QWidget>

// The download dialogs are built in the download folder; a tree without them yet exports nothing (the page
// stops as it does before the host has handed its download settings in).
#if __has_include("PlayBackCtrl/DownLoad/qdownloadsetting.h") && \
    __has_include("PlayBackCtrl/DownLoad/localexportprocessdlg.h")
#define KORVANE_PICTURE_EXPORT_DIALOGS 1
#include "PlayBackCtrl/DownLoad/localexportprocessdlg.h"
#include "PlayBackCtrl/DownLoad/qdownloadsetting.h"
#include "View/Common/qdlgskin.h"
#endif

namespace {

#ifdef KORVANE_PICTURE_EXPORT_DIALOGS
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
#else
class ModulePictureExportDialogs : public PictureExportDialogs
{
public:
    explicit ModulePictureExportDialogs(QWidget*) {}

    void SetDownloadSetting(QDownloadSetting*) override {}
    bool HasDownloadSetting() const override { return false; }
    void SetPictureMode(bool) override {}
    int ExecDownloadSetting(int) override { return 0; }
    void GetSetting(QString&, int&, bool&, int&) override {}
    void CreateExportDialog() override {}
    void ShowExportDialog() override {}
    void AddExportPictures(const QString&, const std::map<int, Nexa::PictureRecord>&) override {}
};
#endif

} // namespace

std::unique_ptr<PictureExportDialogs> PictureExportDialogs::ForPage(QWidget* page)
{
    return std::unique_ptr<PictureExportDialogs>(new ModulePictureExportDialogs(page));
}
