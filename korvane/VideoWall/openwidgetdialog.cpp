#include "VideoWall/openwidgetdialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegExp>
#include <QRegExpValidator>
#include <QToolTip>

#include "lxgui/lxlineedit.h"
#include "lxgui/lxpushbutton.h"

namespace {

constexpr int kMaxCount = 35;

// The number in the field, 0 when the text is empty, too long or not a number.
int NumberOf(const LXGUI::LXLineEdit* edit)
{
    bool ok = false;
    const int value = edit->text().toInt(&ok, 10);
    return ok ? value : 0;
}

} // namespace

OpenWidgetDialog::OpenWidgetDialog(QWidget* parent)
    : LXGUI::LXDialog(parent, LXGUI::LXDialog::CloseButton)
{
    QWidget* central = GetCentralWidget();
    auto* form = new QWidget(central);
    form->setObjectName(QStringLiteral("OpenWidgetDialog"));
    form->resize(270, 118);
    auto* outer = new QGridLayout(form);
    outer->setObjectName(QStringLiteral("gridLayout_2"));
    outer->setVerticalSpacing(6);
    const QMargins defaults = outer->contentsMargins();
    outer->setContentsMargins(20, defaults.top(), 20, defaults.bottom());
    auto* fields = new QGridLayout;
    fields->setObjectName(QStringLiteral("gridLayout"));
    auto* rowLabel = new QLabel(tr("Row No."), form);
    rowLabel->setObjectName(QStringLiteral("label"));
    auto* columnLabel = new QLabel(tr("Column No."), form);
    columnLabel->setObjectName(QStringLiteral("label_2"));
    m_lineEditRow = new LXGUI::LXLineEdit(form);
    m_lineEditRow->setObjectName(QStringLiteral("lineEditRow"));
    m_lineEditRow->setToolTip(tr("The row number must be between 1 and 35."));
    m_lineEditColumn = new LXGUI::LXLineEdit(form);
    m_lineEditColumn->setObjectName(QStringLiteral("lineEditColumn"));
    m_lineEditColumn->setToolTip(tr("The column number must be between 1 and 35."));
    fields->addWidget(rowLabel, 0, 0);
    fields->addWidget(m_lineEditRow, 0, 1);
    fields->addWidget(columnLabel, 1, 0);
    fields->addWidget(m_lineEditColumn, 1, 1);
    outer->addLayout(fields, 0, 0);
    auto* buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    const QMargins buttonDefaults = buttons->contentsMargins();
    buttons->setContentsMargins(buttonDefaults.left(), buttonDefaults.top(), 10, buttonDefaults.bottom());
    buttons->addSpacerItem(new QSpacerItem(18, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pOKBtn = new LXGUI::LXPushButton(tr("OK"), form);
    m_pOKBtn->setObjectName(QStringLiteral("m_pOKBtn"));
    m_pOKBtn->setMinimumSize(80, 24);
    m_pCancelBtn = new LXGUI::LXPushButton(tr("Cancel"), form);
    m_pCancelBtn->setObjectName(QStringLiteral("m_pCancelBtn"));
    m_pCancelBtn->setMinimumSize(80, 24);
    buttons->addWidget(m_pOKBtn);
    buttons->addWidget(m_pCancelBtn);
    outer->addLayout(buttons, 1, 0);
    AddCentralWidget(form);

    SetTitle(tr("Set Window Number"));
    setFixedSize(250, 150);
    connect(m_pOKBtn, &QPushButton::clicked, this, &OpenWidgetDialog::OnOKBtnClicked);
    connect(m_pCancelBtn, &QPushButton::clicked, this, &QDialog::close);
    const QRegExp digits(QStringLiteral("^[0-9]*$"), Qt::CaseSensitive);
    m_lineEditRow->setValidator(new QRegExpValidator(digits, this));
    m_lineEditColumn->setValidator(new QRegExpValidator(digits, this));
    m_lineEditRow->setText(QStringLiteral("1"));
    m_lineEditColumn->setText(QStringLiteral("1"));
}

int OpenWidgetDialog::ExecWindowNumber(int& rows, int& columns)
{
    const int result = exec();
    rows = NumberOf(m_lineEditRow);
    columns = NumberOf(m_lineEditColumn);
    return result;
}

void OpenWidgetDialog::OnOKBtnClicked()
{
    const int rows = NumberOf(m_lineEditRow);
    if (rows <= 0 || rows > kMaxCount) {
        m_lineEditRow->setFocus();
        QToolTip::showText(m_lineEditRow->mapToGlobal(QPoint(0, 0)), tr("The row number must be between 1 and 35."));
        return;
    }
    const int columns = NumberOf(m_lineEditColumn);
    if (columns <= 0 || columns > kMaxCount) {
        m_lineEditColumn->setFocus();
        QToolTip::showText(m_lineEditColumn->mapToGlobal(QPoint(0, 0)),
                           tr("The column number must be between 1 and 35."));
        return;
    }
    accept();
}
