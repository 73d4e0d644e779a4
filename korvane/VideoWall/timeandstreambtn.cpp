/*
 * Turns the inherited time-and-stream popup into the one for walls. The constructor adjusts the
 * base's layout, refills its stream list, replaces the validator of its time field and takes over
 * its two buttons. OnAccess then reports either the stream or the time, depending on the edit
 * type, and closes the popup.
 */
#include "VideoWall/timeandstreambtn.h"

#include <QComboBox>
#include <QIntValidator>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

TimeAndStreamBtn::TimeAndStreamBtn(QWidget* parent) : QTimeAndStreamEditor(parent)
{
    setObjectName(QStringLiteral("TimeAndStreamBtn"));
    setWindowTitle(QStringLiteral("TimeAndStreamBtn"));
    SetFocusTimeOnShow(false);

    if (QLayout* column = layout()) {
        column->setSpacing(6);
        column->setContentsMargins(11, 11, 11, 11);
        if (column->count() > 0 && column->itemAt(0)->layout())
            column->itemAt(0)->layout()->setSpacing(6);
        if (column->count() > 1 && column->itemAt(column->count() - 1)->spacerItem())
            column->itemAt(column->count() - 1)
                ->spacerItem()
                ->changeSize(20, 25, QSizePolicy::Minimum, QSizePolicy::Expanding);
    }
    if (auto* unit = findChild<QLabel*>(QStringLiteral("lblSecond"))) {
        unit->setObjectName(QStringLiteral("labelsecond"));
        unit->setText(tr("s"));
    }

    QComboBox* streams = StreamBox();
    streams->clear();
    // The stream code travels as item data, so OnAccess reads a number and does not depend on the
    // translated text.
    streams->addItem(QObject::tr("Main Stream"), 0);
    streams->addItem(QObject::tr("Assist Stream1"), 1);
    streams->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    streams->setMinimumSize(0, 24);
    streams->setMaximumSize(16777215, 24);

    QLineEdit* time = TimeField();
    // QLineEdit does not delete its old validator when given a new one, so it is removed here;
    // validator() returns a const pointer, hence the cast. Deleting null does nothing.
    delete const_cast<QValidator*>(time->validator());
    time->setValidator(new QIntValidator(MinStayTime, MaxStayTime, this));
    time->setToolTip(QStringLiteral("%1").arg(MinStayTime) + QStringLiteral(" - ") + QStringLiteral("%1").arg(MaxStayTime)
                     + QStringLiteral("S"));
    OkButton()->setText(tr("OK"));
    CancelButton()->setText(tr("Cancel"));

    // The base popup's OK and Cancel pass other stream codes on; this one answers with its own signal.
    disconnect(OkButton(), nullptr, this, nullptr);
    disconnect(CancelButton(), nullptr, this, nullptr);
    // These must follow the disconnects above, which drop every connection from the buttons to
    // this object and would take the new ones too.
    connect(OkButton(), &QPushButton::clicked, this, &TimeAndStreamBtn::OnAccess);
    connect(CancelButton(), &QPushButton::clicked, this, &TimeAndStreamBtn::OnCancel);
}

TimeAndStreamBtn::~TimeAndStreamBtn() = default;

void TimeAndStreamBtn::OnAccess()
{
    if (EditTypeValue() == EditStream && StreamBox()->currentIndex() >= 0) {
        const int code = StreamBox()->currentData(Qt::UserRole).toInt();
        if (code >= 0 && code <= 5)
            emit SignalModificationStream(code);
    }
    if (EditTypeValue() == EditTimeSpan) {
        const QString text = TimeField()->text();
        // An empty field sends nothing, so the sources keep their times; the popup closes all the
        // same.
        if (!text.isEmpty())
            emit SignalRequestModificationTimeSpan(text.toInt());
    }
    close();
}

void TimeAndStreamBtn::OnCancel()
{
    close();
}
