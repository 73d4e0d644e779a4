#include "ClientInitCtrl/passwordentry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace PasswordEntry {

QWidget* CreateTipRow(QWidget* parent, const QString& title, bool wrapping, QLabel** titleLabel)
{
    QWidget* tip = new QWidget(parent);
    tip->setObjectName(QStringLiteral("wgtTip"));
    if (wrapping)
        tip->setMinimumHeight(20);
    else
        tip->setFixedHeight(20);
    QHBoxLayout* tipRow = new QHBoxLayout(tip);
    tipRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    tipRow->setSpacing(10);
    tipRow->setContentsMargins(0, 0, 0, 0);
    QWidget* icon = new QWidget(tip);
    icon->setObjectName(QStringLiteral("wgtIcon"));
    icon->setFixedSize(16, 16);
    if (wrapping)
        tipRow->addWidget(icon, 0, Qt::AlignTop);
    else
        tipRow->addWidget(icon);
    QLabel* label = new QLabel(title, tip);
    label->setObjectName(QStringLiteral("labelTitle"));
    if (wrapping)
        label->setWordWrap(true);
    tipRow->addWidget(label, 1);
    if (titleLabel)
        *titleLabel = label;
    return tip;
}

bool DropFilteredLastChar(QLineEdit* edit, const QString& text)
{
    if (text.isEmpty())
        return false;
    const QChar last = text.at(text.size() - 1);
    if (last != QLatin1Char('\'') && last != QLatin1Char('"') && last != QLatin1Char(';') && last != QLatin1Char(':')
        && last != QLatin1Char('&'))
        return false;
    // Setting the text raises another change, which looks at the new last character.
    edit->setText(text.left(text.size() - 1));
    return true;
}

} // namespace PasswordEntry
