#include "support/formwidgetrows.h"

#include <QGridLayout>
#include <QMetaEnum>
#include <QSizePolicy>
#include <QStringList>
#include <QWidget>
#include <QtTest>

namespace {
QString PolicyName(QSizePolicy::Policy policy)
{
    return QString::fromLatin1(QMetaEnum::fromType<QSizePolicy::Policy>().valueToKey(policy));
}

QString SizeText(const QSize& size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// The cell of widget in the first grid under layout that holds it; empty when none does.
QString GridPlace(const QLayout* layout, const QWidget* widget)
{
    if (!layout)
        return QString();
    if (const auto* grid = qobject_cast<const QGridLayout*>(layout)) {
        const int index = grid->indexOf(const_cast<QWidget*>(widget));
        if (index >= 0) {
            int row = 0, column = 0, rows = 0, columns = 0;
            const_cast<QGridLayout*>(grid)->getItemPosition(index, &row, &column, &rows, &columns);
            QString place = QStringLiteral("%1,%2").arg(row).arg(column);
            if (columns > 1)
                place += QStringLiteral("+%1").arg(columns);
            return place;
        }
    }
    for (int i = 0; i < layout->count(); ++i) {
        const QString place = GridPlace(layout->itemAt(i)->layout(), widget);
        if (!place.isEmpty())
            return place;
    }
    return QString();
}
} // namespace

void AddFormWidgetRows(const std::vector<FormWidgetRow>& rows)
{
    QTest::addColumn<FormWidgetRow>("row");
    for (const FormWidgetRow& row : rows)
        QTest::newRow(row.name.constData()) << row;
}

QString FormWidgetMismatch(const QWidget* root, const FormWidgetRow& row)
{
    const QString name = QString::fromLatin1(row.name);
    const QWidget* widget = root->objectName() == name ? root : root->findChild<QWidget*>(name);
    if (!widget)
        return QStringLiteral("no widget %1").arg(name);
    QStringList wrong;
    if (!row.className.isEmpty() && !widget->inherits(row.className.constData()))
        wrong << QStringLiteral("class %1, not %2").arg(QLatin1String(widget->metaObject()->className()),
                                                        QLatin1String(row.className));
    if (!row.parent.isEmpty()) {
        const QString parent = widget->parentWidget() ? widget->parentWidget()->objectName() : QString();
        if (parent != QLatin1String(row.parent))
            wrong << QStringLiteral("parent %1, not %2").arg(parent, QLatin1String(row.parent));
    }
    if (row.minimum.isValid() && widget->minimumSize() != row.minimum)
        wrong << QStringLiteral("minimum %1, not %2").arg(SizeText(widget->minimumSize()), SizeText(row.minimum));
    if (row.maximum.isValid() && widget->maximumSize() != row.maximum)
        wrong << QStringLiteral("maximum %1, not %2").arg(SizeText(widget->maximumSize()), SizeText(row.maximum));
    if (!row.policy.isEmpty()) {
        const QSizePolicy policy = widget->sizePolicy();
        const QString shown = PolicyName(policy.horizontalPolicy()) + QLatin1Char('/') + PolicyName(policy.verticalPolicy());
        if (shown != row.policy)
            wrong << QStringLiteral("policy %1, not %2").arg(shown, row.policy);
    }
    if (!row.text.isNull()) {
        const QString text = widget->property("text").toString();
        if (text != row.text.toString())
            wrong << QStringLiteral("text \"%1\", not \"%2\"").arg(text, row.text.toString());
    }
    if (!row.toolTip.isNull() && widget->toolTip() != row.toolTip.toString())
        wrong << QStringLiteral("tool tip \"%1\", not \"%2\"").arg(widget->toolTip(), row.toolTip.toString());
    if (!row.place.isEmpty()) {
        const QString place = widget->parentWidget() ? GridPlace(widget->parentWidget()->layout(), widget) : QString();
        if (place != row.place)
            wrong << QStringLiteral("cell %1, not %2").arg(place.isEmpty() ? QStringLiteral("none") : place, row.place);
    }
    if (row.geometry.isValid() && widget->geometry() != row.geometry)
        wrong << QStringLiteral("geometry %1,%2 %3, not %4,%5 %6")
                     .arg(widget->x())
                     .arg(widget->y())
                     .arg(SizeText(widget->size()))
                     .arg(row.geometry.x())
                     .arg(row.geometry.y())
                     .arg(SizeText(row.geometry.size()));
    return wrong.join(QStringLiteral("; "));
}

QString FormWidgetMismatches(const QWidget* root, const std::vector<FormWidgetRow>& rows)
{
    QStringList wrong;
    for (const FormWidgetRow& row : rows) {
        const QString mismatch = FormWidgetMismatch(root, row);
        if (!mismatch.isEmpty())
            wrong << QString::fromLatin1(row.name) + QStringLiteral(": ") + mismatch;
    }
    return wrong.join(QLatin1Char('\n'));
}
