#include "Vudeve/ivswidgethelpers.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QTableWidget>

#include "wkl/dstr.h"

void ClearTableWidget(QTableWidget* table)
{
    if (!table)
        return;
    for (int rows = table->rowCount(); rows > 0; --rows) {
        for (int column = 0; column < table->columnCount(); ++column) {
            QWidget* cell = table->cellWidget(0, column);
            if (!cell)
                continue;
            table->removeCellWidget(0, column);
            delete cell;
        }
        table->removeRow(0);
    }
}

void ClearButtonGroup(QButtonGroup* group)
{
    if (!group)
        return;
    for (QAbstractButton* button : group->buttons())
        group->removeButton(button);
}

void GetComboCurrentData(QComboBox* combo, int* out)
{
    if (!combo || !out)
        return;
    *out = combo->currentData(Qt::UserRole).toInt();
}

void SetComboCurrentData(QComboBox* combo, int value)
{
    if (!combo)
        return;
    combo->setCurrentIndex(combo->findData(value, Qt::UserRole, Qt::MatchExactly));
}

void GetComboTextLocal8Bit(QComboBox* combo, char* out, int size)
{
    if (!out || size < 1)
        return;
    CopyTextToField(combo ? combo->currentText() : QString(), out, size);
}

void SelectComboByText(QComboBox* combo, const char* text)
{
    if (!combo || !text)
        return;
    combo->setCurrentIndex(
        combo->findText(QString::fromLocal8Bit(text), Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void CopyTextToField(const QString& text, char* out, int size)
{
    if (!out || size < 1)
        return;
    wkl::DStr::strcpy_x(out, text.toLocal8Bit().constData(), size_t(size));
}
