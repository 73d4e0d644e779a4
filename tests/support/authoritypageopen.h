#pragma once

#include <QString>
#include <QWidget>
#include <QtTest>

// In the running client: opens the access-control module, clicks the authority entry of its navigation list
// (the fourth, after the visitor entry) and takes the entry of that text from the menu it opens. The
// module's frame once the menu took the entry; null when a step failed.
QWidget* ChooseAuthorityEntry(const QString& entry);

// The same, and then the frame's page of that type and object name once it shows; null when a step failed.
template <typename Page>
Page* OpenAuthorityPage(const QString& entry, const char* name)
{
    QWidget* frame = ChooseAuthorityEntry(entry);
    auto* page = frame ? frame->findChild<Page*>(QLatin1String(name)) : nullptr;
    return page && QTest::qWaitFor([page] { return page->isVisible(); }, KorvaneTest::WaitMs(5000)) ? page : nullptr;
}
