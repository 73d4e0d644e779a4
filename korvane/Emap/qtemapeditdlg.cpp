#include "Emap/qtemapeditdlg.h"

#include <QLabel>
#include <QVBoxLayout>

#include "meridlogic/idevicemanager.h"
#include "qtalclientapp.h"

QtEmapEditDLG::QtEmapEditDLG(int64_t mapId, QWidget* parent) : QWidget(parent, Qt::Window), m_mapId(mapId)
{
    setObjectName(QStringLiteral("QtEmapEditDLG"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_StyledBackground);
    MeridLogic::EmapInfo_t map;
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    if (devices != nullptr && devices->GetEmapInfo(mapId, map) == 0)
        setWindowTitle(QString::fromStdString(map.m_name));
    auto* layout = new QVBoxLayout(this);
    layout->addStretch(2);
    auto* text = new QLabel(tr("The e-map editor is not available yet."), this);
    text->setObjectName(QStringLiteral("PlaceholderText"));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    layout->addWidget(text);
    layout->addStretch(3);
    resize(640, 480);
}
