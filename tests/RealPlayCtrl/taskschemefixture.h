#pragma once

#include <memory>

#include <QFile>
#include <QString>
#include <QStringList>
#include <QtTest>

#include "RealPlayCtrl/imonitorplanlistener.h"
#include "RealPlayCtrl/qwndmanager.h"
#include "RealPlayCtrl/taskplanschememanager.h"
#include "View/Common/vudevefunc.h"
#include "qtalclientapp.h"
#include "support/filesizelimit.h"
#include "support/testfiles.h"

// TaskScheme.xml text for tests, and a plan store loaded from it as the application's own.
namespace TaskSchemeXml {

// A "Split" element of the standard layout of the window count.
inline QString Split(int windows)
{
    const SplitInfo_t split = QWndManager::GetNormalSplit(windows);
    QString xml = QStringLiteral("<Split row=\"%1\" col=\"%2\" count=\"%3\">").arg(split.row).arg(split.col).arg(split.count);
    for (int i = 0; i < split.row * split.col; ++i) {
        const SplitWndInfo_t& w = split.wnds[i];
        xml += QStringLiteral("<Wnd id=\"%1\" enable=\"%2\" combine=\"%3\" x1=\"%4\" y1=\"%5\" x2=\"%6\" y2=\"%7\"/>")
                   .arg(i)
                   .arg(w.enable ? QStringLiteral("true") : QStringLiteral("false"))
                   .arg(w.combine)
                   .arg(w.x1)
                   .arg(w.y1)
                   .arg(w.x2)
                   .arg(w.y2);
    }
    return xml + QStringLiteral("</Split>");
}

inline QString Channel(const QByteArray& id, int streamType = 1, int timeSpan = 10, int prePosition = -1)
{
    return QStringLiteral("<Channel ChannelId=\"%1\" StreamType=\"%2\" TimeSpan=\"%3\" PrePosition=\"%4\"/>")
        .arg(QString::fromLatin1(id))
        .arg(streamType)
        .arg(timeSpan)
        .arg(prePosition);
}

// A task whose windows 0, 1, ... hold the given channel elements.
inline QString Task(const QString& name, int windows, int spanTime, const QStringList& windowChannels)
{
    QString xml = QStringLiteral("<Task name=\"%1\" windows=\"%2\" spantime=\"%3\">").arg(name).arg(windows).arg(spanTime)
                  + Split(windows);
    for (int w = 0; w < windowChannels.size(); ++w)
        xml += QStringLiteral("<Window WndNo=\"%1\">%2</Window>").arg(w).arg(windowChannels.at(w));
    return xml + QStringLiteral("</Task>");
}

// A plan of the tasks with a day plan of "hh:mm:ss" begin and end times.
inline QString Plan(const QString& name, const QStringList& tasks, const QStringList& dayTimes = QStringList())
{
    QString xml = QStringLiteral("<Plan planname=\"%1\">").arg(name) + tasks.join(QString()) + QStringLiteral("<DayPlan>");
    for (int i = 1; i < dayTimes.size(); i += 2)
        xml += QStringLiteral("<TimeInterval BeginTime=\"%1\" EndTime=\"%2\"/>").arg(dayTimes.at(i - 1), dayTimes.at(i));
    return xml + QStringLiteral("</DayPlan><WeekPlan/></Plan>");
}

inline QByteArray Scheme(const QStringList& plans)
{
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><MonitorPlanScheme version=\"2.0\" "
                           "BeWeekPlan=\"false\">")
            + plans.join(QString()) + QStringLiteral("</MonitorPlanScheme>"))
        .toUtf8();
}

} // namespace TaskSchemeXml

// The application's plan store, loaded from TaskScheme.xml in the configuration folder; gone with the fixture.
struct TaskSchemeFixture
{
    std::unique_ptr<TaskPlanSchemeManager> store{new TaskPlanSchemeManager};

    explicit TaskSchemeFixture(const QStringList& plans) { TalClientApp().m_pTaskPlanSchemeManager = store.get(); Load(plans); }
    ~TaskSchemeFixture() { TalClientApp().m_pTaskPlanSchemeManager = nullptr; }

    static QString Path() { return GetConfigFilePath(QStringLiteral("TaskScheme.xml")); }

    // Replaces the file and loads it; the store's listeners hear of it.
    bool Load(const QStringList& plans)
    {
        return TestFiles::WriteAll(Path(), TaskSchemeXml::Scheme(plans))
               && store->LoadScheme(QFile::encodeName(Path()).constData()) == 0;
    }
};

// A disk that fills up as soon as the store has written and announced its first change: a change that takes
// several writes is then cut after its first.
struct DiskFullAfterFirstChange : IMonitorPlanListener
{
    std::unique_ptr<FileSizeLimit> full;
    int OnMonitorPlanChange() override
    {
        if (!full)
            full.reset(new FileSizeLimit(64));
        return 0;
    }
};
