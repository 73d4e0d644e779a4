#include "ACS/ACSVisitor/vistortablelistoperatebtn.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>

namespace {

QPushButton* NewRowButton(QWidget* parent, const char* name, const QString& toolTip)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(18, 18);
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(toolTip);
    return button;
}

} // namespace

VistorTableListOperateBtn::VistorTableListOperateBtn(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(5);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addItem(new QSpacerItem(10, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pBtnListEdit = NewRowButton(this, "m_pBtnListEdit", tr("Modify"));
    m_pBtnListDelete = NewRowButton(this, "m_pBtnListDelete", tr("Delete"));
    layout->addWidget(m_pBtnListEdit);
    layout->addWidget(m_pBtnListDelete);
    layout->addItem(new QSpacerItem(10, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
}
