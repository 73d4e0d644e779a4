/*
 * Builds one row of the rules list in code and turns clicks on its controls into signals carrying
 * the stored row number. The row changes nothing itself: the owner receives the number and reads
 * the state or data back through the getters.
 */
#include "qruleitemwidget.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

QRuleItemWidget::QRuleItemWidget(QWidget* parent)
    : QWidget(parent)
{
    SetupUi();
    // Slots are matched to children by object name, so this must follow SetupUi, and a renamed
    // control needs its on_..._clicked slot renamed too.
    QMetaObject::connectSlotsByName(this);
}

QRuleItemWidget::~QRuleItemWidget() = default;

void QRuleItemWidget::SetupUi()
{
    setObjectName(QStringLiteral("RuleItemForm"));
    resize(222, 23);
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setContentsMargins(6, 0, 6, 0);

    m_ckRuleEnable = new QCheckBox(this);
    m_ckRuleEnable->setObjectName(QStringLiteral("m_ckRuleEnable"));
    grid->addWidget(m_ckRuleEnable, 0, 0);

    m_labRuleName = new QLabel(this);
    m_labRuleName->setObjectName(QStringLiteral("m_labRuleName"));
    m_labRuleName->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    grid->addWidget(m_labRuleName, 0, 1);

    // Its look (an icon) comes from the style sheet.
    m_btnDelRule = new QPushButton(this);
    m_btnDelRule->setObjectName(QStringLiteral("m_btnDelRule"));
    grid->addWidget(m_btnDelRule, 0, 2);
}

void QRuleItemWidget::SetRuleName(const QString& name)
{
    m_labRuleName->setText(name);
    // The tool tip shows the full name when the label is too narrow for it.
    m_labRuleName->setToolTip(name);
}

QString QRuleItemWidget::GetRuleName() const
{
    return m_labRuleName->text();
}

void QRuleItemWidget::SetCheckState(Qt::CheckState state)
{
    // Setting the state from code does not emit clicked, so filling the list raises no
    // RuleEnableEdited.
    m_ckRuleEnable->setCheckState(state);
}

Qt::CheckState QRuleItemWidget::GetCheckState() const
{
    return m_ckRuleEnable->checkState();
}

void QRuleItemWidget::SetData(const QVariant& data)
{
    m_data = data;
}

QVariant QRuleItemWidget::GetData() const
{
    return m_data;
}

void QRuleItemWidget::SetIndex(int index)
{
    // The signals send this number as it stands, so the owner has to set it again when rows move.
    m_index = index;
}

int QRuleItemWidget::GetIndex() const
{
    return m_index;
}

void QRuleItemWidget::on_m_ckRuleEnable_clicked()
{
    emit RuleEnableEdited(m_index);
}

void QRuleItemWidget::on_m_btnDelRule_clicked()
{
    emit DelRuleItem(m_index);
}
