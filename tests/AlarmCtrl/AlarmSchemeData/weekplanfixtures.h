#pragma once

#include <functional>

#include <QDialog>
#include <QMouseEvent>
#include <QPushButton>
#include <QStringList>
#include <QtTest>

#include "AlarmCtrl/AlarmSchemeData/alarmscheme.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmdaydetaileditor.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmdayeditor.h"
#include "lxgui/lxmodalhook.h"
#include "support/namedchild.h"

// Periods written as "28800-36000 39600-43200", so a table row reads like the day it stands for.
inline AlarmDefenceTime_t Periods(const QString& text)
{
    AlarmDefenceTime_t periods;
    const QStringList pairs = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& pair : pairs) {
        DefenceTime_t period;
        period.Begin = pair.section(QLatin1Char('-'), 0, 0).toInt();
        period.End = pair.section(QLatin1Char('-'), 1, 1).toInt();
        periods.append(period);
    }
    return periods;
}

inline QString PeriodsText(const AlarmDefenceTime_t& periods)
{
    QStringList pairs;
    for (const DefenceTime_t& period : periods)
        pairs << QStringLiteral("%1-%2").arg(period.Begin).arg(period.End);
    return pairs.join(QLatin1Char(' '));
}

inline QString RowText(QAlarmDayEditor* row)
{
    AlarmDefenceTime_t periods;
    row->GetTimeList(periods);
    return PeriodsText(periods);
}

// Mouse work on a day row's bar, in seconds of the day. The bar maps a pixel to a second by truncation, so a
// point is taken at the pixel whose second lies nearest on the side that keeps its quarter hour: at or after
// the second for the smaller end of a drag, at or before it for the larger end.
class DayBarMouse
{
public:
    explicit DayBarMouse(QAlarmDayEditor* row)
        : m_bar(Child<QWidget>(row, "wndDisplay"))
    {
    }

    QWidget* Bar() const { return m_bar; }

    int SecondAt(int x) const
    {
        const int w = m_bar->width();
        return x > w ? 86399 : int(qint64(x) * 86399 / w);
    }
    int AtOrBefore(int second) const { return int(qint64(second) * m_bar->width() / 86399); }
    int AtOrAfter(int second) const
    {
        int x = AtOrBefore(second);
        while (SecondAt(x) < second)
            ++x;
        return x;
    }

    void Hover(int x) const { Send(QEvent::MouseMove, x, Qt::NoButton, Qt::NoButton); }

    // Press at one second and release at the other, with a move in between, as an operator drags.
    void Drag(int fromSecond, int toSecond) const
    {
        const int from = fromSecond <= toSecond ? At(fromSecond, toSecond) : AtOrBefore(fromSecond);
        const int to = toSecond < fromSecond ? AtOrAfter(toSecond) : AtOrBefore(toSecond);
        Press(from);
        Move(to);
        Release(to);
    }
    void Press(int x) const
    {
        Hover(x);
        QTest::mousePress(m_bar, Qt::LeftButton, Qt::NoModifier, QPoint(x, m_bar->height() / 2));
    }
    void Move(int x) const { Send(QEvent::MouseMove, x, Qt::NoButton, Qt::LeftButton); }
    void Release(int x) const
    {
        QTest::mouseRelease(m_bar, Qt::LeftButton, Qt::NoModifier, QPoint(x, m_bar->height() / 2));
    }

    // The colour the bar shows at a second, half way down.
    QColor ColourAt(int second) const
    {
        const QImage image = m_bar->grab().toImage();
        return image.pixelColor(AtOrBefore(second), m_bar->height() / 2);
    }

private:
    int At(int second, int other) const { return second == other ? AtOrBefore(second) : AtOrAfter(second); }

    void Send(QEvent::Type type, int x, Qt::MouseButton button, Qt::MouseButtons buttons) const
    {
        const QPoint pos(x, m_bar->height() / 2);
        QMouseEvent event(type, pos, m_bar->mapToGlobal(pos), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(m_bar, &event);
    }

    QWidget* m_bar;
};

// Answers a row's time-section dialog: the script fills it in, then OK is clicked (or, when the script returns
// false, Cancel). Uninstalls itself when it goes.
class TimeSectionAnswerer
{
public:
    using Script = std::function<bool(QAlarmDayDetailEditor*)>;

    explicit TimeSectionAnswerer(Script script)
    {
        LXGUI::LXModalHook::SetDialogAnswerer([this, script](QDialog* dialog) {
            auto* editor = qobject_cast<QAlarmDayDetailEditor*>(dialog);
            if (!editor)
                return int(QDialog::Rejected);
            ++m_runs;
            m_title = editor->GetTitle();
            const bool ok = script(editor);
            QPushButton* button = editor->GetButton(ok ? LXGUI::LXCustomDialog::Ok : LXGUI::LXCustomDialog::Cancel);
            QTest::mouseClick(button, Qt::LeftButton);
            return editor->result();
        });
    }
    ~TimeSectionAnswerer() { LXGUI::LXModalHook::SetDialogAnswerer(nullptr); }

    int Runs() const { return m_runs; }
    QString Title() const { return m_title; }

private:
    int m_runs = 0;
    QString m_title;
};

// Sets a section's two time edits of an open time-section dialog.
inline void SetSection(QAlarmDayDetailEditor* dialog, int section, const QTime& begin, const QTime& end)
{
    Child<QTimeEdit>(dialog, qPrintable(QStringLiteral("timeEditBegin%1").arg(section)))->setTime(begin);
    Child<QTimeEdit>(dialog, qPrintable(QStringLiteral("timeEditEnd%1").arg(section)))->setTime(end);
}
