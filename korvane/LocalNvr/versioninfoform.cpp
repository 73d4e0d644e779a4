#include "LocalNvr/versioninfoform.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWidget>

namespace Ui {

void versionInfo::setupUi(QWidget* form)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("versionInfo"));
    form->resize(393, 138);
    layoutWidget = new QWidget(form);
    layoutWidget->setObjectName(QStringLiteral("layoutWidget"));
    layoutWidget->setGeometry(QRect(10, 0, 221, 121));
    gridLayout = new QGridLayout(layoutWidget);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setContentsMargins(0, 0, 0, 0);

    auto makeLabel = [this](const char* name, QVBoxLayout* column) {
        auto* label = new QLabel(layoutWidget);
        label->setObjectName(QLatin1String(name));
        column->addWidget(label);
        return label;
    };
    verticalLayout_1 = new QVBoxLayout();
    verticalLayout_1->setObjectName(QStringLiteral("verticalLayout_1"));
    label = makeLabel("label", verticalLayout_1);
    label_2 = makeLabel("label_2", verticalLayout_1);
    label_3 = makeLabel("label_3", verticalLayout_1);
    label_4 = makeLabel("label_4", verticalLayout_1);
    for (QLabel* caption : {label, label_2, label_3, label_4})
        caption->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignVCenter);
    gridLayout->addLayout(verticalLayout_1, 0, 0, 1, 1);

    gridLayout->addItem(new QSpacerItem(13, 20, QSizePolicy::Fixed, QSizePolicy::Minimum), 0, 1, 1, 1);

    verticalLayout_2 = new QVBoxLayout();
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    labelSerial = makeLabel("labelSerial", verticalLayout_2);
    labelDevType = makeLabel("labelDevType", verticalLayout_2);
    labelChannels = makeLabel("labelChannels", verticalLayout_2);
    labelVersion = makeLabel("labelVersion", verticalLayout_2);
    gridLayout->addLayout(verticalLayout_2, 0, 2, 1, 1);

    retranslateUi(form);
}

void versionInfo::retranslateUi(QWidget* form)
{
    form->setWindowTitle(QCoreApplication::translate("versionInfo", "Form"));
    label->setText(QCoreApplication::translate("versionInfo", "Serial Number:"));
    label_2->setText(QCoreApplication::translate("versionInfo", "Device Name:"));
    label_3->setText(QCoreApplication::translate("versionInfo", "Storage Channels:"));
    label_4->setText(QCoreApplication::translate("versionInfo", "Version:"));
}

} // namespace Ui
