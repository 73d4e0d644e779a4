/*
 * Builds a small dialog with two number fields and lets it be accepted only when both lie in
 * range. The validator restricts typing to digits, NumberOf turns the text into a number, and the
 * OK handler checks the limits. Reading the result repeats the conversion without the check, so
 * the range is assured only after acceptance.
 */
#include "TVWall/quserdefineddlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRegExpValidator>
#include <QVBoxLayout>

#include "lxgui/lxlineedit.h"
#include "lxgui/lxmessagebox.h"

namespace {

// Both message texts below spell out 20, so a new limit has to be changed there too.
const int kMaxCells = 20;

// Zero stands for "no number". An empty field gives 0, and so does a run of digits too long for an
// int, such as 99999999999, so the OK handler turns both away as out of range.
int NumberOf(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

// The edit arrives without a parent and is owned by the row from here on. The fixed, right-aligned
// label width lines up the edits of both rows.
QWidget* Row(QWidget* parent, const QString& objectName, const QString& layoutName, const QString& labelName,
             const QString& labelText, LXGUI::LXLineEdit* edit)
{
    auto* row = new QWidget(parent);
    row->setObjectName(objectName);
    auto* layout = new QHBoxLayout(row);
    layout->setObjectName(layoutName);
    layout->setSpacing(6);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(labelText, row);
    label->setObjectName(labelName);
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    label->setFixedWidth(90);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(label);
    edit->setParent(row);
    layout->addWidget(edit);
    layout->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    return row;
}

} // namespace

QUserDefinedDlg::QUserDefinedDlg(QWidget* parent) : LXGUI::LXCustomDialog(Ok | Cancel, parent, CloseButton)
{
    QWidget* central = GetCentralWidget();
    central->setObjectName(QStringLiteral("QUserDefinedDlg"));
    auto* layout = new QVBoxLayout(central);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    m_editRowNum = new LXGUI::LXLineEdit;
    m_editRowNum->setObjectName(QStringLiteral("m_editRowNum"));
    m_editColumnNum = new LXGUI::LXLineEdit;
    m_editColumnNum->setObjectName(QStringLiteral("m_editColumnNum"));
    layout->addWidget(Row(central, QStringLiteral("widget"), QStringLiteral("horizontalLayout_2"),
                          QStringLiteral("label"), tr("Row Number "), m_editRowNum));
    layout->addWidget(Row(central, QStringLiteral("widget_2"), QStringLiteral("horizontalLayout"),
                          QStringLiteral("label_2"), tr("Colu Number"), m_editColumnNum));

    resize(245, 130);
    SetTitle(tr("User Define"));
    // The star also admits an empty field, which is why OK has to check again. A minus sign cannot
    // be typed. One validator serves both edits and is owned by the dialog.
    auto* digits = new QRegExpValidator(QRegExp(QStringLiteral("^[0-9]*$"), Qt::CaseSensitive, QRegExp::RegExp), this);
    m_editRowNum->setValidator(digits);
    m_editColumnNum->setValidator(digits);
    // Pressing OK without typing gives a grid of 1 by 1.
    m_editRowNum->setText(QStringLiteral("1"));
    m_editColumnNum->setText(QStringLiteral("1"));
    // OK passes through the range check first, while Cancel closes the dialog directly.
    connect(this, &LXGUI::LXCustomDialog::SignalOkButtonClicked, this, &QUserDefinedDlg::OnBtnOKClicked);
    connect(this, &LXGUI::LXCustomDialog::SignalCancelButtonClicked, this, &QDialog::reject);
}

void QUserDefinedDlg::GetRowColumn(int& rows, int& columns) const
{
    rows = NumberOf(m_editRowNum->text());
    columns = NumberOf(m_editColumnNum->text());
}

// Rows are checked before columns, so when both are wrong only the row message appears. A failed
// check returns without accept(), so the entries stay for correction. 20 passes, 0 and 21 do not.
void QUserDefinedDlg::OnBtnOKClicked()
{
    const int rows = NumberOf(m_editRowNum->text());
    if (rows <= 0 || rows > kMaxCells) {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("The row number must be between 1 and 20!"),
                                             0x4000);
        return;
    }
    const int columns = NumberOf(m_editColumnNum->text());
    if (columns <= 0 || columns > kMaxCells) {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("The column number must be between 1 and 20!"),
                                             0x4000);
        return;
    }
    accept();
}
