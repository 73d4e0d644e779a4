#include "ACS/ACSLogManager/acseventnotifyeditor.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "AlarmCtrl/AlarmSchemeData/alarmscheme.h"
#include "lxgui/lxswitchbutton.h"

struct ACSEventNotifyEditor::Form
{
    QVBoxLayout* verticalLayout = nullptr;
    QGridLayout* gridLayout = nullptr;
    QLabel* label = nullptr;
    LXGUI::LXSwitchButton* btnAlarmSound = nullptr;

    void setupUi(QWidget* page)
    {
        if (page->objectName().isEmpty())
            page->setObjectName(QStringLiteral("ACSEventNotifyEditor"));
        page->resize(336, 326);
        page->setWindowTitle(QStringLiteral("Form"));
        verticalLayout = new QVBoxLayout(page);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        verticalLayout->setSpacing(10);
        verticalLayout->setContentsMargins(17, 22, 10, 10);
        gridLayout = new QGridLayout();
        gridLayout->setObjectName(QStringLiteral("gridLayout"));
        gridLayout->setSpacing(10);
        label = new QLabel(page);
        label->setObjectName(QStringLiteral("label"));
        label->setAlignment(Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter);
        gridLayout->addWidget(label, 0, 0);
        btnAlarmSound = new LXGUI::LXSwitchButton(page);
        btnAlarmSound->setObjectName(QStringLiteral("btnAlarmSound"));
        btnAlarmSound->setMinimumSize(36, 0);
        btnAlarmSound->setMaximumSize(36, QWIDGETSIZE_MAX);
        gridLayout->addWidget(btnAlarmSound, 0, 1);
        gridLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
        verticalLayout->addLayout(gridLayout);
        verticalLayout->addItem(new QSpacerItem(20, 261, QSizePolicy::Minimum, QSizePolicy::Expanding));
        retranslateUi();
    }

    void retranslateUi() { label->setText(QCoreApplication::translate("ACSEventNotifyEditor", "Alarm Sound:")); }
};

ACSEventNotifyEditor::ACSEventNotifyEditor(QWidget* parent) : QWidget(parent), m_ui(new Form)
{
    m_ui->setupUi(this);
}

ACSEventNotifyEditor::~ACSEventNotifyEditor()
{
    delete m_ui;
}

void ACSEventNotifyEditor::SetSchemeBaseInfo(const AlarmSchemeBase_t& base)
{
    m_ui->btnAlarmSound->setToggle(base.bOpenSound);
}

int ACSEventNotifyEditor::GetSchemeBaseInfo(AlarmSchemeBase_t& base) const
{
    base.bOpenSound = m_ui->btnAlarmSound->isToggled();
    return 0;
}
