#include "DeviceManager/devfiledialogparts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "facetta/lxlineeditwithdirbutton.h"
#include "lxgui/lxtabwidget.h"

namespace DevFileDialogParts {

LXGUI::LXTabWidget* CreateTabWidget(QWidget* central, const QString& objectName)
{
    central->setObjectName(objectName);
    auto* layout = new QVBoxLayout(central);
    layout->setSpacing(10);
    layout->setContentsMargins(10, 10, 10, 10);
    auto* tabWidget = new LXGUI::LXTabWidget(central);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    tabWidget->setFixedWidth(398);
    layout->addWidget(tabWidget);
    return tabWidget;
}

QWidget* TabPage(QWidget* parent, const std::function<QLayout*(QWidget* tab)>& fill)
{
    auto* tab = new QWidget(parent);
    auto* column = new QVBoxLayout(tab);
    column->setContentsMargins(0, 14, 0, 0);
    column->addLayout(fill(tab));
    column->addStretch();
    return tab;
}

QLabel* FieldLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setMinimumWidth(80);
    label->setMaximumWidth(100);
    label->setFixedHeight(20);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QWidget* PathTab(QWidget* parent, QLabel*& label, Facetta::LXLineEditWithDirButton*& edit, const QString& text)
{
    return TabPage(parent, [&](QWidget* tab) {
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        label = FieldLabel(text, tab);
        edit = new Facetta::LXLineEditWithDirButton(tab);
        edit->setFixedSize(260, 24);
        row->addWidget(label);
        row->addWidget(edit);
        row->addStretch();
        return row;
    });
}

} // namespace DevFileDialogParts
