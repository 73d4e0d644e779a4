#pragma once

#include <map>
#include <memory>

#include <QString>

#include "nexa/imagiopicrec.h"

class QDownloadSetting;
class QWidget;

// The two dialogs the export of checked device pictures goes through: the module's download settings,
// where the operator confirms the destination folder, and the export-progress dialog that copies the fetched
// pictures there. The picture page reaches them only through this, so a test can hand it one that records
// what the page passes on.
class PictureExportDialogs
{
public:
    virtual ~PictureExportDialogs() = default;

    // The host's download settings dialog; not owned.
    virtual void SetDownloadSetting(QDownloadSetting* dialog) = 0;
    virtual bool HasDownloadSetting() const = 0;
    virtual void SetPictureMode(bool on) = 0;
    // Runs the download settings modally, centred on the screen with that number; 1 when accepted.
    virtual int ExecDownloadSetting(int screen) = 0;
    virtual void GetSetting(QString& folder, int& format, bool& withPlayer, int& freeSpaceMB) = 0;

    // The export-progress dialog, made once (child of the page, in picture mode) and kept.
    virtual void CreateExportDialog() = 0;
    virtual void ShowExportDialog() = 0;
    virtual void AddExportPictures(const QString& folder, const std::map<int, Nexa::PictureRecord>& pictures) = 0;

    // The module's own dialogs for a page; the export dialog becomes the page's child.
    static std::unique_ptr<PictureExportDialogs> ForPage(QWidget* page);
};
