#include "View/SystemConfig/qsystemconfigpages.h"

#include <QtGlobal>

#include "View/SystemConfig/CompUI/qsystembasecfg.h"
#include "View/SystemConfig/CompUI/qsystemdevicecfg.h"
#include "View/SystemConfig/CompUI/qsystemeventcfg.h"
#include "View/SystemConfig/CompUI/qsystemfilepathcfg.h"
#include "View/SystemConfig/CompUI/qsystemhotkeycfg.h"
#include "View/SystemConfig/CompUI/qsystemimportexportcfg.h"
#include "View/SystemConfig/CompUI/qsystemjournalcfg.h"
#include "View/SystemConfig/CompUI/qsystempreviewandrecordcfg.h"
#include "View/SystemConfig/CompUI/qsystemsysandlangcfg.h"

const SystemConfigPageRow* SystemConfigPageRows()
{
    static const SystemConfigPageRow rows[] = {
        {QT_TRANSLATE_NOOP("QSystemConfigDlg", "Base"), "btnBase", QT_TRANSLATE_NOOP("QSystemConfigView", "Base"),
         &CreateSystemConfigPage<QSystemBaseCfg>},
        {QT_TRANSLATE_NOOP("QSystemConfigDlg", "Preview And Playback"), "btnPreviewAndRecord",
         QT_TRANSLATE_NOOP("QSystemConfigView", "Preview And Playback"), &CreateSystemConfigPage<QSystemPreviewAndRecordCfg>},
        {QT_TRANSLATE_NOOP("QSystemConfigDlg", "Device Manager"), "btnDevice",
         QT_TRANSLATE_NOOP("QSystemConfigView", "Device Manager"), &CreateSystemConfigPage<QSystemDeviceCfg>},
        {QT_TRANSLATE_NOOP("QSystemConfigDlg", "Event"), "btnEvent", QT_TRANSLATE_NOOP("QSystemConfigView", "Event"),
         &CreateSystemConfigPage<QSystemEventCfg>},
        {QT_TRANSLATE_NOOP("QSystemConfigDlg", "Journal"), "btnJournal", QT_TRANSLATE_NOOP("QSystemConfigView", "Journal"),
         &CreateSystemConfigPage<QSystemJournalCfg>},
        {QT_TRANSLATE_NOOP("QSystemConfigDlg", "System & language"), "btnSysAndLan",
         QT_TRANSLATE_NOOP("QSystemConfigView", "System and Language"), &CreateSystemConfigPage<QSystemSysAndLangCfg>},
        {QT_TRANSLATE_NOOP("QSystemConfigDlg", "Hotkeys"), "btnHotKeys", QT_TRANSLATE_NOOP("QSystemConfigView", "Hot Keys"),
         &CreateSystemConfigPage<QSystemHotkeyCfg>},
        {QT_TRANSLATE_NOOP("QSystemConfigDlg", "File Path"), "btnFilePath", QT_TRANSLATE_NOOP("QSystemConfigView", "File Path"),
         &CreateSystemConfigPage<QSystemFilepathCfg>},
        {QT_TRANSLATE_NOOP("QSystemConfigDlg", "Import/Outport"), "btnImportOutport",
         QT_TRANSLATE_NOOP("QSystemConfigView", "Import/Export"), &CreateSystemConfigPage<QSystemImportExportCfg>},
        {nullptr, nullptr, nullptr, nullptr},
    };
    return rows;
}
