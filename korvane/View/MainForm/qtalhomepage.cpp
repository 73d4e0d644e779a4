#include "View/MainForm/qtalhomepage.h"

#include "System/qsystem.h"
#include "View/Common/qtaluievent.h"
#include "View/Common/userright.h"
#include "View/MainForm/qmodulebase.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "qtalclientapp.h"

QTalHomePage::QTalHomePage(QWidget* parent) : QWidget(parent)
{
    m_moduleBase = new QModuleBase(this);
}

void QTalHomePage::CreateHomePageHolder()
{
    TalClientApp().m_pHomePage = new QTalHomePage(nullptr);
}

void QTalHomePage::resizeEvent(QResizeEvent* /*event*/)
{
}

int QTalHomePage::CreateModule(int index, ModuleButton** button, QWidget** widget)
{
    if (button != nullptr)
        *button = nullptr;
    if (widget != nullptr)
        *widget = nullptr;
    if (m_moduleBase == nullptr)
        return -1;
    return m_moduleBase->CreateModule(index, button, widget, false, nullptr);
}

void QTalHomePage::OpenModule(int index, QSingleMainDlg* window, bool fromHome)
{
    if (m_moduleBase != nullptr)
        m_moduleBase->OpenModule(index, window, fromHome);
}

void QTalHomePage::OpenAlarmModule()
{
    if (m_moduleBase != nullptr)
        m_moduleBase->OpenModule(EVENT_MODULE, qobject_cast<QSingleMainDlg*>(TalClientApp().m_pMainWnd), false);
}

int QTalHomePage::ModuleRightBit(int index)
{
    static const int s_bits[] = {0, 3, 4, 5, 2, 21, 20, 25, 24, 23, 1, 6, 19, 7, 22, 8, 9, 10, 11, 12, 14};
    if (index < 0 || index > USER_MODULE)
        return -1;
    return s_bits[index];
}

bool QTalHomePage::HoldsModuleRight(int index) const
{
    const int bit = ModuleRightBit(index);
    if (index == DEFAULTPAGE_MODULE || bit < 0)
        return true;
    int userId = -1;
    quint32 roleId = 0;
    return GetLoginUserAndRole(userId, roleId) && CheckUserRightOf(userId, roleId, 1u << bit);
}

bool QTalHomePage::IsModuleAvailable(int index) const
{
    if (index == DEFAULTPAGE_MODULE || ModuleRightBit(index) < 0)
        return true;
    // This client has one edition: every module it builds is offered by right alone. The attendance
    // module is never offered, and the pages of the outside UI plug-ins only in Chinese.
    switch (index) {
    case ATTENDANCE_MODULE:
        return false;
    case ALARMHOST_MODULE:
    case TARGETDETECT_MODULE:
    case FACEDETECT_MODULE:
        if (QSystem::GetInstance()->m_SettingsInfo.LanguageCode != QLatin1String("zh_cn"))
            return false;
        break;
    default:
        break;
    }
    return HoldsModuleRight(index);
}
