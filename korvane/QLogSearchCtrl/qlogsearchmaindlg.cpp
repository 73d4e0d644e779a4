#include "QLogSearchCtrl/qlogsearchmaindlg.h"

#include <QPixmap>

#include "facetta/vudevefun.h"
#include "ui_qlogsearchmaindlg.h"

namespace {

struct ToolEntry
{
    const char* imageStem;
    const char* toolTip;
};

// Client logs first, then the logs kept by devices.
const ToolEntry kToolEntries[] = {
    {"theme1/LogSearch/Journal-Local", QT_TRANSLATE_NOOP("QLogSearchMainDlg", "Client")},
    {"theme1/LogSearch/Journal-Device", QT_TRANSLATE_NOOP("QLogSearchMainDlg", "Device")},
};

QIcon ToolIcon(const QString& stem)
{
    // Normal, hovered and pressed pictures; a picture missing from the skin leaves that state empty.
    QIcon icon;
    const struct
    {
        const char* suffix;
        QIcon::Mode mode;
    } states[] = {{"-n", QIcon::Normal}, {"-h", QIcon::Active}, {"-p", QIcon::Selected}};
    for (const auto& state : states) {
        const QPixmap pixmap(Facetta::VudeveFun::GetSkinPathEx(stem + QLatin1String(state.suffix)));
        if (!pixmap.isNull())
            icon.addPixmap(pixmap, state.mode, QIcon::Off);
    }
    return icon;
}

} // namespace

QLogSearchMainDlg::QLogSearchMainDlg(QWidget* parent) : QDlgSkin(parent), m_ui(new Ui_QLogSearchMainDlg)
{
    m_ui->setupUi(this);
    InitToolList();

    // The page opens on the client logs.
    m_mode = ModeNone;
    OnClientLogRadioBtnClick();

    Facetta::VudeveFun::SetStyleSheetEx(this, QStringLiteral("QLogSearchMainDlg.css"),
                                        QStringLiteral("/theme1/LogSearch"));
}

QLogSearchMainDlg::~QLogSearchMainDlg() = default;

void QLogSearchMainDlg::InitToolList()
{
    LXGUI::LXToolListView* list = m_ui->TabList;
    for (const ToolEntry& entry : kToolEntries) {
        const int index = list->AddItem(ToolIcon(QLatin1String(entry.imageStem)), QString());
        list->SetItemToolTip(index, tr(entry.toolTip));
    }
    // Chosen before the connection, so opening the page does not count as a switch.
    list->SetCurrentIndex(0);
    connect(list, &LXGUI::LXToolListView::SignalCurrentIndexChanged, this,
            &QLogSearchMainDlg::OnToolListCurrentIndexChanged);
}

void QLogSearchMainDlg::OnToolListCurrentIndexChanged(int iIndex)
{
    if (iIndex == 0)
        OnClientLogRadioBtnClick();
    else if (iIndex == 1)
        OnDevLogRadioBtnClick();
}

void QLogSearchMainDlg::OnClientLogRadioBtnClick()
{
    if (m_mode == ModeClient)
        return;
    m_mode = ModeClient;
    m_ui->wndMerid->show();
    m_ui->wndDev->hide();
    ShowAlarmConditions(m_logCategory == 2);
}

void QLogSearchMainDlg::OnDevLogRadioBtnClick()
{
    if (m_mode == ModeDevice)
        return;
    m_mode = ModeDevice;
    m_ui->wndMerid->hide();
    m_ui->wndDev->show();
}

void QLogSearchMainDlg::ShowAlarmConditions(bool show)
{
    m_ui->wndClientDev->setVisible(show);
    m_ui->wndKeyword->setVisible(!show);
}
