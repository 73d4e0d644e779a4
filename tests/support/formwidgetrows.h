#pragma once

#include <utility>
#include <vector>

#include <QByteArray>
#include <QMetaType>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVariant>

class QWidget;

// One widget of a form as its layout gives it: what it is, where it hangs and how far it may grow. An
// invalid size, an empty policy or a null text means "not given" and is not compared.
struct FormWidgetRow
{
    FormWidgetRow() = default;
    FormWidgetRow(QByteArray name, QByteArray className, QByteArray parent, QSize minimum, QSize maximum,
                  QString policy, QVariant text, QVariant toolTip, QRect geometry = QRect(), QString place = QString())
        : name(std::move(name))
        , className(std::move(className))
        , parent(std::move(parent))
        , minimum(minimum)
        , maximum(maximum)
        , policy(std::move(policy))
        , text(std::move(text))
        , toolTip(std::move(toolTip))
        , geometry(geometry)
        , place(std::move(place))
    {
    }

    QByteArray name;
    QByteArray className;
    QByteArray parent;
    QSize minimum;
    QSize maximum;
    // "Fixed/Preferred": horizontal and vertical size policy.
    QString policy;
    QVariant text;
    QVariant toolTip;
    // Where the designer put a widget that no layout places.
    QRect geometry;
    // The widget's cell in the grid that holds it: "row,column", "+columns" when it spans more than one.
    QString place;
};
Q_DECLARE_METATYPE(FormWidgetRow)

// The rows' mismatches under root, one line per widget that differs; empty when all agree. For a table
// checked inside one test function, where a fixture is too dear to build once per row.
QString FormWidgetMismatches(const QWidget* root, const std::vector<FormWidgetRow>& rows);

// Fills the current test's data table with one row per widget, named after it (column "row").
void AddFormWidgetRows(const std::vector<FormWidgetRow>& rows);

// What differs between the row and the widget of that name under root, one line each; empty when all
// agree.
QString FormWidgetMismatch(const QWidget* root, const FormWidgetRow& row);
